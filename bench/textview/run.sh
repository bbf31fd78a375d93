#!/usr/bin/env bash
# Times the text viewer on a 100 MiB C++-like file (ten copies of the
# corpus's src-10m.cpp) against iconv on the same bytes.
# Usage: bench/textview/run.sh [CORPUS_DIR]   (default /tmp/orvel-corpus)
set -euo pipefail
source "$(dirname "$0")/../common.sh"
CORPUS=$(realpath -m "${1:-/tmp/orvel-corpus}")
cd "$bench_root"
ensure_corpus "$CORPUS"
tools/build.sh >/dev/null
WORK=${TMPDIR:-/tmp}/orvel-bench-textview
mkdir -p "$WORK"
INPUT=$WORK/src-100m.cpp
if [[ ! -f $INPUT ]]; then
  for _ in $(seq 10); do cat "$CORPUS/src-10m.cpp"; done >"$INPUT.tmp"
  mv "$INPUT.tmp" "$INPUT"
fi
QT_QPA_PLATFORM=offscreen build/bin/textview_bench "$INPUT"
