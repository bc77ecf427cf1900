# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
# What the scripts that time tallowby-cli against `cat` share; sourced, not
# run. Reads their arguments [BIN_DIR] [COUNT] [RUNS] and sets `bin`, `count`,
# `runs`, `cli` and `maker`; `make_saves NAME` makes `count` generated saves in
# a temporary folder (removed on exit), changes into it and sets `files`;
# `time_runs COMMAND...` runs a command `runs` times and prints the median and
# the best time in nanoseconds.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=$(cd "${1:-$here/../build/bin}" && pwd)
count=${2:-3000}
runs=${3:-11}
cli=$bin/tallowby-cli
maker=$bin/tallowby_make_saves
for tool in "$cli" "$maker"; do
  [ -x "$tool" ] || { echo "missing $tool: build the project first" >&2; exit 2; }
done

make_saves() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/tallowby-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/saves"
  "$maker" "$work/saves" "$count"
  cd "$work/saves"
  files=(save*.d2s)
  echo "files: ${#files[@]}, $(du -sk . | cut -f1) KiB"
}

# A command that fails still counts: the scripts check the results beforehand.
time_runs() {
  local samples=() start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" > /dev/null || true
    end=$(date +%s%N)
    samples+=($((end - start)))
  done
  printf '%s\n' "${samples[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)], t[1] }'
}
