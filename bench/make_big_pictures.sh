#!/usr/bin/env bash
# Makes 5120 x 2880 photo-like pictures in every format the picture loader reads (HEIC, AVIF
# and JPEG XL by their own encoders) into the folder given (pictures already there are kept). A real photo enlarged, with grain added so
# that it compresses like a camera picture; without the outside corpus beside the checkout,
# plasma stands in for the photo.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1
mkdir -p "$out"
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

base=$out/photo16.png
if [ ! -f "$base" ]; then
  photo="$here/../shared/corpus/images/jpeg/exif-orientation/Landscape_1.jpg"
  [ -f "$photo" ] || photo=plasma:
  "$convert" -size 1500x1000 "$photo" -resize '5120x2880!' -attenuate 0.4 +noise Gaussian \
             -depth 16 "$base"
fi
make() {  # name, convert options...
  local name=$1
  shift
  [ -f "$out/$name" ] || "$convert" "$base" "$@" "$out/$name"
}
make photo.jpg -quality 92 -sampling-factor 2x2
make progressive.jpg -quality 92 -sampling-factor 2x2 -interlace JPEG
make photo.png -depth 8
make photo.gif
make photo.webp -quality 80
make photo.tif -depth 8 -compress lzw
make photo.bmp -depth 8 -type TrueColor
make photo.ppm -depth 8
# The camera formats by their own encoders, from the 8-bit PNG (as a phone or a converter
# would write them: lossy, 4:2:0 where the codec has it).
[ -f "$out/photo.heic" ] || heif-enc -q 80 -p preset=fast "$out/photo.png" -o "$out/photo.heic" > /dev/null
[ -f "$out/photo.avif" ] || avifenc -j all -s 8 --min 20 --max 30 "$out/photo.png" "$out/photo.avif" > /dev/null
[ -f "$out/photo.jxl" ] || cjxl -e 3 -d 1 "$out/photo.png" "$out/photo.jxl" > /dev/null 2>&1
if [ ! -f "$out/photo.tga" ]; then
  # Readers of TGA 2.0 want its footer: no extension or developer area, then the signature.
  "$convert" "$base" -depth 8 -compress None "$out/photo.tga"
  printf '\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0' >> "$out/photo.tga"
fi
