#!/usr/bin/env bash
# The main job: builds everything, packs the demo saver from the bundled settings and drawn
# pictures, and starts the show. Without a display the show runs on a virtual screen and
# screenshots are saved.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
out=${ORVANE_DEMO_DIR:-$here/demo-out}
mkdir -p "$out/content"

bash "$here/scripts/make-demo-pictures.sh" "$out/content"
# Music: three short tracks, packed like the pictures. Without a sound server the show is silent.
bash "$here/scripts/make-demo-music.sh" "$out/content"
members=()
for picture in "$out"/content/*; do members+=(--zip "$picture"); done
# The news reads the feed bundled in demo/news straight from its file.
sed "s|@DEMO_NEWS@|$here/demo/news|" "$here/demo/Demo Saver.ini" > "$out/Demo Saver.ini"
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$out/Demo Saver.ini" \
  --out "$out/Demo Saver.scr" "${members[@]}"
echo "Packed the demo saver: $out/Demo Saver.scr"

saver="$out/Demo Saver.scr"
# The browser engine of the news panel refuses its sandbox to root; a user's run keeps it.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
if [ -n "${DISPLAY:-}" ]; then
  echo "Starting the show: any key or mouse button ends it."
  exec "$saver" /s
fi

# No display: the show runs on a virtual screen for a few transitions, and screenshots of it
# are kept for a person to look at.
shots="$out/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$out/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$out/display")"
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
"$saver" /s &
show=$!
for i in $(seq -w 1 24); do
  sleep 0.5
  import -window root "$shots/show-$i.png"
done
xdotool key Escape
wait "$show" || true
kill "$xvfb" || true
echo "The show ran on a virtual screen; screenshots are in $shots"
