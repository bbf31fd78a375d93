#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/fuzz/: clang, the core libraries
# instrumented with -fsanitize=fuzzer-no-link,address,undefined, each target
# linked with libFuzzer. No Qt, no tests, no benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=${CXX:-clang++-14}
if [[ ! -f build-fuzz/build.ninja ]]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX" \
    -DORVEL_CORE_ONLY=ON -DORVEL_BUILD_TESTS=OFF -DORVEL_BUILD_BENCH=OFF -DORVEL_BUILD_FUZZ=ON
fi
nice cmake --build build-fuzz -j "${JOBS:-$(( $(nproc) / 2 ))}" --target orvelfuzz
