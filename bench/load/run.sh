#!/usr/bin/env bash
# bench/load/run.sh [CORPUS_DIR] [REPEATS] [FILE...]: builds loadbench and runs it
# on the named corpus files, or the 100 MiB ones (made by
# bench/corpus/make-corpus.py when missing; e.g. ko-cp949-1g.txt ascii-2.4g.log).
set -euo pipefail
source "$(dirname "$0")/../common.sh"
corpus=${1:-/tmp/orvel-corpus}
repeats=${2:-3}
shift $(( $# < 2 ? $# : 2 ))
ensure_corpus "$corpus" "$@"
ensure_peer iconv libc-bin
build_bench loadbench load
exec "$bench_root/build/bench/load/loadbench" "$corpus" "$repeats" "$@"
