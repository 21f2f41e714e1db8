#!/usr/bin/env bash
# Configures BUILD_DIR from this checkout unless it is configured already, with ninja and a
# compiler cache where they are installed; further arguments go to cmake.
# Usage: scripts/configure.sh BUILD_DIR [CMAKE_OPTION...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
[ -f "$build/CMakeCache.txt" ] && exit 0
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# A compiler cache makes rebuilds in other checkouts and build folders cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
