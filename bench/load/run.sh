#!/usr/bin/env bash
# bench/load/run.sh [CORPUS_DIR] [REPEATS]: builds loadbench and runs it on
# the 100 MiB corpus files (made by bench/corpus/make-corpus.py when missing).
set -euo pipefail
source "$(dirname "$0")/../common.sh"
corpus=${1:-/tmp/orvel-corpus}
ensure_corpus "$corpus"
ensure_peer iconv libc-bin
build_bench loadbench load
exec "$bench_root/build/bench/load/loadbench" "$corpus" "${2:-3}"
