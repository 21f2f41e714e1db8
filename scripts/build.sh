#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ORVANE_BUILD_DIR); with target names, only
# those.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANE_BUILD_DIR:-$here/build}
bash "$here/scripts/configure.sh" "$build"
cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
