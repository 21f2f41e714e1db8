#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks and the demo need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev nlohmann-json3-dev
  libx11-dev libxss-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libjpeg62-turbo-dev libgif-dev libpng-dev libexif-dev libwebp-dev libtiff-dev
  libheif-dev libde265-dev libavif-dev libjxl-dev liblcms2-dev
  libheif-examples libavif-bin libjxl-tools
  qt6-image-formats-plugins
  xvfb xauth x11-utils x11-xserver-utils x11-apps xdotool imagemagick
  fonts-liberation fonts-dejavu-core
  python3 hyperfine time libvips-tools
  ccache
  qt6-multimedia-dev libmpg123-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  gstreamer1.0-pulseaudio pulseaudio pulseaudio-utils sox libsox-fmt-mp3 lame mpg123
  qt6-webengine-dev qt6-webengine-dev-tools qt6-positioning-dev qt6-webchannel-dev
  libxml2-dev libxml2-utils
  clang libclang-rt-14-dev llvm
  xscreensaver xscreensaver-data ffmpeg passwd util-linux
  # The Windows x64 cross-build, its libraries built from Debian's sources, its tests under wine
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  nasm autoconf automake autopoint libtool libltdl-dev dpkg-dev wine wine64
)

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  sudo_if_needed apt-get update -qq
  sudo_if_needed apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
