#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
# Builds the whole tree (program, tests and benchmarks) with AddressSanitizer,
# its LeakSanitizer, and UndefinedBehaviorSanitizer in build-asan/, then runs
# every test. Any report fails the run, also one from a program that a test
# starts: a sanitized process that reports exits with status 86, which no
# test expects; reports are written to build-asan/sanitizer-reports/ (g++'s
# UndefinedBehaviorSanitizer writes to standard error, which CTest keeps in
# its log), and the run fails unless that folder stays empty and the log
# holds no report. Qt itself is not instrumented; it reports no leaks of its
# own here, so no leak is suppressed.
#
#   scripts/sanitize.sh          (CXX=clang++ scripts/sanitize.sh to build with clang)
set -euo pipefail
cd "$(dirname "$0")/.."

cxx="${CXX:-g++}"
scripts/deps.sh
if [[ "$cxx" == *clang* ]]; then
  scripts/deps.sh clang
  scripts/deps.sh "libclang-rt-$("$cxx" -dumpversion | cut -d. -f1)-dev"
fi

build=build-asan
reports="$PWD/$build/sanitizer-reports"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"

# -O1 and line tables only: what the sanitizers need for fast runs and
# readable stack traces, at less than half the compile time of -O2 -g, which
# matters on a small CI machine. Assertions stay on.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null

rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:exitcode=86:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=86:log_path=$reports/ubsan"

# The build runs the test programs too, to list their cases for CTest.
cmake --build "$build" -j "$(nproc)"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=$?

markers='runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: UndefinedBehaviorSanitizer'
if [ -n "$(ls -A "$reports")" ] || grep -Eq "$markers" "$build/Testing/Temporary/LastTest.log"; then
  echo "Sanitizer reports:" >&2
  for report in "$reports"/*; do
    [ -e "$report" ] || continue
    echo "== $report" >&2
    cat "$report" >&2
  done
  grep -En "$markers" "$build/Testing/Temporary/LastTest.log" >&2 || true
  exit 1
fi
[ "$status" -eq 0 ] && echo "All tests passed under the sanitizers, no reports."
exit "$status"
