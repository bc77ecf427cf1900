#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Checks that every source file starts with the licence and copyright lines:
#
#   // SPDX-License-Identifier: GPL-3.0-or-later
#   // Copyright the Tallowby authors
#
# in the comment syntax of the file: // for C++ (.cpp, .h), # for CMake
# (CMakeLists.txt, .cmake), shell scripts and Python, <!-- --> for Qt Designer
# forms (.ui). A script's #! line and a form's <?xml ...?> declaration may come
# first.
#
#   scripts/spdx-check.sh            checks every file git tracks (or, outside a
#                                    git checkout, every file of the source tree)
#   scripts/spdx-check.sh FILE...    checks the files named
#
# Prints each file without the lines; exit status 0 when every file has them,
# 1 when some lack them, 2 for a wrong command line.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
spdx='SPDX-License-Identifier: GPL-3.0-or-later'
copyright='Copyright the Tallowby authors'

case ${1:-} in
  -h|--help) sed -n '/^# Checks/,/^set -uo/{/^set -uo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
  -*) echo "usage: spdx-check.sh [FILE...]" >&2; exit 2 ;;
esac

# The comment syntax of a source file: cpp, hash or xml; nothing for a file
# that is no source file.
syntax_of() {
  local file=$1
  case ${file##*/} in
    *.cpp|*.h) echo cpp; return ;;
    CMakeLists.txt|*.cmake|*.sh|*.py) echo hash; return ;;
    *.ui) echo xml; return ;;
  esac
  # Scripts without an extension (./run, ./test, .ci/run): a #! first line.
  if [ -f "$file" ] && head -c 2 "$file" 2>/dev/null | grep -q '^#!'; then echo hash; fi
}

# Whether the file's first lines (after a #! line or an XML declaration) are
# the two lines in its syntax.
has_lines() {
  local file=$1 syntax=$2
  local -a head
  mapfile -t head < <(head -n 4 "$file" | tr -d '\r')
  local i=0
  case $syntax in
    hash) [[ ${head[0]:-} == '#!'* ]] && i=1 ;;
    xml) [[ ${head[0]:-} == '<?xml'* ]] && i=1 ;;
  esac
  local first=${head[$i]:-} second=${head[$((i + 1))]:-}
  case $syntax in
    cpp) [ "$first" = "// $spdx" ] && [ "$second" = "// $copyright" ] ;;
    hash) [ "$first" = "# $spdx" ] && [ "$second" = "# $copyright" ] ;;
    xml) [ "$first" = "<!-- $spdx -->" ] && [ "$second" = "<!-- $copyright -->" ] ;;
  esac
}

files=()
if [ $# -gt 0 ]; then
  files=("$@")
elif git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  cd "$root" || exit 2
  mapfile -t files < <(git ls-files)
else
  cd "$root" || exit 2
  mapfile -t files < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||' | sort)
fi

checked=0
missing=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  syntax=$(syntax_of "$file")
  [ -n "$syntax" ] || continue
  checked=$((checked + 1))
  if ! has_lines "$file" "$syntax"; then
    echo "$file: no SPDX-License-Identifier and copyright lines at the start"
    missing=$((missing + 1))
  fi
done

if [ "$missing" -ne 0 ]; then
  echo "$missing of $checked source files lack the licence lines"
  exit 1
fi
echo "all $checked source files carry the licence lines"
