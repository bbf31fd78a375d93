#!/usr/bin/env bash
# bench/find/run.sh [CORPUS_DIR] [REPEATS]: builds findbench and runs it on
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
command -v grep >/dev/null || { echo "grep is missing" >&2; exit 1; }
"$root/tools/build.sh" >/dev/null
# A fresh folder of benchmarks needs one more configure to be seen.
[[ -x $root/build/bench/find/findbench ]] || cmake -S "$root" -B "$root/build" >/dev/null
nice cmake --build "$root/build" --target findbench >/dev/null
exec "$root/build/bench/find/findbench" "$corpus" "$repeats"
