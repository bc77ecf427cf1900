#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Checks that every folder of the program includes only the folders below it,
# as docs/DEVELOPING.md lists them under "Which folder may use which":
#
#   base/        nothing of the program
#   items/       base/
#   savefile/    items/ and below
#   backups/     savefile/ and below
#   the item editor's location model (the files itemeditor/CMakeLists.txt
#                gives tallowby_itemeditor_model): savefile/ and below
#   check/       the location model, savefile/ and below
#   savefolder/  backups/, the location model and below
#   cli/         the whole core
#   platform/    base/
#   character/   the core and platform/
#   the item editor's window (the other files of itemeditor/): character/
#                but not its character window (tmdichild.h), the core and
#                platform/
#   app/         all of these
#
# and each folder itself. tools/, the tests, benchmarks and fuzz targets may
# include any folder. The build keeps the same order (cmake/layers.cmake: each
# folder is a library, and an include of a folder it does not link fails to
# compile); this check stays behind it for the headers no source of their own
# folder compiles. Only includes in quotes naming a folder count: the
# headers the build generates (ui_*.h) and system headers name none.
#
#   scripts/layer-check.sh    checks every C++ file of those folders
#
# Prints each include that breaks the rule; exit status 0 when there is none,
# 1 when there are some, 2 for a wrong command line.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2

case ${1:-} in
  -h|--help) sed -n '/^# Checks/,/^set -uo/{/^set -uo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
  ?*) echo "usage: layer-check.sh" >&2; exit 2 ;;
esac

# The names (without extension) of the location model's files: the sources
# between "add_library(tallowby_itemeditor_model" and its closing parenthesis.
mapfile -t model < <(awk '/^add_library\(tallowby_itemeditor_model/ { on = 1; next }
                          on && /\)/ { on = 0 }
                          on { for (i = 1; i <= NF; ++i) { sub(/\.(cpp|h)$/, "", $i); print $i } }' \
                       itemeditor/CMakeLists.txt)
if [ ${#model[@]} -eq 0 ]; then
  echo "itemeditor/CMakeLists.txt gives tallowby_itemeditor_model no files"
  exit 2
fi

# The layer of a file of the program: its folder, or for itemeditor/ the
# model or the window.
layer_of() {
  local file=$1 folder=${1%%/*}
  if [ "$folder" = itemeditor ]; then
    local name=${file##*/}
    name=${name%.*}
    for m in "${model[@]}"; do
      if [ "$m" = "$name" ]; then
        echo model
        return
      fi
    done
    echo window
    return
  fi
  echo "$folder"
}

folders=(base items savefile backups itemeditor check savefolder cli platform character app)
core="base items savefile backups model check savefolder"
# The layers each layer may include, itself among them.
declare -A allowed=(
  [base]="base"
  [items]="items base"
  [savefile]="savefile items base"
  [backups]="backups savefile items base"
  [model]="model savefile items base"
  [check]="check model savefile items base"
  [savefolder]="savefolder backups model savefile items base"
  [cli]="cli $core"
  [platform]="platform base"
  [character]="character platform $core"
  [window]="window character platform $core"
  [app]="app window character platform $core"
)

checked=0
broken=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  from=$(layer_of "$file")
  checked=$((checked + 1))
  while IFS=: read -r line target; do
    # The character window is the one file of character/ the item editor may not use.
    if [ "$from" = window ] && [ "$target" = character/tmdichild.h ]; then
      echo "$file:$line: includes $target, the character window (the item editor uses its owner only)"
      broken=$((broken + 1))
      continue
    fi
    to=$(layer_of "$target")
    case " ${allowed[$from]} " in
      *" $to "*) ;;
      *)
        echo "$file:$line: includes $target, which lies above it or beside it"
        broken=$((broken + 1))
        ;;
    esac
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/[^"]*"' "$file" |
    sed -E 's|^([0-9]+):[^"]*"([^"]*)".*|\1:\2|')
done < <(
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- "${folders[@]/%//}"
  else
    find "${folders[@]}" -type f
  fi | grep -E '\.(cpp|h)$' | sort
)

if [ "$broken" -ne 0 ]; then
  echo "$broken includes of $checked files break the folders' order"
  exit 1
fi
echo "all $checked files of the program include only the folders below them"
