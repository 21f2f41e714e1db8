#!/usr/bin/env bash
# Cross-builds the libraries the project uses for Windows x64 (static, mingw-w64) from Debian's
# source packages, into a prefix in the cache $ORVANE_MINGW_CACHE (default
# ~/.cache/orvane-mingw/), and prints that prefix on standard output (all else goes to standard
# error). The prefix is named by a key made of the source versions that the archive offers, the
# compiler's packages and the recipes; later builds with the same key reuse it.
#
# What is checked: apt verifies every file it fetches against the archive's signed index; the
# .dsc's own signature cannot be checked without Debian's keyring, and some upstream signatures
# (.asc) are missing from the mirror, so a fetch counts when the .dsc and its tarballs came and
# dpkg-source, which checks the tarballs against the .dsc, unpacks them. Where the newest
# revision is missing from the mirror, the one before is taken; the prefix's `versions` file
# says which were built.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${ORVANE_MINGW_CACHE:-$HOME/.cache/orvane-mingw}
recipes=$here/scripts/mingw-recipes.sh
toolchain=$here/cmake/mingw-w64-x86_64.cmake
# In build order: libtiff reads JPEG and WebP through the two before it.
packages=(libjpeg-turbo libpng1.6 giflib libexif libxml2 mpg123 libzip libwebp tiff lcms2 googletest)

say() { echo "mingw libraries: $*" >&2; }
sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u
}
# Source packages come from the machine's own Debian mirror: where apt knows no sources yet,
# its deb entries are repeated as deb-src entries in files of their own.
ensure_source_index() {
  [ -n "$(source_versions "${packages[0]}")" ] && return 0
  local lists=/etc/apt/sources.list.d entries
  if [ ! -f $lists/orvane-deb-src.sources ] && [ ! -f $lists/orvane-deb-src.list ]; then
    entries=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:([^\n]*[ \t])?deb([ \t]|\n|$)/ && /(^|\n)URIs:[^\n]*debian/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' $lists/*.sources 2>/dev/null || true)
    [ -n "$entries" ] && printf '%s\n' "$entries" | sudo_if_needed tee $lists/orvane-deb-src.sources >/dev/null
    entries=$(sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list 2>/dev/null || true)
    [ -n "$entries" ] && printf '%s\n' "$entries" | sudo_if_needed tee $lists/orvane-deb-src.list >/dev/null
    say "deb-src entries for the Debian mirror added in $lists/orvane-deb-src.*"
  fi
  sudo_if_needed apt-get update -qq >&2
  [ -n "$(source_versions "${packages[0]}")" ] || { say "apt finds no Debian source packages"; exit 1; }
}

# Newest first, in Debian's order of versions.
newest_first() {
  local sorted=() v i
  while IFS= read -r v; do
    i=${#sorted[@]}
    sorted+=("$v")
    while [ "$i" -gt 0 ] && dpkg --compare-versions "${sorted[i - 1]}" lt "$v"; do
      sorted[i]=${sorted[i - 1]}
      i=$((i - 1))
    done
    sorted[i]=$v
  done
  printf '%s\n' "${sorted[@]}"
}

ensure_source_index
declare -A offered
key_text=""
for package in "${packages[@]}"; do
  offered[$package]=$(source_versions "$package" | newest_first)
  [ -n "${offered[$package]}" ] || { say "no source package $package in the archive"; exit 1; }
  key_text+="$package ${offered[$package]//$'\n'/ }"$'\n'
done
key_text+=$(dpkg-query -W gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
  mingw-w64-x86-64-dev libz-mingw-w64-dev binutils-mingw-w64-x86-64)$'\n'
key_text+=$(sha256sum "$recipes" "$toolchain" "$0" | cut -d' ' -f1)
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$cache/$key

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building into $prefix (a few minutes, once)"
work=$cache/work-$key
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
export prefix toolchain

# Fetches PACKAGE at the newest offered version that the mirror still has, unpacks it into
# $work/PACKAGE and prints that version.
fetch() {
  local package=$1 version dsc downloads=$cache/sources/$1 log=$work/$1-fetch.log
  mkdir -p "$downloads"
  unpack() {
    rm -rf "${work:?}/$package"
    [ -f "$dsc" ] && dpkg-source --no-check -x "$dsc" "$work/$package" >>"$log" 2>&1
  }
  while IFS= read -r version; do
    dsc=$downloads/${package}_${version#*:}.dsc
    if unpack || { (cd "$downloads" && apt-get source -q --download-only --only-source \
        "$package=$version") >>"$log" 2>&1; unpack; }; then
      echo "$version"
      return 0
    fi
    say "$package $version is not complete in the mirror, trying the one before"
  done <<<"${offered[$package]}"
  say "no offered version of $package could be fetched (see $log)"
  return 1
}

started=$SECONDS
for package in "${packages[@]}"; do
  version=$(fetch "$package")
  log=$work/$package.log
  say "$package $version"
  # A shell of its own, so that the recipe stops at its first failing command.
  if ! bash -euo pipefail -c 'source "$1"; cd "$2"; "$3"' build "$recipes" "$work/$package" \
    "build_${package//[.-]/_}" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "$package failed (log: $log)"
    exit 1
  fi
  echo "$package $version" >>"$prefix/versions"
done
bash -euo pipefail -c 'source "$1"; static_pkg_config_files' build "$recipes"
rm -rf "$work"
touch "$prefix/.complete"
say "done in $((SECONDS - started)) s"
echo "$prefix"
