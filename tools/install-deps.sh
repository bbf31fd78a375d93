#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and run.sh need, when
# any is missing. As root it runs apt-get; otherwise it prints the one line
# to run and fails.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ pkg-config python3
  qt6-base-dev libgl-dev libicu-dev libcurl4-openssl-dev
  googletest libgtest-dev libbenchmark-dev
  unifont fonts-nanum xvfb xauth twm imagemagick)
# Qt's own translations (qtbase_*.qm): standard buttons in the user's language.
PACKAGES+=(qt6-translations-l10n)
# Compressed files: gzip, xz, bzip2, zstd.
PACKAGES+=(zlib1g-dev liblzma-dev libbz2-dev libzstd-dev)
# CI's sanitizer build and fuzz run need clang and its runtime libraries:
# "tools/install-deps.sh clang" adds them.
[[ ${1:-} == clang ]] && PACKAGES+=(clang-14 libclang-rt-14-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Wait for another install that holds the package manager's lock
  # instead of failing at once.
  lock=(-o DPkg::Lock::Timeout=600)
  apt-get "${lock[@]}" update -qq
  apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
