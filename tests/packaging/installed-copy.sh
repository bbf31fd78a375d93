#!/usr/bin/env bash
# installed-copy.sh CMAKE BUILD_DIR: installs the build into a temporary prefix,
# moves the tree elsewhere (the programs find everything relative to
# themselves), and runs the installed programs as a user would: orvelexport
# on a shipped sample, OrvelReader on another (closing itself once shown).
# The viewer must find its data under share/, and its settings must go to
# $XDG_CONFIG_HOME, never under the prefix, even for root.
set -euo pipefail
cmake=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/prefix"
prefix=$tmp/prefix
data=$prefix/share/orvelreader
[[ -x $prefix/libexec/orvelreader/renewscout ]] || fail "renewscout is not in libexec/orvelreader"
[[ -f $data/langlink.ini && -f $data/Fonts/default.han && -f $data/lang/English.uclang ]] ||
  fail "the data are not in share/orvelreader"

"$prefix/bin/orvelexport" --version | grep -q '^orvelexport (OrvelReader) [0-9]' || fail "--version"
"$prefix/bin/orvelexport" --help | grep -q '^usage: orvelexport' || fail "--help"
"$prefix/bin/orvelexport" "$data/samples/sample.cpp" "$tmp/sample.html"
grep -q 'class="C++Keywords"' "$tmp/sample.html" || fail "orvelexport did not highlight the sample as C++"

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config
mkdir -p "$XDG_CONFIG_HOME/OrvelReader"
printf '[Option]\r\nCheckUpdate=0\r\n' >"$XDG_CONFIG_HOME/OrvelReader/OrvelReader.ini"
touch "$tmp/before"
out=$(ORVEL_CLOSE_AFTER_SHOW=1 timeout 60 "$prefix/bin/OrvelReader" "$data/samples/hl-py.py" 2>&1) ||
  fail "OrvelReader ended with status $?: $out"
[[ $out == *"caption=hl-py.py - OrvelReader"* ]] || fail "caption: $out"
[[ $out == *"status= Line 1 / "* ]] || fail "status: $out"
grep -q "^$data/samples/hl-py.py=0" "$XDG_CONFIG_HOME/OrvelReader/OrvelReader.ini" ||
  fail "the settings in \$XDG_CONFIG_HOME lack the file just shown"
written=$(find "$prefix" -newer "$tmp/before" -print)
[[ -z $written ]] || fail "written under the prefix: $written"
echo "The installed copy found its data and kept its settings in \$XDG_CONFIG_HOME."
