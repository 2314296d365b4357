#!/usr/bin/env bash
# Draws the manual's placeholder picture, assets/manual/default.png: a 14 x 14
# framed landscape shown wherever the manual names a picture it does not have.
# Needs ImageMagick; the output carries no time stamps, so it is reproducible.
set -euo pipefail
cd "$(dirname "$0")/../.."
convert -size 14x14 xc:'#eaf0fa' \
  -fill '#f0c020' -stroke none -draw 'circle 9,4 10,5' \
  -fill '#3a8a3a' -draw 'polygon 1,12 5,6 8,10 10,8 13,12' \
  -fill none -stroke '#707070' -strokewidth 1 -draw 'rectangle 0,0 13,13' \
  -strip -define png:exclude-chunks=date,time PNG24:assets/manual/default.png
