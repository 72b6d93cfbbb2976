#!/bin/sh
# The two plain marks of the colouring screen's controls, white so the code can tint them:
# the selection ring around a palette button and the tick of a finished colour.
# Drawn at four times their size and reduced, so the edges come out smooth.
set -e
UI="$(dirname "$0")/../assets/ui"
convert -size 1024x1024 xc:none -fill none -stroke white -strokewidth 72 \
    -draw "circle 512,512 512,52" -resize 256x256 -define png:exclude-chunk=date,time,tIME "PNG32:$UI/mark_ring.png"
convert -size 512x512 xc:none -fill none -stroke white -strokewidth 76 \
    -draw "stroke-linecap round stroke-linejoin round polyline 112,270 214,372 400,150" \
    -resize 128x128 -define png:exclude-chunk=date,time,tIME "PNG32:$UI/mark_tick.png"
