#!/usr/bin/env bash
# The demo show on a virtual screen (1920 x 1080 unless --size WxH): CPU per transition and per
# second, peak memory, time to the first picture. See show_load.py for what is measured.
# --seconds S sets how long the show runs (35).
set -euo pipefail
size=1920x1080
seconds=35
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "usage: $0 [--size WxH] [--seconds S]" >&2; exit 2 ;;
  esac
done
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "size must be WxH, like 3840x2160" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

bash "$here/scripts/make-demo-pictures.sh" "$work/content"
# The news has its own bench (news_load.sh): here the show alone is measured.
sed -e 's/^ImageInterval=.*/ImageInterval=2/' -e 's/^UseFeed=.*/UseFeed=0/' "$here/demo/Demo Saver.ini" > "$work/Bench.ini"
members=()
for picture in "$work"/content/*; do members+=(--zip "$picture"); done
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/Bench.ini" --out "$work/Bench.scr" "${members[@]}"

Xvfb -displayfd 3 -screen 0 "${size}x24" -wr -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
number=$(head -1 "$work/display")
HOME="$work" XDG_RUNTIME_DIR="$work" python3 "$here/bench/show_load.py" "$work/Bench.scr" ":$number" "$seconds" "$size"
