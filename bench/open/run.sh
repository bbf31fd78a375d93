#!/usr/bin/env bash
# bench/open/run.sh [CORPUS_DIR] [REPEATS] [FILE...]: builds openbench and runs it
# on the named corpus files, or the 100 MiB ones (made by
# bench/corpus/make-corpus.py when missing; e.g. ko-cp949-1g.txt ascii-2.4g.log),
# with vim on the same files in the same run.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
corpus=${1:-/tmp/orvel-corpus}
repeats=${2:-3}
shift $(( $# < 2 ? $# : 2 ))
ensure_corpus "$corpus" "$@"
ensure_peer vim vim-nox
build_bench openbench open
exec "$bench_root/build/bench/open/openbench" "$corpus" "$repeats" "$@"
