#!/usr/bin/env bash
# Preparing large pictures for a 1920 x 1080 surface, size mode 0, as a whole process:
# orvane-render prepare against vipsthumbnail on the same file (target: time ratio at most 1.0,
# peak memory no more than vipsthumbnail's), with ImageMagick's convert -resize as a second
# peer for the JPEG. HEIC, AVIF and JPEG XL go against their own decoders writing a PNG
# (heif-convert, avifdec, djxl) followed by vipsthumbnail on it. All commands of a picture run side by side in one hyperfine run.
# Without arguments the pictures are a 24-megapixel photo (6000 x 4000) as JPEG, PNG and WebP;
# with arguments, the picture files given (bench/big_pictures.sh passes its own). RUNS=n sets
# the runs per command (10).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
runs=${RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

pictures=("$@")
if [ ${#pictures[@]} -eq 0 ]; then
  # A real photo enlarged to 6000 x 4000 keeps the detail and the compressed size of a camera
  # picture (a synthetic plasma compresses far better and decodes faster than any photo).
  # Without the outside corpus beside the checkout, plasma with grain added stands in.
  photo="$here/../shared/corpus/images/jpeg/exif-orientation/Landscape_1.jpg"
  if [ ! -f "$photo" ]; then
    echo "outside corpus not found: a grainy synthetic picture stands in for the photo"
    photo="$work/synthetic.png"
    "$convert" -size 1500x1000 plasma: -attenuate 0.5 +noise Gaussian "$photo"
  fi
  "$convert" "$photo" -resize '6000x4000!' "$work/photo.ppm"
  "$convert" "$work/photo.ppm" -quality 92 -sampling-factor 2x2 "$work/photo.jpg"
  "$convert" "$work/photo.ppm" "$work/photo.png"
  "$convert" "$work/photo.ppm" -quality 80 "$work/photo.webp"
  pictures=("$work/photo.jpg" "$work/photo.png" "$work/photo.webp")
fi

# Peak resident memory of one run, in KiB.
peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }

for picture in "${pictures[@]}"; do
  name=$(basename "$picture")
  ours="$bin/orvane-render prepare --width 1920 --height 1080 --size-mode 0 $picture $work/ours.bmp"
  vips="vipsthumbnail $picture -s 1920x1080 -o $work/vips.jpg"
  # The camera formats against their own decoders writing a PNG for vipsthumbnail, and
  # against vipsthumbnail reading them itself (through the same libraries) beside.
  case ${name##*.} in
    heic | heif) decoder=heif-convert ;;
    avif) decoder=avifdec ;;
    jxl) decoder=djxl ;;
    *) decoder= ;;
  esac
  names=("orvane-render prepare" vipsthumbnail)
  commands=("$ours" "$vips")
  if [ -n "$decoder" ]; then
    printf '%s "$1" "$2/peer.png" > /dev/null 2>&1 && vipsthumbnail "$2/peer.png" -s 1920x1080 -o "$2/vips.jpg"\n' \
      "$decoder" > "$work/peer.sh"
    names=("orvane-render prepare" "$decoder + vipsthumbnail" vipsthumbnail)
    commands=("$ours" "bash $work/peer.sh $picture $work" "$vips")
  fi
  if [ "${name##*.}" = jpg ]; then
    names+=("convert -resize")
    commands+=("$convert $picture -resize 1920x1080 $work/magick.bmp")
  fi
  echo "== $name: $(identify -format '%w x %h' "$picture[0]" 2>/dev/null), $(du -h "$picture" | cut -f1)"
  hyperfine --warmup 2 --runs "$runs" --export-json "$work/times.json" -N "${commands[@]}" > /dev/null
  peaks=()
  for command in "${commands[@]}"; do peaks+=("$(peak $command)"); done
  python3 - "$work/times.json" "${#names[@]}" "${names[@]}" "${peaks[@]}" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
count = int(sys.argv[2])
names = sys.argv[3:3 + count]
peaks = [int(v) for v in sys.argv[3 + count:]]
for name, r, peak in zip(names, results, peaks):
    print(f"  {name:22s} median {r['median'] * 1000:8.1f} ms  (min {r['min'] * 1000:7.1f})  "
          f"peak memory {peak / 1024:7.1f} MiB")
ours, vips = results[0]["median"], results[1]["median"]
# The fastest runs are the ones the machine's other work disturbed least.
print(f"  time ratio ours / {names[1]}:   {ours / vips:.2f} (target <= 1.0; fastest runs "
      f"{results[0]['min'] / results[1]['min']:.2f})")
print(f"  memory ratio ours / {names[1]}: {peaks[0] / peaks[1]:.2f} (target <= 1.0)")
if len(results) > 2:
    print(f"  time ratio ours / {names[2]}:         {ours / results[2]['median']:.2f}")
    print(f"  memory ratio ours / {names[2]}: {peaks[0] / peaks[2]:.2f}")
PY
done
