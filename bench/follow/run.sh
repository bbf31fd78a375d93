#!/usr/bin/env bash
# bench/follow/run.sh [CORPUS_DIR] [REPEATS] [SECONDS]: builds followbench and
# runs it: a followed log written at 100,000 lines a second for SECONDS
# (default 5), and loads of gzips of the 100 MiB corpus files (made with
# gzip -6 when missing) against "zcat | iconv" on the same files.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
corpus=${1:-/tmp/orvel-corpus}
ensure_corpus "$corpus"
ensure_peer iconv libc-bin
ensure_peer zcat gzip
for f in ko-utf8-100m.txt ascii-100m.log; do
  [[ -f $corpus/$f.gz ]] || gzip -6 -c "$corpus/$f" > "$corpus/$f.gz"
done
build_bench followbench follow
exec "$bench_root/build/bench/follow/followbench" "$corpus" "${2:-5}" "${3:-5}"
