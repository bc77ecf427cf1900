#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Runs test cases of a test program as a user without privileges, for the cases
# that need the file system's permissions to hold: root reads and writes a
# folder whatever its mode, so under root (as CI runs) such a case would only
# skip. Under another user the program runs as it is.
#
#   unprivileged.sh PROGRAM FILTER
#
# Under root the program is copied into a folder of its own that the user
# nobody (uid and gid 65534) can read, since the build tree may lie where only
# root may go, and run there through setpriv with no groups and no
# capabilities, with a home, a temporary folder and a runtime folder of that
# user's own. Passes when the cases of FILTER ran and passed: a case that
# skipped, or a filter that matched nothing, fails.
set -uo pipefail

program=${1:?usage: unprivileged.sh PROGRAM FILTER}
filter=${2:?usage: unprivileged.sh PROGRAM FILTER}

if [ "$(id -u)" -ne 0 ]; then
  output=$("$program" --gtest_filter="$filter" 2>&1)
  status=$?
else
  command -v setpriv >/dev/null || { echo "unprivileged.sh: setpriv (util-linux) is missing"; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  chmod 0755 "$work"
  cp "$program" "$work/program"
  mkdir -p "$work/home" "$work/tmp" "$work/runtime"
  chown 65534:65534 "$work/home" "$work/tmp" "$work/runtime"
  chmod 0700 "$work/runtime"
  output=$(cd "$work" && env HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state" \
    setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all --bounding-set=-all \
    "$work/program" --gtest_filter="$filter" 2>&1)
  status=$?
fi
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "unprivileged.sh: the cases failed (exit $status)"
  exit 1
fi
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "unprivileged.sh: a case skipped"
  exit 1
fi
if ! grep -qE '^\[  PASSED  \] [1-9][0-9]* tests?\.' <<<"$output"; then
  echo "unprivileged.sh: no case of '$filter' ran"
  exit 1
fi
