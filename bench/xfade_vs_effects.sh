#!/usr/bin/env bash
# ffmpeg's xfade transitions against our nearest effects, one thread, same two pictures.
# See xfade_vs_effects.py. Usage: xfade_vs_effects.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
exec python3 "$here/bench/xfade_vs_effects.py" "${ORVANE_BUILD_DIR:-$here/build}/bin/bench_effects" "${1:-5}"
