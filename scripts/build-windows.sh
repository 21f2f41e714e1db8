#!/usr/bin/env bash
# Builds the project for Windows x64 into build-windows/ (or $ORVANE_WINDOWS_BUILD_DIR): installs
# what is needed, cross-builds the libraries once into the cache (scripts/mingw-libraries.sh),
# configures with cmake/mingw-w64-x86_64.cmake and builds (with target names, only those). Then
# checks that every program imports only DLLs that Windows itself ships.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANE_WINDOWS_BUILD_DIR:-$here/build-windows}
bash "$here/scripts/setup.sh"
prefix=$(bash "$here/scripts/mingw-libraries.sh")

# A build configured against other libraries (their versions changed) starts afresh.
if [ -f "$build/CMakeCache.txt" ] &&
  ! grep -qxF "ORVANE_MINGW_PREFIX:PATH=$prefix" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
bash "$here/scripts/configure.sh" "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -DORVANE_MINGW_PREFIX="$prefix" \
  -DORVANE_LINUX_TOOLS_DIR="${ORVANE_BUILD_DIR:-$here/build}/bin"
cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}

# The DLLs a program may import: parts of Windows. Anything else (the C++ runtime, winpthread,
# zlib1.dll, ...) would have to travel with the program; it must be linked in instead.
windows_dlls=" advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll dwmapi.dll gdi32.dll
  imm32.dll kernel32.dll mfplat.dll mfreadwrite.dll mpr.dll msimg32.dll msvcrt.dll ole32.dll
  oleaut32.dll shell32.dll shlwapi.dll urlmon.dll user32.dll userenv.dll uxtheme.dll version.dll winhttp.dll
  wininet.dll winmm.dll ws2_32.dll "
foreign=()
for program in "$build"/bin/*.exe "$build"/bin/*.scr "$build"/bin/*.dll; do
  [ -f "$program" ] || continue
  while IFS= read -r dll; do
    dll=${dll,,}
    [[ "$windows_dlls" == *" $dll"[[:space:]]* ]] || foreign+=("$(basename "$program"): $dll")
  done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
if [ ${#foreign[@]} -gt 0 ]; then
  echo "programs that import DLLs Windows does not ship:" >&2
  printf '  %s\n' "${foreign[@]}" >&2
  exit 1
fi
