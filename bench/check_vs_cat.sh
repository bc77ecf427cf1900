#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
# Times `tallowby-cli check` over a few thousand generated save files against
# `cat` reading the same files, and prints how many times slower check is.
# The goal is a ratio of at most 2.
#
# Usage: bench/check_vs_cat.sh [BIN_DIR] [COUNT] [RUNS]
#   BIN_DIR  the build tree's bin/ folder (default: build/bin beside this script's folder)
#   COUNT    number of save files (default 3000)
#   RUNS     timed runs of each command (default 11); the median and the best are compared
set -euo pipefail

source "$(dirname "$0")/vs_cat_common.sh"
make_saves check-vs-cat

# Every generated file must come back unchanged, or the timing means nothing.
if ! "$cli" check "${files[@]}" > check.txt; then
  grep -v ': ok$' check.txt | head -5 >&2
  echo "check did not pass every generated file" >&2
  exit 1
fi

# Warm the page cache so both commands read from memory.
cat "${files[@]}" > /dev/null

if command -v hyperfine > /dev/null; then
  hyperfine --shell=bash --warmup 3 --runs "$runs" --export-csv times.csv \
    "\"$cli\" check save*.d2s > /dev/null" "cat save*.d2s > /dev/null" > /dev/null
  # CSV columns: command, mean, stddev, median, user, system, min, max (seconds)
  check_median=$(awk -F, 'NR == 2 { print $4 * 1e9 }' times.csv)
  check_best=$(awk -F, 'NR == 2 { print $7 * 1e9 }' times.csv)
  cat_median=$(awk -F, 'NR == 3 { print $4 * 1e9 }' times.csv)
  cat_best=$(awk -F, 'NR == 3 { print $7 * 1e9 }' times.csv)
  timer=hyperfine
else
  # Interleave the two so that a noisy moment hurts both alike.
  time_runs "$cli" check "${files[@]}" > /dev/null
  time_runs cat "${files[@]}" > /dev/null
  read -r check_median check_best < <(time_runs "$cli" check "${files[@]}")
  read -r cat_median cat_best < <(time_runs cat "${files[@]}")
  timer="bash loop, $runs runs"
fi

awk -v cm="$check_median" -v cb="$check_best" -v km="$cat_median" -v kb="$cat_best" -v timer="$timer" 'BEGIN {
  printf "timer: %s\n", timer
  printf "tallowby-cli check: median %.2f ms, best %.2f ms\n", cm / 1e6, cb / 1e6
  printf "cat:                median %.2f ms, best %.2f ms\n", km / 1e6, kb / 1e6
  printf "ratio check/cat:    median %.2f, best %.2f (goal: at most 2)\n", cm / km, cb / kb
}'
