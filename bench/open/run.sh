#!/usr/bin/env bash
# bench/open/run.sh [CORPUS_DIR] [REPEATS]: builds openbench and runs it on
# the 100 MiB corpus files (made by bench/corpus/make-corpus.py when missing),
# with vim on the same files in the same run.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
corpus=${1:-/tmp/orvel-corpus}
ensure_corpus "$corpus"
ensure_peer vim vim-nox
build_bench openbench open
exec "$bench_root/build/bench/open/openbench" "$corpus" "${2:-3}"
