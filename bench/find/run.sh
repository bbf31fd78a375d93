#!/usr/bin/env bash
# bench/find/run.sh [CORPUS_DIR] [REPEATS]: builds findbench and runs it on
# the 100 MiB corpus files (made by bench/corpus/make-corpus.py when missing).
set -euo pipefail
source "$(dirname "$0")/../common.sh"
corpus=${1:-/tmp/orvel-corpus}
ensure_corpus "$corpus"
ensure_peer grep grep
ensure_peer rg ripgrep
build_bench findbench find
exec "$bench_root/build/bench/find/findbench" "$corpus" "${2:-3}"
