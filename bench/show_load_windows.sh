#!/usr/bin/env bash
# The same saver content shown by the Windows runtime under wine and by the Linux runtime, one
# after the other in this run, each on a virtual screen of its own (1920 x 1080 unless --size
# WxH): show_load.py's figures for both, and the ratio of their shares of a core during
# transitions. The wine side counts the saver's own process, not the wineserver.
# Needs build/ (orvanesaver, orvane-pack) and build-windows/ (orvanesaver.scr).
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
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
windows_bin=${ORVANE_WINDOWS_BUILD_DIR:-$here/build-windows}/bin
work=$(mktemp -d)
xvfb=
stop_screen() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  xvfb=
}
trap 'WINEPREFIX=$work/wine wineserver -k >/dev/null 2>&1 || true; stop_screen; rm -rf "$work"' EXIT

mkdir -p "$work/linux" "$work/windows"
bash "$here/scripts/make-demo-pictures.sh" "$work/content"
sed -e 's/^ImageInterval=.*/ImageInterval=2/' -e 's/^UseFeed=.*/UseFeed=0/' -e 's/^PlayMusic=.*/PlayMusic=0/' \
  "$here/demo/Demo Saver.ini" > "$work/Bench.ini"
members=()
for picture in "$work"/content/*; do members+=(--zip "$picture"); done
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/Bench.ini" --out "$work/linux/Bench.scr" "${members[@]}" >/dev/null
"$bin/orvane-pack" --runtime "$windows_bin/orvanesaver.scr" --settings "$work/Bench.ini" --out "$work/windows/Bench.scr" "${members[@]}" >/dev/null

start_screen() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -wr -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=:$(head -1 "$work/display")
}

start_screen
echo "== Linux"
HOME="$work/linux" XDG_RUNTIME_DIR="$work/linux" python3 "$here/bench/show_load.py" "$work/linux/Bench.scr" "$display" "$seconds" "$size" \
  | tee "$work/linux.txt"
stop_screen

start_screen
# wine takes its monitors from the display its desktop process starts on: a prefix of this run's
# own, started on this screen.
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
DISPLAY=$display wineserver -p </dev/null >/dev/null 2>&1
DISPLAY=$display /usr/lib/wine/wine64 wineboot --init </dev/null >/dev/null 2>&1
echo "== Windows under wine"
HOME="$work/windows" ORVANE_SHOW_LAUNCHER=/usr/lib/wine/wine64 python3 "$here/bench/show_load.py" "$work/windows/Bench.scr" \
  "$display" "$seconds" "$size" | tee "$work/windows.txt"

share() { sed -n 's/^share of one core during transitions: \([0-9.]*\) %.*/\1/p' "$1"; }
linux=$(share "$work/linux.txt") windows=$(share "$work/windows.txt")
if [ -n "$linux" ] && [ -n "$windows" ]; then
  python3 -c "import sys; l, w = map(float, sys.argv[1:]); print(f'share of a core during transitions, wine / Linux: {w:.1f} % / {l:.1f} % = {w / l:.2f}' if l else 'no Linux share measured')" "$linux" "$windows"
fi
