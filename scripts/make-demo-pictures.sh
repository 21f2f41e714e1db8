#!/usr/bin/env bash
# Draws the demo saver's pictures into the folder given (skips pictures that exist).
set -euo pipefail
out=$1
mkdir -p "$out"
draw() {  # name, size, ImageMagick drawing arguments...
  local name=$1 size=$2
  shift 2
  [ -f "$out/$name" ] || convert -size "$size" "$@" "$out/$name"
}
draw dawn.jpg    1600x1000 gradient:'#f6b26b-#3d2b56' -fill '#ffe9b0' -draw 'circle 800,700 800,600' \
                 -fill '#2b1d3a' -draw 'polygon 0,1000 300,720 620,860 980,680 1320,820 1600,700 1600,1000'
draw harbour.jpg 1280x960  gradient:'#0b2545-#13315c' -fill '#f4d35e' -draw 'circle 1000,200 1000,160' \
                 -fill '#8da9c4' -draw 'rectangle 0,700 1280,960' -fill '#eef4ed' \
                 -draw 'polygon 300,700 420,520 420,700' -draw 'polygon 600,700 700,560 700,700'
draw meadow.png  1024x768  gradient:'#87ceeb-#e0f7fa' -fill '#5a9e3a' -draw 'rectangle 0,480 1024,768' \
                 -fill '#f9e04b' -draw 'circle 200,600 200,588' -draw 'circle 520,650 520,640' \
                 -draw 'circle 830,580 830,570'
draw night.jpg   1920x1080 gradient:'#000010-#1a1a40' -fill '#fffbe6' -draw 'circle 1500,250 1500,170' \
                 -fill white -draw 'point 200,100' -draw 'point 640,300' -draw 'point 1100,120' \
                 -draw 'point 900,420' -draw 'point 300,500' -fill '#0a0a15' \
                 -draw 'polygon 0,1080 500,760 900,900 1400,700 1920,880 1920,1080'
draw dunes.jpg   800x600   gradient:'#fdf6e3-#e4a95b' -fill '#c9803a' \
                 -draw 'polygon 0,600 0,420 250,360 520,450 800,380 800,600'
