#!/usr/bin/env bash
# The Windows music under wine, measured against a private sound server with a null sink (the
# Windows build must exist: scripts/build-windows.sh; the Linux one for the first part):
# 1. CPU time of one MP3 played through mpegdll.dll under wine, against libmpegdll.so of the
#    Linux build playing the same file into the same server, and against the floor of wine's
#    sound output: the same sound as a WAV file played by MCI under wine, nothing to decode;
# 2. the silence between consecutive tracks played by the front end (WAV through MCI, next
#    track when the poll sees the end; MP3 through mpegdll.dll, next track on its end flag):
#    target: largest <= 1.0 s. The tracks last 2.0, 2.3 and 2.6 s and loop, so the ends fall
#    at different points of the poll's period.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
winbin=${ORVANE_WINDOWS_BUILD_DIR:-$here/build-windows}/bin
work=$(mktemp -d)
pids=()
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wineserver -k 2>/dev/null || true; wait 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/run/pulse" && chmod 700 "$work/run"
HOME="$work" XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/run/pulse" \
  pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --disable-shm=yes \
  --load="module-null-sink sink_name=bench" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$work/run/native" 2>/dev/null &
pids+=($!)
export PULSE_SERVER="unix:$work/run/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.2; done

# One wineserver for every program of the run, and the prefix made before anything is timed.
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
wineserver -p60
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
wine() { /usr/lib/wine/wine64 "$@"; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

echo "== CPU: 30 s MP3, mpegdll.dll under wine against libmpegdll.so here (user+system seconds, 3 runs each)"
sox -n -r 44100 -c 2 "$work/long.wav" synth 30 sine 440 sine 554 vol 0.4
lame --quiet -b 192 "$work/long.wav" "$work/long.mp3"
cpu() { /usr/bin/time -f "%U %S" -o "$work/t" "$@" >/dev/null 2>&1; awk '{print $1 + $2}' "$work/t"; }
linux=(); windows=(); floor=()
for _ in 1 2 3; do
  linux+=("$(cpu "$bin/bench_mpeg_module_play" "$work/long.mp3")")
  windows+=("$(cpu wine "$winbin/bench_mpeg_module_play.exe" "$(windows_path "$work/long.mp3")")")
  floor+=("$(cpu wine "$winbin/bench_music_gap_play.exe" 30 "$(windows_path "$work/long.wav")")")
done
sum() { printf '%s\n' "$@" | awk '{ s += $1 } END { print s }'; }
l=$(sum "${linux[@]}"); w=$(sum "${windows[@]}"); f=$(sum "${floor[@]}")
echo "linux module: ${linux[*]}  mpegdll.dll under wine: ${windows[*]}  WAV through MCI under wine: ${floor[*]}"
awk -v l="$l" -v w="$w" -v f="$f" 'BEGIN {
  printf "ratios of the sums: wine module/linux module %.2f; wine module/wine WAV floor %.2f\n",
    (l > 0 ? w / l : 0), (f > 0 ? w / f : 0) }'

echo "== Gap between tracks played by the front end under wine"
for kind in wav mp3; do
  mkdir -p "$work/$kind"
  tracks=()
  for track in 440:2.0 660:2.3 990:2.6; do
    hz=${track%%:*}
    sox -n -r 44100 -c 2 "$work/$kind/t$hz.wav" synth "${track##*:}" sine $hz vol 0.5
    if [ "$kind" = mp3 ]; then
      lame --quiet -b 128 "$work/$kind/t$hz.wav" "$work/$kind/t$hz.mp3"
      rm "$work/$kind/t$hz.wav"
    fi
    tracks+=("$(windows_path "$work/$kind/t$hz.$kind")")
  done
  parec -d bench.monitor --raw --format=s16le --rate=8000 --channels=1 --latency-msec=50 >"$work/$kind.raw" &
  rec=$!
  wine "$winbin/bench_music_gap_play.exe" 25 "${tracks[@]}" >/dev/null 2>&1 || true
  kill "$rec"; wait "$rec" 2>/dev/null || true
  echo "-- $kind tracks ($( [ $kind = wav ] && echo 'MCI' || echo 'mpegdll.dll'))"
  python3 "$here/bench/music_gaps.py" "$work/$kind.raw" 440 660 990
done
