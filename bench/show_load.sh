#!/usr/bin/env bash
# The demo show on a virtual 1920 x 1080 screen: CPU per transition and per second, peak memory,
# time to the first picture. See show_load.py for what is measured.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

bash "$here/scripts/make-demo-pictures.sh" "$work/content"
sed 's/^ImageInterval=.*/ImageInterval=2/' "$here/demo/Demo Saver.ini" > "$work/Bench.ini"
members=()
for picture in "$work"/content/*; do members+=(--zip "$picture"); done
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/Bench.ini" --out "$work/Bench.scr" "${members[@]}"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -wr -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
number=$(head -1 "$work/display")
HOME="$work" XDG_RUNTIME_DIR="$work" python3 "$here/bench/show_load.py" "$work/Bench.scr" ":$number" 35
