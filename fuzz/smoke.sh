#!/usr/bin/env bash
# CI's short fuzz run: every target for SECONDS (default 20) on its seeds,
# as many targets at a time as there are cores. Prints fuzz/run.sh's line
# per target; exits non-zero when any target found something (the input
# and the log are in build-fuzz/findings/<target>/).
#   fuzz/smoke.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
tools/install-deps.sh clang
fuzz/build.sh >/dev/null
mapfile -t targets < <(cd build-fuzz/fuzz && ls fuzz_* | sed 's/^fuzz_//')
lanes=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Lane i takes targets i, i + lanes, ...; each lane runs its targets in turn.
pids=()
for ((lane = 0; lane < lanes; lane++)); do
  mine=()
  for ((i = lane; i < ${#targets[@]}; i += lanes)); do mine+=("${targets[$i]}"); done
  [[ ${#mine[@]} -gt 0 ]] || continue
  ORVEL_FUZZ_NO_BUILD=1 fuzz/run.sh "$seconds" "${mine[@]}" >"$logs/$lane" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
sort "$logs"/*
exit $status
