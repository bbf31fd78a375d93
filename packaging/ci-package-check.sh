#!/usr/bin/env bash
# packaging/ci-package-check.sh: the Debian package, checked as a user meets
# it. Builds the package from build/ (which ./test.sh has built), checks it
# with lintian, installs it into this machine, validates the installed desktop
# entry and AppStream data, runs the installed orvelexport on a sample and the
# installed OrvelReader under Xvfb (its caption, and its settings in
# $XDG_CONFIG_HOME), then removes the package and checks that nothing of it
# is left. It installs into the system, so it runs as root on a machine that
# may be changed (CI's).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
[[ $(id -u) -eq 0 ]] || { echo "packaging/ci-package-check.sh installs into the system: run it as root"; exit 1; }
[[ -f build/build.ninja ]] || { echo "build/ is missing: run ./test.sh first"; exit 1; }

export DEBIAN_FRONTEND=noninteractive
# dpkg-dev and file: cpack's dependency list; the rest: the checks below.
TOOLS=(dpkg-dev file lintian desktop-file-utils appstream man-db xvfb xauth xdotool x11-utils)
missing=()
for p in "${TOOLS[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
id=$(sed -n "s/^ORVEL_APP_ID:STRING=//p" build/CMakeCache.txt)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "Building the Debian package"
cmake --build build >/dev/null
rm -rf build/package
(cd build && cpack -G DEB -B package >/dev/null)
deb=$(ls build/package/orvelreader_*.deb)
echo "$deb: $(du -k "$deb" | cut -f1) KiB"
# Errors fail; warnings and notes are printed.
lintian --fail-on error "$deb" 2>/dev/null || fail "lintian found errors"

if dpkg-query -W orvelreader >/dev/null 2>&1; then apt-get purge -y -qq orvelreader >/dev/null; fi
echo "Installing it"
apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null 2>"$tmp/apt.err" ||
  { apt-get update -qq && apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null; }
dpkg-query -L orvelreader >"$tmp/files"

desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream" ||
  { cat "$tmp/appstream"; fail "appstreamcli validate"; }
for page in OrvelReader orvelexport; do
  warnings=$(MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null) || fail "man $page"
  [[ -z $warnings ]] || fail "man $page: $warnings"
done

echo "Running the installed orvelexport"
orvelexport --version
orvelexport --help | grep -q '^usage: orvelexport' || fail "orvelexport --help"
orvelexport /usr/share/orvelreader/samples/sample.cpp "$tmp/sample.html"
grep -q 'class="C++Keywords"' "$tmp/sample.html" || fail "orvelexport did not highlight the sample as C++"

echo "Starting the installed OrvelReader under Xvfb"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config
settings=$XDG_CONFIG_HOME/OrvelReader/OrvelReader.ini
mkdir -p "$(dirname "$settings")"
printf '[Option]\r\nCheckUpdate=0\r\n' >"$settings"
sample=/usr/share/orvelreader/samples/korean-utf8.txt
touch "$tmp/before"
# The window is found by its caption; Alt+X (File > Exit) closes it as a
# user would, so that it writes its settings.
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  OrvelReader "$1" 2>/dev/null &
  viewer=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name " - OrvelReader" | head -1)
  [[ -n $window ]] || { kill $viewer; exit 1; }
  xprop -id "$window" _NET_WM_NAME WM_CLASS
  xdotool windowfocus --sync "$window" key alt+x
  for _ in $(seq 100); do kill -0 $viewer 2>/dev/null || exit 0; sleep 0.1; done
  kill $viewer; exit 2
' viewer "$sample" >"$tmp/window" || { cat "$tmp/window"; fail "the viewer's window did not show or did not close"; }
cat "$tmp/window"
grep -qF "_NET_WM_NAME(UTF8_STRING) = \"korean-utf8.txt - OrvelReader" "$tmp/window" || fail "caption"
grep -qF "$sample=0" "$settings" || fail "the settings in \$XDG_CONFIG_HOME lack the file just shown"
written=$(find /usr/bin /usr/libexec/orvelreader /usr/share/orvelreader -newer "$tmp/before" -print)
[[ -z $written ]] || fail "the viewer wrote under the prefix: $written"

echo "Removing the package"
apt-get purge -y -qq orvelreader >/dev/null
left=()
while read -r path; do
  [[ -e $path && ! -d $path ]] && left+=("$path")
done <"$tmp/files"
for dir in /usr/share/orvelreader /usr/libexec/orvelreader /usr/share/doc/orvelreader; do
  [[ -e $dir ]] && left+=("$dir")
done
[[ ${#left[@]} -eq 0 ]] || fail "left after removal: ${left[*]}"

echo "The package builds, installs, runs and removes cleanly ($((SECONDS - start)) s)."
