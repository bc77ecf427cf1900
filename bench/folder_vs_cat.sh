#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
# Times `tallowby-cli list` and `tallowby-cli find` over a folder of a few
# thousand generated saves against `cat` reading the same files, and prints
# how many times slower each is. The goals: list at most 2, find at most 3.
#
# Usage: bench/folder_vs_cat.sh [BIN_DIR] [COUNT] [RUNS]
#   BIN_DIR  the build tree's bin/ folder (default: build/bin beside this script's folder)
#   COUNT    number of save files (default 3000)
#   RUNS     timed runs of each command (default 11); the medians and the best are compared
set -euo pipefail

source "$(dirname "$0")/vs_cat_common.sh"
make_saves folder-vs-cat
# The search must find something, or it would time a search that skips work.
found=$("$cli" find ring . | wc -l)
echo "find ring: $found items"
[ "$found" -gt 0 ] || { echo "find found nothing in the generated saves" >&2; exit 1; }
cat "${files[@]}" > /dev/null

time_runs "$cli" list . > /dev/null
read -r list_median list_best < <(time_runs "$cli" list .)
read -r find_median find_best < <(time_runs "$cli" find "ring" .)
read -r cat_median cat_best < <(time_runs cat "${files[@]}")

awk -v lm="$list_median" -v lb="$list_best" -v fm="$find_median" -v fb="$find_best" \
    -v km="$cat_median" -v kb="$cat_best" -v runs="$runs" 'BEGIN {
  printf "timer: bash loop, %d runs\n", runs
  printf "tallowby-cli list:  median %.2f ms, best %.2f ms\n", lm / 1e6, lb / 1e6
  printf "tallowby-cli find:  median %.2f ms, best %.2f ms\n", fm / 1e6, fb / 1e6
  printf "cat:                median %.2f ms, best %.2f ms\n", km / 1e6, kb / 1e6
  printf "ratio list/cat:     median %.2f, best %.2f (goal: at most 2)\n", lm / km, lb / kb
  printf "ratio find/cat:     median %.2f, best %.2f (goal: at most 3)\n", fm / km, fb / kb
}'
