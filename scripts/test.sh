#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. Exits non-zero when any test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
build=${ORVANE_BUILD_DIR:-$here/build}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
