#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Runs clang-tidy 14 with the checks of .clang-tidy (bugprone-*,
# performance-*, clang-analyzer-*) over the tree's own C++ sources, with the
# compile commands of the build in build/ (configured and built first where
# needed, since the windows' sources include the headers the build generates
# from the forms):
#
#   scripts/tidy.sh [-j JOBS] [FILE...]
#
# Without FILEs every source file of the build's compile_commands.json that
# belongs to the tree is checked; the tree's headers are checked through the
# files that include them. Generated files (the build's moc and form
# headers), Qt, GoogleTest and the standard library are not. JOBS defaults
# to the number of processors; TIDY_BUILD names another build folder.
#
# Prints each finding once; exit status 0 when there are none, 1 when there
# are some, 2 for a wrong command line or a missing clang-tidy.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: tidy.sh [-j JOBS] [FILE...]" >&2; exit 2; }

jobs=$(nproc 2>/dev/null || echo 4)
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) sed -n '/^# Runs/,/^set -uo/{/^set -uo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    -j) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage

cd "$root" || exit 2
tidy=${CLANG_TIDY:-clang-tidy-14}
if ! command -v "$tidy" >/dev/null 2>&1 && [ -z "${CLANG_TIDY:-}" ]; then
  scripts/deps.sh clang-tidy-14 >&2 || exit 2
fi
command -v "$tidy" >/dev/null 2>&1 || { echo "tidy: $tidy not found (Debian's package clang-tidy-14)" >&2; exit 2; }

build=${TIDY_BUILD:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  scripts/deps.sh >&2 || exit 2
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWBY_WERROR=ON >/dev/null || exit 2
fi
# The generated headers and the tools the build runs must exist for the
# sources to compile.
cmake --build "$build" -j "$jobs" >/dev/null || { echo "tidy: the build in $build fails" >&2; exit 2; }

# The tree's own sources: those of the compile commands outside the build folders.
if [ $# -gt 0 ]; then
  files=()
  for file in "$@"; do
    [ -f "$file" ] || { echo "tidy: no file $file" >&2; exit 2; }
    files+=("$(cd "$(dirname "$file")" && pwd)/$(basename "$file")")
  done
else
  mapfile -t files < <(python3 - "$build/compile_commands.json" "$root" <<'EOF'
import json, os, sys
root = os.path.realpath(sys.argv[2])
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    inside = os.path.relpath(path, root)
    if inside.startswith("..") or inside.split(os.sep)[0].startswith("build"):
        continue
    if path not in seen:
        seen.add(path)
        print(path)
EOF
  )
fi
[ ${#files[@]} -gt 0 ] || { echo "tidy: no sources in $build/compile_commands.json" >&2; exit 2; }

out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT
export tidy build out root
for ((i = 0; i < ${#files[@]}; i++)); do printf '%d\0%s\0' "$((i + 1))" "${files[$i]}"; done |
  xargs -0 -n 2 -P "$jobs" bash -c '
    "$tidy" -p "$build" --quiet --header-filter="^$root/" "$2" >"$out/$1.log" 2>"$out/$1.err" ||
      echo failed >"$out/$1.failed"' _

# A finding of a header shows in every file that includes it: each is printed
# once, with the notes and source lines that follow it.
status=0
for ((i = 1; i <= ${#files[@]}; i++)); do
  if [ -e "$out/$i.failed" ]; then
    echo "tidy: clang-tidy could not check ${files[$((i - 1))]}:" >&2
    grep -v 'warnings\? generated\.$' "$out/$i.err" >&2
    status=1
  fi
done
for ((i = 1; i <= ${#files[@]}; i++)); do
  cat "$out/$i.log"
done | awk -v root="$root/" '
  BEGIN { keep = 1 }
  /^\/.*:[0-9]+:[0-9]+: (warning|error): / {
    # What the build generated (the headers of the forms) is no source of ours.
    generated = index($0, root "build") == 1
    keep = !generated && !($0 in seen); seen[$0] = 1; if (keep) findings++
  }
  keep { line = $0; if (index(line, root) == 1) line = substr(line, length(root) + 1); print line }
  END { if (findings) { print findings " findings of clang-tidy"; exit 1 } }' || status=1
[ "$status" -eq 0 ] && echo "clang-tidy: no findings in ${#files[@]} source files"
exit "$status"
