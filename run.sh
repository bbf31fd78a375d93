#!/usr/bin/env bash
# ./run.sh [FILE]: installs what is missing, builds, and opens FILE (or a
# shipped sample) in OrvelReader. Without a display it runs the viewer under
# Xvfb (with a small window manager, so the caption shows) and saves a
# screenshot of it to build/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh

file=${1:-}
if [[ -z $file ]]; then
  for f in build/bin/samples/korean-utf8.txt build/bin/samples/*; do
    [[ -f $f ]] && { file=$f; break; }
  done
fi
args=()
[[ -n $file ]] && args=("$(realpath "$file")")

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec build/bin/OrvelReader "${args[@]}"
fi

echo "No display: starting OrvelReader under Xvfb."
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  twm -f tools/x11/twmrc >/dev/null 2>&1 &
  wm=$!
  "$0" "$@" &
  pid=$!
  sleep 3
  import -window root build/screenshot.png
  kill $pid $wm 2>/dev/null || true
  wait 2>/dev/null || true
' build/bin/OrvelReader "${args[@]}"
echo "Screenshot of the window saved to build/screenshot.png"
