#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the normal suite first, then the same
# suite built with the sanitizers, then a brief run of every fuzz target, then the Windows
# build's suites under wine. Each stage runs even when an earlier one failed; exits non-zero
# when any failed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh" || exit 1
failed=()
stage() {
  local name=$1
  shift
  local started=$SECONDS
  echo "=== $name"
  if "$@"; then
    echo "=== $name: passed ($((SECONDS - started)) s)"
  else
    echo "=== $name: FAILED ($((SECONDS - started)) s)"
    failed+=("$name")
  fi
}
normal_suite() {
  bash "$here/scripts/build.sh" &&
    (cd "${ORVANE_BUILD_DIR:-$here/build}" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
}
stage "tests" normal_suite
stage "tests under sanitizers" bash "$here/scripts/test-sanitized.sh"
# Every fuzz target over its kept and seed inputs, then fuzzed for ORVANE_FUZZ_SECONDS each
# (default 10; 0 replays the inputs only, the same result every time).
stage "fuzzing" bash "$here/scripts/fuzz.sh" "${ORVANE_FUZZ_SECONDS:-10}"
# The Windows x64 build and its suites under wine (libraries cross-built once, then cached).
stage "tests for Windows under wine" bash "$here/scripts/test-windows.sh"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
