#!/usr/bin/env bash
# Background music, measured against a private sound server with a null sink:
# 1. CPU time of one MP3 played through our decoder module, against the mpg123 command playing
#    the same file into the same server (target: ratio <= 1.1);
# 2. the silence between consecutive tracks of a packaged saver, from a recording of what it
#    played: WAV tracks (Qt player, next track on its end notification) and MP3 tracks
#    (decoder module, next track on its end flag, watched closely in a track's last second);
#    targets: mean <= 0.5 s, largest <= 1.0 s. The tracks last 2.0, 2.3 and 2.6 s and loop, so
#    the ends fall at different points of the player's one-second position tick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/run/pulse" && chmod 700 "$work/run"
HOME="$work" XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/run/pulse" \
  pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --disable-shm=yes \
  --load="module-null-sink sink_name=bench" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$work/run/native" 2>/dev/null &
pids+=($!)
export PULSE_SERVER="unix:$work/run/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.2; done

echo "== CPU: 30 s MP3, our decoder module against mpg123 (user+system seconds, 3 runs each)"
sox -n -r 44100 -c 2 "$work/long.wav" synth 30 sine 440 sine 554 vol 0.4
lame --quiet -b 192 "$work/long.wav" "$work/long.mp3"
cpu() { /usr/bin/time -f "%U %S" -o "$work/t" "$@" >/dev/null 2>&1; awk '{print $1 + $2}' "$work/t"; }
ours=(); theirs=()
for _ in 1 2 3; do
  ours+=("$(cpu "$bin/bench_mpeg_module_play" "$work/long.mp3")")
  theirs+=("$(cpu mpg123 -q -o pulse "$work/long.mp3")")
done
# Sums over the runs: each run costs only a fraction of a second, close to the timer's grain.
sum() { printf '%s\n' "$@" | awk '{ s += $1 } END { print s }'; }
o=$(sum "${ours[@]}"); t=$(sum "${theirs[@]}")
echo "decoder module: ${ours[*]}  mpg123: ${theirs[*]}"
awk -v o="$o" -v t="$t" 'BEGIN { printf "ratio of the sums, module/mpg123: %.2f (target <= 1.1)\n", (t > 0 ? o / t : 0) }'

echo "== Gap between tracks of a packaged saver"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
convert -size 160x120 xc:'#204080' "$work/blue.bmp"
for kind in wav mp3; do
  mkdir -p "$work/$kind"
  members=(--zip "$work/blue.bmp")
  entries=""
  for track in 440:2.0 660:2.3 990:2.6; do
    hz=${track%%:*}
    sox -n -r 44100 -c 2 "$work/$kind/t$hz.wav" synth "${track##*:}" sine $hz vol 0.5
    if [ "$kind" = mp3 ]; then
      lame --quiet -b 128 "$work/$kind/t$hz.wav" "$work/$kind/t$hz.mp3"
      rm "$work/$kind/t$hz.wav"
    fi
    members+=(--zip "$work/$kind/t$hz.$kind")
    entries+="t$hz.$kind=1"$'\n'
  done
  printf '[Set]\nImageInterval=3\nPlayMusic=1\nLoopMusic=1\nMediaPlayerMp3=0\n[Pictures]\nblue.bmp=1\n[Music]\n%s' \
    "$entries" > "$work/$kind/Gap.ini"
  "$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/$kind/Gap.ini" \
    --out "$work/$kind/Gap.scr" "${members[@]}"
  parec -d bench.monitor --raw --format=s16le --rate=8000 --channels=1 --latency-msec=50 >"$work/$kind.raw" &
  rec=$!
  HOME="$work" XDG_RUNTIME_DIR="$work/run" XSCREENSAVER_WINDOW= "$work/$kind/Gap.scr" /s &
  show=$!
  sleep 25
  xdotool key Escape || true
  wait "$show" || true
  kill "$rec"; wait "$rec" 2>/dev/null || true
  echo "-- $kind tracks ($( [ $kind = wav ] && echo 'Qt player' || echo 'decoder module'))"
  python3 "$here/bench/music_gaps.py" "$work/$kind.raw" 440 660 990
done
