#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $ORVANE_FUZZ_BUILD_DIR) and runs each for SECONDS (default 60), after
# replaying the inputs that once failed (fuzz/regressions/TARGET/). Exits non-zero on any
# finding; what failed is kept in build-fuzz/fuzz-findings/TARGET/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=${ORVANE_FUZZ_BUILD_DIR:-$here/build-fuzz}

bash "$here/scripts/configure.sh" "$build" -DORVANE_FUZZ=ON -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for list in "$build"/fuzz-seeds/*.txt; do targets+=("$(basename "$list" .txt)"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# SECONDS 0: every kept and seed input is run once, no new ones are made (same result every time).
limit=(-max_total_time="$seconds")
[ "$seconds" = 0 ] && limit=(-runs=0)
failed=()
summary=()
for target in "${targets[@]}"; do
  program="$build/bin/$target"
  corpus="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  seeds=()
  while IFS= read -r folder; do
    [ -n "$folder" ] && [ -d "$folder" ] && seeds+=("$folder")
  done < "$build/fuzz-seeds/$target.txt"

  regressions="$here/fuzz/regressions/$target"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$program" "$regressions"/* > "$log.regressions" 2>&1; then
      echo "$target: a kept regression input fails again (see $log.regressions)"
      failed+=("$target")
      continue
    fi
  fi

  status=0
  "$program" "${limit[@]}" -timeout=30 -max_len=131072 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" > "$log" 2>&1 ||
    status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if [ "$status" -ne 0 ]; then
    summary+=("$target: FINDING after $runs runs (see $log, $findings)")
    failed+=("$target")
  else
    summary+=("$target: $runs runs, no finding")
  fi
  echo "${summary[-1]}"
done

echo "--- fuzzing, ${seconds} s a target (0: kept and seed inputs once)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}"
  exit 1
fi
