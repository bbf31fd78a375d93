#!/usr/bin/env bash
# bench/fonts/run.sh [SHEET_PNG]: builds the fonts and fontbench, then prints
# how closely the composed default.han syllables match GNU Unifont and writes
# the contact sheet (default build/bench/fonts/font-contact-sheet.png).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/tools/build.sh" >/dev/null
# A fresh folder of benchmarks needs one more configure to be seen.
[[ -x $root/build/bench/fonts/fontbench ]] || cmake -S "$root" -B "$root/build" >/dev/null
nice cmake --build "$root/build" --target fontbench >/dev/null
sheet=${1:-$root/build/bench/fonts/font-contact-sheet.png}
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} exec "$root/build/bench/fonts/fontbench" \
  "$root/build/bin/Fonts" /usr/share/unifont/unifont.hex "$sheet"
