#!/usr/bin/env bash
# Times the text viewer on a 100 MiB C++ file of the corpus (src-100m.cpp,
# made when missing) against iconv on the same bytes.
# Usage: bench/textview/run.sh [CORPUS_DIR]   (default /tmp/orvel-corpus)
set -euo pipefail
source "$(dirname "$0")/../common.sh"
CORPUS=$(realpath -m "${1:-/tmp/orvel-corpus}")
cd "$bench_root"
ensure_corpus "$CORPUS" src-100m.cpp
tools/build.sh >/dev/null
QT_QPA_PLATFORM=offscreen build/bin/textview_bench "$CORPUS/src-100m.cpp"
