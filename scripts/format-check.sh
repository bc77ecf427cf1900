#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Checks that the C++ sources are laid out as .clang-format says, with
# clang-format 14 (other versions lay out some lines differently):
#
#   scripts/format-check.sh            checks every .cpp and .h file git tracks
#                                      (or, outside a git checkout, every one of
#                                      the source tree)
#   scripts/format-check.sh FILE...    checks the files named
#   scripts/format-check.sh --apply [FILE...]
#                                      formats those files in place instead
#
# Prints how each file that is not laid out so would change (a unified diff);
# exit status 0 when every file is laid out so (or, with --apply, was
# formatted), 1 when some are not, 2 for a wrong command line or a missing
# clang-format. CLANG_FORMAT names another clang-format program.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: format-check.sh [--apply] [FILE...]" >&2; exit 2; }

apply=0
case ${1:-} in
  -h|--help) sed -n '/^# Checks/,/^set -uo/{/^set -uo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
  --apply) apply=1; shift ;;
  --) shift ;;
  -*) usage ;;
esac

# clang-format 14, installed when it is missing.
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null 2>&1 && [ -z "${CLANG_FORMAT:-}" ]; then
  "$root/scripts/deps.sh" clang-format >&2 || exit 2
fi
if ! command -v "$format" >/dev/null 2>&1; then
  echo "format-check: $format not found (Debian's package clang-format-14)" >&2
  exit 2
fi
version=$("$format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ] && [ -z "${CLANG_FORMAT:-}" ]; then
  echo "format-check: $format is version ${version:-unknown}, the layout is that of version 14" >&2
  exit 2
fi

cd "$root" || exit 2
files=()
if [ $# -gt 0 ]; then
  for file in "$@"; do
    [ -f "$file" ] || { echo "format-check: no file $file" >&2; exit 2; }
    files+=("$file")
  done
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | while IFS= read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
                       -print | sed 's|^\./||' | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "format-check: no C++ files"; exit 0; }
jobs=$(nproc 2>/dev/null || echo 4)

if [ "$apply" -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$jobs" "$format" --style=file -i || exit 1
  echo "formatted ${#files[@]} files"
  exit 0
fi

# One diff per file, written side by side into a folder of our own and shown
# in the order of the list.
out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT
export format out
for ((i = 0; i < ${#files[@]}; i++)); do printf '%d\0%s\0' "$((i + 1))" "${files[$i]}"; done |
  xargs -0 -n 2 -P "$jobs" bash -c '
    number=$1 file=$2
    if "$format" --style=file "$file" >"$out/$number.formatted" 2>"$out/$number.error"; then
      diff -u --label "$file" --label "$file (formatted)" "$file" "$out/$number.formatted" >"$out/$number.diff"
    else
      echo "$file: clang-format failed: $(cat "$out/$number.error")" >"$out/$number.diff"
    fi
    rm -f "$out/$number.formatted" "$out/$number.error"' _

unformatted=0
for ((i = 1; i <= ${#files[@]}; i++)); do
  if [ -s "$out/$i.diff" ]; then
    cat "$out/$i.diff"
    unformatted=$((unformatted + 1))
  fi
done
if [ "$unformatted" -ne 0 ]; then
  echo "$unformatted of ${#files[@]} C++ files are not laid out as .clang-format says;" \
    "scripts/format-check.sh --apply FILE... lays them out so"
  exit 1
fi
echo "all ${#files[@]} C++ files are laid out as .clang-format says"
