#!/usr/bin/env bash
# scripts/configure.sh on a build folder that exists: an option that differs from the cache is
# applied, and a call that changes nothing does not run cmake again.
# Usage: configure_test.sh SOURCE_DIR
set -euo pipefail
configure="$1/scripts/configure.sh"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cache="$build/CMakeCache.txt"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
email() { grep -m1 '^ORVANE_MAKER_EMAIL:' "$cache" | cut -d= -f2-; }

bash "$configure" "$build" -DORVANE_MAKER_EMAIL=first@example.org >/dev/null
[ "$(email)" = first@example.org ] || fail "the first configure did not take the option"

bash "$configure" "$build" -DORVANE_MAKER_EMAIL=second@example.org >/dev/null
[ "$(email)" = second@example.org ] || fail "a new option was ignored: $(email)"

# The same options again, one of them a compiler named without its folder as the cache holds
# it with its folder: nothing to do.
compiler=$(grep -m1 '^CMAKE_CXX_COMPILER:' "$cache" | cut -d= -f2-)
touch -d '2000-01-01' "$cache"
bash "$configure" "$build" -DORVANE_MAKER_EMAIL=second@example.org \
  -DCMAKE_CXX_COMPILER="$(basename "$compiler")" >/dev/null
[ "$(stat -c %Y "$cache")" = "$(date -d '2000-01-01' +%s)" ] || fail "cmake ran again for options the cache holds"
echo "configure applies new options and skips unchanged ones"
