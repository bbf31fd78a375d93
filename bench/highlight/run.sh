#!/usr/bin/env bash
# bench/highlight/run.sh [CORPUS]: exports the corpus' 10 MiB C++ file and
# 2 MiB HTML page as highlighted HTML with orvelexport and, in the same run
# and on the same files, with Debian's highlight and source-highlight, each a
# whole process; the three take turns, RUNS runs each. Prints the minimum and
# median wall time of each, MB/s at the median (10^6 bytes of input per
# second) and the ratios of the medians. Installs the two peers with apt-get
# when they are missing.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
ROOT=$bench_root
CORPUS=${1:-/tmp/orvel-corpus}
RUNS=${RUNS:-5}  # runs per program and file, the same for all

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

# Wall time in nanoseconds of one run of a command; the output file is
# removed before the run so that no run pays for deleting the last one. The
# clock is bash's own (microseconds): a $(date) after the run would add its
# own start-up, over a millisecond, to every time taken.
once() {
  local out=$1; shift
  rm -f "$out"
  local t0 t1
  t0=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null 2>&1
  t1=${EPOCHREALTIME/[.,]/}
  [[ -s $out ]] || { echo "no output from: $*" >&2; exit 1; }
  echo $(( (10#$t1 - 10#$t0) * 1000 ))
}

# "min median" of the numbers on standard input.
stats() { sort -n | awk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; print t[1], m }'; }

ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
mbps() { awk -v b="$1" -v ns="$2" 'BEGIN { printf "%.1f", b / (ns / 1e9) / 1e6 }'; }

printf '%-13s %6s  %-22s %-22s %-22s %6s %6s\n' file MB "orvelexport min/med ms" "highlight min/med ms" \
  "src-highlight min/med" "x hl" "x src"
for f in src-10m.cpp page-2m.html; do
  in=$CORPUS/$f
  bytes=$(stat -c %s "$in")
  ours=() hl=() sh=()
  for ((i = 0; i < RUNS; i++)); do
    ours+=("$(once "$OUT/ours.html" "$EXPORT" "$in" "$OUT/ours.html")")
    hl+=("$(once "$OUT/hl.html" highlight -O html -i "$in" -o "$OUT/hl.html")")
    sh+=("$(once "$OUT/sh.html" source-highlight --out-format=html -i "$in" -o "$OUT/sh.html")")
  done
  read -r omin omed < <(printf '%s\n' "${ours[@]}" | stats)
  read -r hmin hmed < <(printf '%s\n' "${hl[@]}" | stats)
  read -r smin smed < <(printf '%s\n' "${sh[@]}" | stats)
  printf '%-13s %6.1f  %-22s %-22s %-22s %5.0fx %5.0fx\n' "$f" "$(awk -v b="$bytes" 'BEGIN{print b/1e6}')" \
    "$(ms "$omin") / $(ms "$omed")" "$(ms "$hmin") / $(ms "$hmed")" "$(ms "$smin") / $(ms "$smed")" \
    "$(awk -v a="$hmed" -v b="$omed" 'BEGIN{print a/b}')" "$(awk -v a="$smed" -v b="$omed" 'BEGIN{print a/b}')"
  faster=$(awk -v a="$hmed" -v b="$smed" 'BEGIN{print a < b ? a : b}')
  echo "  at the median: orvelexport $(mbps "$bytes" "$omed") MB/s; vs the faster peer $(awk -v a="$faster" -v b="$omed" 'BEGIN{printf "%.1f", a/b}')x (target 50x)"
  # Where orvelexport's time goes (one more run, timed inside the program);
  # the rest of its wall time is process start-up.
  echo "  stages: $("$EXPORT" --timings "$in" "$OUT/ours.html" 2>&1 >/dev/null)"
done
