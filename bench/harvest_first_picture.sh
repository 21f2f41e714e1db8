#!/usr/bin/env bash
# A saver whose only picture entry is a local web page with ten pictures, on a virtual screen:
# time from the show's start to the first harvested picture on screen (against the same ten
# pictures packaged into the saver, measured in the same run), and peak memory of the saver and
# of the browser's helper processes. See harvest_first_picture.py.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
work=$(mktemp -d)
trap 'kill "$xvfb" "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

python3 "$here/bench/harvest_first_picture.py" make "$work"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$port" >/dev/null 2>&1 &
server=$!
settings="[Set]\nImageSequence=0\nImageSize=2\nImageInterval=1\nEffectSpeed2=1\nuseeffects=1,\nWebImageMinSize=20\n"
printf "${settings}[Pictures]\nhttp://127.0.0.1:$port/page.html=1\n" > "$work/Web.ini"
printf "${settings}[Pictures]\n" > "$work/Local.ini"
members=()
for i in $(seq 0 9); do
  printf "p$i.bmp=1\n" >> "$work/Local.ini"
  members+=(--zip "$work/site/p$i.bmp")
done
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/Web.ini" --out "$work/Web.scr"
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/Local.ini" --out "$work/Local.scr" "${members[@]}"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
number=$(head -1 "$work/display")
# Chromium refuses its sandbox for root; only then is it switched off for this measurement.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
HOME="$work/home" XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  python3 "$here/bench/harvest_first_picture.py" run "$work" ":$number"
