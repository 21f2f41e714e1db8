# How each library is cross-built for Windows x64: static only, without the parts the project
# does not use. Sourced by scripts/mingw-libraries.sh, which runs build_PACKAGE (dots and dashes
# of the package name made underscores) in the unpacked source with $prefix, $toolchain set.
host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib \
  STRIP=$host-strip RC=$host-windres WINDRES=$host-windres
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" CFLAGS="-O2"
# zlib comes from the compiler's sysroot (Debian's mingw build).
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig PKG_CONFIG_PATH=
jobs=$(nproc)

# Debian's patches touch the autotools inputs, so the scripts are made anew, as Debian does.
autotools_build() {
  autoreconf -fi
  ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static "$@"
  make -j"$jobs"
  make install
}

cmake_build() {
  cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DORVANE_MINGW_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build build-mingw -j"$jobs"
  cmake --install build-mingw
}

build_libjpeg_turbo() {
  # The SIMD code is most of its speed; nasm assembles it.
  cmake_build -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON \
    -DCMAKE_ASM_NASM_COMPILER=nasm
}

build_libpng1_6() {
  cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
}

build_giflib() {
  # Upstream has a plain Makefile whose shared-library rules are for ELF: the archive alone.
  make -j"$jobs" libgif.a CC="$CC" AR="$AR" OFLAGS=-O2
  install -D -m 644 gif_lib.h "$prefix/include/gif_lib.h"
  install -D -m 644 libgif.a "$prefix/lib/libgif.a"
}

build_libexif() {
  autotools_build --disable-nls --disable-docs
}

build_libxml2() {
  # No iconv exists for mingw in Debian: declared encodings beyond UTF-8, UTF-16, ASCII and
  # ISO-8859-x need a handler registered by the program.
  autotools_build --without-python --without-iconv --without-icu --without-lzma --without-zlib \
    --without-http --without-ftp
}

build_mpg123() {
  # The output library with its Windows (waveOut) output built in, no loadable modules.
  autotools_build --with-cpu=x86-64 --disable-modules --with-audio=win32 \
    --with-default-audio=win32
  # That output calls winmm, which the output library's pkg-config file leaves out.
  sed -i 's/^Libs:.*/& -lwinmm/' "$prefix/lib/pkgconfig/libout123.pc"
}

build_libzip() {
  # Checksums and encryption through the system's own crypto library (bcrypt).
  cmake_build -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}

build_libwebp() {
  cmake_build -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
}

build_tiff() {
  # Compressions as in common files: JPEG, deflate (zlib), WebP and the built-in ones.
  cmake_build -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
    -Djbig=OFF -Dlzma=OFF -Dzstd=OFF -Dlibdeflate=OFF -Dlerc=OFF -Djpeg12=OFF \
    -Djpeg=ON -Dzlib=ON -Dwebp=ON
}

build_lcms2() {
  # The colour engine alone: its tools and their JPEG and TIFF readers are not ours.
  autotools_build --without-jpeg --without-tiff --without-zlib --disable-dependency-tracking
  rm -f "$prefix"/bin/*.exe
}

build_googletest() {
  # Windows' own locks inside, as in the programs that include its headers.
  cmake_build -Dgtest_disable_pthreads=ON
}

# Static libraries need the libraries they use on the link line: pkg-config's private lists go
# into the public ones, so that a plain query gives everything.
static_pkg_config_files() {
  local pc
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    awk '/^Libs.private:/ { private_libs = substr($0, 14); next }
         /^Requires.private:/ { private_requires = substr($0, 18); next }
         { lines[++n] = $0 }
         END { for (i = 1; i <= n; i++) {
                 line = lines[i]
                 if (line ~ /^Libs:/) line = line " " private_libs
                 if (line ~ /^Requires:/) { line = line (private_requires == "" ? "" : " " private_requires); had_requires = 1 }
                 print line }
               if (!had_requires && private_requires != "") print "Requires:" private_requires }' \
      "$pc" >"$pc.static" && mv "$pc.static" "$pc"
  done
  find "$prefix/lib" -name '*.la' -delete
}
