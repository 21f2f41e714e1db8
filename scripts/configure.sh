#!/usr/bin/env bash
# Configures BUILD_DIR from this checkout, with ninja and a compiler cache where they are
# installed; further arguments go to cmake. A folder that is configured already is configured
# again only when an option given now differs from the value its cache holds, so that a new
# -D option takes effect and an unchanged call costs nothing.
# Usage: scripts/configure.sh BUILD_DIR [CMAKE_OPTION...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift

# Whether the cache already holds `-DNAME[:TYPE]=VALUE`. A compiler named without a folder is
# stored as the program's full path.
cached() {
  [[ $1 =~ ^-D([^:=]+)(:[A-Za-z]+)?=(.*)$ ]] || return 1
  local name=${BASH_REMATCH[1]} value=${BASH_REMATCH[3]} stored
  stored=$(grep -m1 -E "^${name}:[A-Z]+=" "$build/CMakeCache.txt") || return 1
  stored=${stored#*=}
  [ "$stored" = "$value" ] && return 0
  [[ $value != */* && $stored == /* ]] && [ "$(command -v "$value" || true)" = "$stored" ]
}

if [ -f "$build/CMakeCache.txt" ]; then
  for option in "$@"; do
    if ! cached "$option"; then
      cmake -S "$here" -B "$build" "$@"
      exit 0
    fi
  done
  exit 0
fi
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# A compiler cache makes rebuilds in other checkouts and build folders cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
