#!/usr/bin/env bash
# bench/highlight/run.sh [CORPUS]: exports the corpus' 10 MiB C++ file and
# 2 MiB HTML page as highlighted HTML with orvelexport and, in the same run
# and on the same files, with Debian's highlight and source-highlight;
# prints MB/s (10^6 bytes of input per second, best of several runs) and the
# ratios. Installs the two peers with apt-get when they are missing.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
ROOT=$bench_root
CORPUS=${1:-/tmp/orvel-corpus}
RUNS=${RUNS:-20}       # orvelexport runs per file (best counts; a run is short, so noise needs many)
PEER_RUNS=${PEER_RUNS:-2}

ensure_corpus "$CORPUS"

missing=()
command -v highlight >/dev/null || missing+=(highlight)
command -v source-highlight >/dev/null || missing+=(source-highlight)
if (( ${#missing[@]} )); then
  if [[ $(id -u) -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing peers; run: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

"$ROOT/tools/build.sh" >/dev/null
EXPORT=$ROOT/build/bin/orvelexport
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# Best wall time in nanoseconds of RUNS runs of a command; the output file is
# removed before every run so that no run pays for deleting the last one.
# The clock is bash's own (microseconds): a $(date) after the run would add
# its own start-up, over a millisecond, to every time taken.
best() {
  local runs=$1 out=$2; shift 2
  local best=""
  for ((i = 0; i < runs; i++)); do
    rm -f "$out"
    local t0 t1
    t0=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1
    t1=${EPOCHREALTIME/[.,]/}
    t0=$((10#$t0 * 1000)) t1=$((10#$t1 * 1000))
    [[ -s $out ]] || { echo "no output from: $*" >&2; exit 1; }
    local t=$((t1 - t0))
    [[ -z $best || $t -lt $best ]] && best=$t
  done
  echo "$best"
}

mbps() { awk -v b="$1" -v ns="$2" 'BEGIN { printf "%.1f", b / (ns / 1e9) / 1e6 }'; }

printf '%-14s %10s %12s %12s %12s %9s %9s\n' file MB orvelexport highlight src-highlight "x hl" "x src-hl"
for f in src-10m.cpp page-2m.html; do
  in=$CORPUS/$f
  bytes=$(stat -c %s "$in")
  ours=$(best "$RUNS" "$OUT/ours.html" "$EXPORT" "$in" "$OUT/ours.html")
  hl=$(best "$PEER_RUNS" "$OUT/hl.html" highlight -O html -i "$in" -o "$OUT/hl.html")
  sh=$(best "$PEER_RUNS" "$OUT/sh.html" source-highlight --out-format=html -i "$in" -o "$OUT/sh.html")
  printf '%-14s %10.1f %9s MB/s %7s MB/s %7s MB/s %8.0fx %8.0fx\n' "$f" "$(awk -v b="$bytes" 'BEGIN{print b/1e6}')" \
    "$(mbps "$bytes" "$ours")" "$(mbps "$bytes" "$hl")" "$(mbps "$bytes" "$sh")" \
    "$(awk -v a="$hl" -v b="$ours" 'BEGIN{print a/b}')" "$(awk -v a="$sh" -v b="$ours" 'BEGIN{print a/b}')"
  faster=$(( hl < sh ? hl : sh ))
  echo "  orvelexport vs the faster peer: $(awk -v a="$faster" -v b="$ours" 'BEGIN{printf "%.1f", a/b}')x (target 50x)"
  # Where orvelexport's time goes (one more run, timed inside the program);
  # the rest of its wall time is process start-up.
  echo "  stages: $("$EXPORT" --timings "$in" "$OUT/ours.html" 2>&1 >/dev/null)"
done
