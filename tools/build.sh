#!/usr/bin/env bash
# Configures (once) and builds incrementally into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# ORVEL_WERROR=ON (as CI sets it) makes warnings in our code errors.
if [[ ! -f build/build.ninja ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_WERROR="${ORVEL_WERROR:-OFF}"
fi
cmake --build build -j "$(nproc)"
