#!/usr/bin/env bash
# Start-up must read only the trailer: orvane-inspect on a saver with a 200 MB package against
# the same saver with a 1 MB package, side by side in one run. Prints both times, the ratio
# (target: at most 1.2) and the peak memory of both.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${ORVANE_BUILD_DIR:-$here/build}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The picture list names a file that the package does not carry, so that inspecting the
# saver resolves an entry without extracting the big member: start-up alone is timed.
printf '[Set]\nImageInterval=5\n[Pictures]\nelsewhere.jpg=1\n' > "$work/s.ini"
mkdir -p "$work/small" "$work/large"
head -c $((1 * 1024 * 1024)) /dev/urandom > "$work/small/big.bin"
head -c $((200 * 1024 * 1024)) /dev/urandom > "$work/large/big.bin"
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/s.ini" --plain "$work/small/big.bin" --out "$work/small.scr"
"$bin/orvane-pack" --runtime "$bin/orvanesaver" --settings "$work/s.ini" --plain "$work/large/big.bin" --out "$work/large.scr"
rm -f "$work/small/big.bin" "$work/large/big.bin"

hyperfine --warmup 3 --runs 30 --export-json "$work/times.json" -N \
  "$bin/orvane-inspect $work/small.scr /c" "$bin/orvane-inspect $work/large.scr /c" > /dev/null

peak() { /usr/bin/time -f '%M' "$bin/orvane-inspect" "$1" /c 2>&1 >/dev/null | tail -1; }
python3 - "$work/times.json" "$(peak "$work/small.scr")" "$(peak "$work/large.scr")" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
small, large = (r["median"] * 1000 for r in results)
print(f"1 MB package:   median {small:7.2f} ms, peak memory {sys.argv[2]} KiB")
print(f"200 MB package: median {large:7.2f} ms, peak memory {sys.argv[3]} KiB")
print(f"ratio 200 MB / 1 MB: {large / small:.3f} (target <= 1.2)")
PY
