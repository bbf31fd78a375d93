#!/usr/bin/env bash
# The whole test suite built with clang under AddressSanitizer (leaks
# checked) and UndefinedBehaviorSanitizer, into build-asan/. Any finding
# stops the test that made it, so it fails like any other test.
#   tools/ci-sanitizers.sh        (JOBS=n to limit the build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh clang
CXX=${CXX:-clang++-14}
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [[ ! -f build-asan/build.ninja ]]; then
  # Warnings are the main build's business: clang's set differs from g++'s.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$CXX" \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DORVEL_BUILD_BENCH=OFF -DORVEL_WERROR=OFF >/dev/null
fi
cmake --build build-asan -j "${JOBS:-$(nproc)}"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
cd build-asan
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600
