#!/usr/bin/env bash
# bench/find/run.sh [CORPUS_DIR] [REPEATS]: builds findbench and matchbench and runs them on
# the 100 MiB corpus files (made by bench/corpus/make-corpus.py when missing).
set -euo pipefail
source "$(dirname "$0")/../common.sh"
corpus=${1:-/tmp/orvel-corpus}
ensure_corpus "$corpus"
ensure_peer grep grep
ensure_peer rg ripgrep
build_bench findbench find
"$bench_root/build/bench/find/findbench" "$corpus" "${2:-3}"
# The Korean search modes and the count of matches, beside the plain scan.
build_bench matchbench find
exec "$bench_root/build/bench/find/matchbench" "$corpus" "${2:-3}"
