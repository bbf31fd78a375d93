#!/usr/bin/env bash
# bench/open/run.sh [CORPUS_DIR] [REPEATS]: builds openbench and runs it on
# the 100 MiB corpus files (made by the shared corpus script when missing),
# with vim on the same files in the same run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
corpus=${1:-/tmp/orvel-corpus}
repeats=${2:-3}
make_corpus=${MAKE_CORPUS:-$root/../shared/bench/make-corpus.sh}
if [[ ! -f $corpus/SHA256SUMS ]]; then
  "$make_corpus" "$corpus"
fi
if ! command -v vim >/dev/null; then
  echo "Installing vim-nox (the peer of this benchmark)."
  apt-get install -y vim-nox >/dev/null
fi
"$root/tools/build.sh" >/dev/null
# A fresh folder of benchmarks needs one more configure to be seen.
[[ -x $root/build/bench/open/openbench ]] || cmake -S "$root" -B "$root/build" >/dev/null
nice cmake --build "$root/build" --target openbench >/dev/null
exec "$root/build/bench/open/openbench" "$corpus" "$repeats"
