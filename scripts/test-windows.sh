#!/usr/bin/env bash
# Builds for Windows x64 (scripts/build-windows.sh) and runs the Windows test programs under
# wine through ctest; further arguments go to ctest (-R FILTER, ...).
#
# The wine prefix is the build's own (build-windows/wine/). One wineserver serves the whole run:
# started here, kept alive between programs (-p) and stopped at the end. Without it each
# program waits for a wineserver of its own to start, and ctest waits for it to exit, as it
# holds the program's output pipe: seconds per test instead of hundredths.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANE_WINDOWS_BUILD_DIR:-$here/build-windows}
bash "$here/scripts/build-windows.sh"
# The Linux tools that the agreement test sets beside the Windows ones.
bash "$here/scripts/build.sh" orvane-inspect orvane-pack

export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all
# No window is needed yet: wine gets no display (none of the desktop's, none for a prompt), and
# no browser or .NET runtime is offered for download when the prefix is made.
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# Gone a minute after the last program, should this script be killed before it stops it; one
# left running by an earlier run serves as well.
wineserver -p60 </dev/null >"$build/wineserver.log" 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# The prefix is made (or brought up to date) once, before programs run side by side.
/usr/lib/wine/wine64 wineboot --init </dev/null >>"$build/wineserver.log" 2>&1
# wine takes its own mpr.dll for any file of that name; the platform tests load the stand-ins
# their paths name, as Windows does.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\AppDefaults\test_platform_win32.exe\DllOverrides' \
  /v mpr /d native,builtin /f </dev/null >>"$build/wineserver.log" 2>&1

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 "$@"
