# Sourced by the benchmark scripts: the repository root, the corpus, the
# build of one benchmark program, and the peers the benchmarks time.
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Makes in the corpus folder $1 the files named after it (the standard set
# when none is) that are not there yet, e.g. `ensure_corpus DIR ko-utf8-1g.txt`;
# bench/corpus/make-corpus.py --help lists the names.
ensure_corpus() {
  ensure_peer python3 python3
  python3 "$bench_root/bench/corpus/make-corpus.py" --if-missing "$@"
}

# Builds the project and the benchmark program $1 of bench/$2/.
build_bench() {
  "$bench_root/tools/build.sh" >/dev/null
  # A benchmark folder added since the last configure needs one more to be seen.
  [[ -x $bench_root/build/bench/$2/$1 ]] || cmake -S "$bench_root" -B "$bench_root/build" >/dev/null
  nice cmake --build "$bench_root/build" --target "$1" >/dev/null
}

# Installs Debian package $2 when command $1 is missing (as root), or says
# what to run.
ensure_peer() {
  command -v "$1" >/dev/null && return 0
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing $2 (a peer of this benchmark)."
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$2" >/dev/null
  else
    echo "Missing peer; run: sudo apt-get install $2" >&2
    exit 1
  fi
}
