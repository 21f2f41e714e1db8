#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $ORVANE_ASAN_BUILD_DIR) and runs the test suite with leak detection. Exits non-zero when a
# test fails or a sanitizer reports.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVANE_ASAN_BUILD_DIR:-$here/build-asan}

# Test programs (labelled by their folder) that cannot run under the sanitizers, each with the
# reason. Add a line "folder   # reason" to the list.
excluded=(
  harvest  # every test drives the browser engine, whose prebuilt code trips the sanitizer itself
  news     # the ticker and panel tests drive the browser engine too; what they decide (feeds,
           # ticker lines and steps, news keys, panel placement, the download) is in news_logic
  music    # plays through GStreamer and the sound server's client library, which leak on
           # their own, and loads the decoder module by bare name, which the sanitizer's dlopen
           # hides from the loader; the music's decisions run here (music_decisions)
)

# -O1 and line tables only: a sanitizer build that compiles fast and still names every line.
bash "$here/scripts/configure.sh" "$build" -DORVANE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exclude=()
if [ ${#excluded[@]} -gt 0 ]; then
  exclude=(-LE "^($(IFS='|'; echo "${excluded[*]}"))\$")
fi
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 900 "${exclude[@]}"
