#!/usr/bin/env bash
# Preparing a 24-megapixel JPEG (6000 x 4000) for a 1920 x 1080 surface, size mode 0, as a
# whole process: orvane-render prepare against vipsthumbnail on the same file (target: time
# ratio at most 1.0, peak memory no more than vipsthumbnail's), with ImageMagick's
# convert -resize as a second peer. All three run side by side in one hyperfine run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

# A real photo enlarged to 6000 x 4000 keeps the detail and the compressed size of a camera
# picture (a synthetic plasma compresses far better and decodes faster than any photo). Without
# the outside corpus beside the checkout, plasma with grain added stands in.
photo="$here/../shared/corpus/images/jpeg/exif-orientation/Landscape_1.jpg"
if [ ! -f "$photo" ]; then
  echo "outside corpus not found: a grainy synthetic picture stands in for the photo"
  photo="$work/synthetic.png"
  "$convert" -size 1500x1000 plasma: -attenuate 0.5 +noise Gaussian "$photo"
fi
"$convert" "$photo" -resize '6000x4000!' -quality 92 -sampling-factor 2x2 "$work/photo.jpg"
echo "test picture: $(identify -format '%w x %h, %b' "$work/photo.jpg")"

ours="$bin/orvane-render prepare --width 1920 --height 1080 --size-mode 0 $work/photo.jpg $work/ours.bmp"
vips="vipsthumbnail $work/photo.jpg -s 1920x1080 -o $work/vips.jpg"
magick="$convert $work/photo.jpg -resize 1920x1080 $work/magick.bmp"

hyperfine --warmup 2 --runs 15 --export-json "$work/times.json" -N "$ours" "$vips" "$magick" > /dev/null

# Peak resident memory of one run each, in KiB.
peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }
python3 - "$work/times.json" "$(peak $ours)" "$(peak $vips)" "$(peak $magick)" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
names = ["orvane-render prepare", "vipsthumbnail", "convert -resize"]
peaks = [int(v) for v in sys.argv[2:5]]
for name, r, peak in zip(names, results, peaks):
    print(f"{name:22s} median {r['median'] * 1000:8.1f} ms  (min {r['min'] * 1000:7.1f})  "
          f"peak memory {peak / 1024:7.1f} MiB")
ours, vips = results[0]["median"], results[1]["median"]
print(f"time ratio ours / vipsthumbnail:   {ours / vips:.2f} (target <= 1.0)")
print(f"memory ratio ours / vipsthumbnail: {peaks[0] / peaks[1]:.2f} (target <= 1.0)")
print(f"time ratio ours / convert:         {ours / results[2]['median']:.2f}")
PY
