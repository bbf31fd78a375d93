#!/usr/bin/env bash
# Renders orvelreader.svg into the PNG sizes of the hicolor icon theme
# (committed beside it, so that building needs no SVG renderer). Run after
# editing the SVG; needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" orvelreader.svg -o "${size}x${size}/orvelreader.png"
done
