#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
# Builds the fuzz targets of fuzz/ with clang in build-fuzz/, writes their seed
# corpora from our own code, and runs every target for SECONDS (default 60),
# side by side.
# Prints how many inputs each target ran; exits non-zero when a target found a
# crash, a sanitizer report, a broken property or an input slower than 10 s.
# Crashing inputs are kept in build-fuzz/artifacts/, each target's output in
# build-fuzz/logs/.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

# clang, and the sanitizer and libFuzzer runtimes of the clang installed.
scripts/deps.sh clang
clang_major="$(clang++ -dumpversion | cut -d. -f1)"
scripts/deps.sh "libclang-rt-${clang_major}-dev"

jobs="$(nproc)"
build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

rm -rf "$build/seeds" "$build/logs"
mkdir -p "$build/logs" "$build/artifacts"
"$build/make_fuzz_seeds" "$build/seeds"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# target, longest input, extra options
targets=(
  "savedocument 16384"
  "itemfile 8192"
  "clipboardpayload 256"
  "clipboardlist 2048"
  "winereg 8192 -dict=fuzz/winereg.dict"
  "diskload 16384"
  "itemdisk 8192"
)

run_target() {
  local name="$1" max_len="$2"
  shift 2
  mkdir -p "$build/corpus/$name"
  local rc=0
  "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$@" \
    "$build/corpus/$name" "$build/seeds/$name" >"$build/logs/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$build/logs/$name.rc"
}

# The targets run side by side, as many at a time as there are processors.
for entry in "${targets[@]}"; do
  # shellcheck disable=SC2086
  set -- $entry
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$@" &
done
wait

failed=0
for entry in "${targets[@]}"; do
  name="${entry%% *}"
  rc="$(cat "$build/logs/$name.rc")"
  done_line="$(grep -E '^Done [0-9]+ runs' "$build/logs/$name.log" | tail -n 1 || true)"
  if [ "$rc" -eq 0 ] && [ -n "$done_line" ]; then
    echo "fuzz_$name: $done_line"
  else
    failed=1
    echo "fuzz_$name: FAILED (exit $rc), output in $build/logs/$name.log"
    tail -n 40 "$build/logs/$name.log"
  fi
done
exit "$failed"
