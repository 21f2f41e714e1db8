#!/usr/bin/env bash
# The demo show at 1920 x 1080 with the news on against the same show with the news off, run
# one after the other on the same virtual screen: the extra CPU share of one core, and the peak
# memory of the saver and of the browser engine's helper processes.
# Targets: at most 5 % of one core more with the news; saver and helpers at most 250 MB together.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
seconds=${1:-30}
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

bash "$here/scripts/make-demo-pictures.sh" "$work/content"
members=()
for picture in "$work"/content/*; do members+=(--zip "$picture"); done
sed "s|@DEMO_NEWS@|$here/demo/news|" "$here/demo/Demo Saver.ini" > "$work/News on.ini"
sed 's/^UseFeed=.*/UseFeed=0/' "$work/News on.ini" > "$work/News off.ini"
for variant in "News on" "News off"; do
  "$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/$variant.ini" \
    --out "$work/$variant.scr" "${members[@]}" > /dev/null
done

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"
mkdir -p "$work/run"
chmod 700 "$work/run"
measure() { HOME="$work" XDG_RUNTIME_DIR="$work/run" python3 "$here/bench/news_load.py" "$work/$1.scr" "$display" "$seconds"; }
off=$(measure "News off")
on=$(measure "News on")
python3 - "$off" "$on" <<'PY'
import json, sys
off, on = json.loads(sys.argv[1]), json.loads(sys.argv[2])
extra = on["cpu_share_of_one_core"] - off["cpu_share_of_one_core"]
together = on["all_peak_pss_mb"]
print(f"news off: CPU {off['cpu_share_of_one_core']:.1%} of one core, saver peak {off['saver_peak_mb']} MB")
print(f"news on:  CPU {on['cpu_share_of_one_core']:.1%} of one core, saver peak {on['saver_peak_mb']} MB, "
      f"{on['helper_processes']} helper processes peaking at {on['helpers_peak_mb']} MB together")
print(f"extra CPU with the news: {extra:+.1%} of one core (target at most +5 %)")
print(f"saver and helpers with the news, shared pages counted once: {together:.1f} MB at the peak "
      f"(news off: {off['all_peak_pss_mb']:.1f} MB; target at most 250 MB)")
PY
