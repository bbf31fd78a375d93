#!/usr/bin/env bash
# bench/load/run.sh [CORPUS_DIR] [REPEATS]: builds loadbench and runs it on
# the 100 MiB corpus files (made by the shared corpus script when missing).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
corpus=${1:-/tmp/orvel-corpus}
repeats=${2:-3}
make_corpus=${MAKE_CORPUS:-$root/../shared/bench/make-corpus.sh}
if [[ ! -f $corpus/SHA256SUMS ]]; then
  "$make_corpus" "$corpus"
fi
command -v iconv >/dev/null || { echo "iconv is missing (it comes with libc-bin)" >&2; exit 1; }
"$root/tools/build.sh" >/dev/null
# A fresh folder of benchmarks needs one more configure to be seen.
[[ -x $root/build/bench/load/loadbench ]] || cmake -S "$root" -B "$root/build" >/dev/null
nice cmake --build "$root/build" --target loadbench >/dev/null
exec "$root/build/bench/load/loadbench" "$corpus" "$repeats"
