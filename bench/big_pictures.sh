#!/usr/bin/env bash
# Large pictures on a 1920 x 1080 virtual screen: 5120 x 2880 photo-like pictures in every
# format the loader reads (JPEG plain and progressive, PNG of 8 and 16 bits, GIF, WebP, TIFF,
# BMP, TGA, PPM, HEIC, AVIF, JPEG XL). Measured: the peak memory of a show of all of them (target <= 100 MB) and of a
# show of each one alone, then load + prepare of each picture against vipsthumbnail on the same
# file (prepare_vs_thumbnailers.sh; target: time ratio <= 1.0).
# --pictures DIR keeps the generated pictures in DIR and uses those found there next time
# (making them takes minutes); --no-times leaves out the comparison with vipsthumbnail.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
work=$(mktemp -d)
pictures=$work/pictures
times=1
while [ $# -gt 0 ]; do
  case $1 in
    --pictures) pictures=$2; shift 2 ;;
    --no-times) times=0; shift ;;
    *) echo "usage: $0 [--pictures DIR] [--no-times]" >&2; exit 2 ;;
  esac
done
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
bash "$here/bench/make_big_pictures.sh" "$pictures"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -wr -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"

# One saver per set of pictures: size mode 0 (fit), two seconds between pictures, no news.
make_saver() {  # saver, picture...
  local saver=$1 ini=$work/Bench.ini
  shift
  sed -e 's/^ImageInterval=.*/ImageInterval=2/' -e 's/^UseFeed=.*/UseFeed=0/' \
      -e 's/^PlayMusic=.*/PlayMusic=0/' -e '/^\[Pictures\]/,$d' "$here/demo/Demo Saver.ini" > "$ini"
  echo "[Pictures]" >> "$ini"
  local members=()
  for picture in "$@"; do
    echo "$(basename "$picture")=1" >> "$ini"
    members+=(--zip "$picture")
  done
  "$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$ini" --out "$saver" "${members[@]}" > /dev/null
}

# Runs a saver for the given seconds; prints its peak memory and how many pictures it loaded.
measure() {  # saver, seconds
  rm -rf "$work/home"
  mkdir -p "$work/home"
  HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
    python3 "$here/bench/show_peak.py" "$1" "$display" "$2"
}

all=("$pictures"/*)
echo "== a show of all ${#all[@]} pictures at 1920 x 1080 (target: peak memory <= 100 MB)"
make_saver "$work/All.scr" "${all[@]}"
measure "$work/All.scr" $(( ${#all[@]} * 5 + 5 ))
echo
echo "== each picture alone"
for picture in "${all[@]}"; do
  make_saver "$work/One.scr" "$picture"
  printf '%-16s %s\n' "$(basename "$picture")" "$(measure "$work/One.scr" 8)"
done

if [ "$times" = 1 ]; then
  echo
  echo "== load + prepare against vipsthumbnail, each picture"
  bash "$here/bench/prepare_vs_thumbnailers.sh" "${all[@]}"
fi
