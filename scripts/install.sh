#!/usr/bin/env bash
# Builds the runtime and its tools and installs them into PREFIX (default ~/.local):
# PREFIX/bin/orvanesaver, orvane-pack, ...; PREFIX/lib/orvane/; PREFIX/share/doc/orvane/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$HOME/.local}
if ! mkdir -p "$prefix" 2>/dev/null || [ ! -w "$prefix" ]; then
  echo "install.sh: cannot install into $prefix: it cannot be created or is not writable" >&2
  echo "install.sh: choose another folder (scripts/install.sh PREFIX) or run it with the rights to write there" >&2
  exit 1
fi
prefix=$(cd "$prefix" && pwd)
build=${ORVANE_BUILD_DIR:-$here/build}
ORVANE_BUILD_DIR=$build bash "$here/scripts/build.sh" orvane-installables
cmake --install "$build" --prefix "$prefix"
echo "Installed into $prefix. Make a saver from a folder of pictures with:"
echo "  $prefix/bin/orvane-pack --pictures ~/Pictures --out ~/Pictures.scr --install"
