#!/usr/bin/env bash
# bench/fonts/run.sh [SHEET_PNG]: builds the fonts and fontbench, then prints
# how closely the composed default.han syllables match GNU Unifont, counted
# over all syllables and over the text of tools/fontgen/syllable-freq.txt, and
# writes the contact sheet (default build/bench/fonts/font-contact-sheet.png).
set -euo pipefail
source "$(dirname "$0")/../common.sh"
root=$bench_root
build_bench fontbench fonts
sheet=${1:-$root/build/bench/fonts/font-contact-sheet.png}
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} exec "$root/build/bench/fonts/fontbench" \
  "${FONTS:-$root/build/bin/Fonts}" /usr/share/unifont/unifont.hex "$root/tools/fontgen/syllable-freq.txt" "$sheet"
