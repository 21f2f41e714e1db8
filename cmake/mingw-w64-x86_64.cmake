# Cross-builds for Windows x64 with Debian's mingw-w64 GCC.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DORVANE_MINGW_PREFIX=DIR ...
# DIR holds the libraries cross-built by scripts/mingw-libraries.sh; zlib comes from the
# compiler's own sysroot (Debian's libz-mingw-w64-dev).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(orvane_triple x86_64-w64-mingw32)

# The posix thread flavour: the win32 one has no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${orvane_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${orvane_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${orvane_triple}-windres)
set(CMAKE_AR ${orvane_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${orvane_triple}-ranlib CACHE FILEPATH "")

# The prefix reaches the test projects of try_compile too.
set(ORVANE_MINGW_PREFIX "" CACHE PATH "Cross-built libraries for Windows x64")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANE_MINGW_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${orvane_triple} ${ORVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config answers from the prefix and the sysroot, never from the build machine's libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${ORVANE_MINGW_PREFIX}/lib/pkgconfig:/usr/${orvane_triple}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# A program must start on a bare Windows: libgcc, the C++ runtime, winpthread and every library
# go inside it, so that it imports only DLLs that Windows itself ships. The sysroot has zlib as
# a DLL too; take its static form.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
set(ZLIB_USE_STATIC_LIBS ON)

# Test programs run under wine (64-bit loader only: no 32-bit wine is needed).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
