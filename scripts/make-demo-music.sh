#!/usr/bin/env bash
# Makes the demo saver's three short tracks into FOLDER: two plucked melodies as WAV and one
# as MP3 (the MP3 plays through the decoder module, as the demo's settings ask).
set -euo pipefail
out=${1:?usage: make-demo-music.sh FOLDER}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# melody NAME NOTE... : each note a plucked string of 0.35 s, the last one held longer.
melody() {
  local name=$1; shift
  local parts=() i=0
  for note in "$@"; do
    i=$((i + 1))
    local length=0.35
    [ $i -eq $# ] && length=1.2
    sox -n -r 22050 -c 1 -b 16 "$work/$name-$i.wav" synth $length pluck "$note" vol 0.6 fade 0 $length 0.05
    parts+=("$work/$name-$i.wav")
  done
  sox "${parts[@]}" "$work/$name.wav"
}

melody morning C4 E4 G4 C5 G4 E4 C4 D4 F4 A4 D5 A4 F4 D4 E4 G4 B4 E5 C5
melody harbour A3 C4 E4 A4 E4 C4 F3 A3 C4 F4 C4 A3 G3 B3 D4 G4 E4 C4 A3
melody evening E4 D4 C4 D4 E4 E4 E4 D4 D4 D4 E4 G4 G4 E4 D4 C4 D4 E4 E4 E4 E4 D4 D4 E4 D4 C4
cp "$work/morning.wav" "$out/morning.wav"
cp "$work/harbour.wav" "$out/harbour.wav"
lame --quiet -b 96 "$work/evening.wav" "$out/evening.mp3"
