#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# The sandbox every test runs in (tests/CMakeLists.txt sets HOME and the XDG
# folders of each test to it).
#
#   sandbox.sh setup SANDBOX   makes SANDBOX afresh: an empty, read-only home/
#                              and empty config/, data/, cache/, state/ and
#                              runtime/ folders
#   sandbox.sh check SANDBOX   fails when anything was written to home/: a test
#                              wrote outside its own folders, where it would
#                              have written to the user's home
set -uo pipefail

mode=${1:?usage: sandbox.sh setup|check SANDBOX}
sandbox=${2:?usage: sandbox.sh setup|check SANDBOX}

# Removes only a folder that is a sandbox, never a path given by mistake.
case $sandbox in
  /*/test-sandbox) ;;
  *) echo "sandbox.sh: '$sandbox' is not a test sandbox (an absolute path ending in /test-sandbox)"; exit 2 ;;
esac

case $mode in
  setup)
    # The old sandbox is moved aside before it is removed: a program that a
    # test left running, or a second test run, may still write into it, and
    # that must not make the removal fail.
    if [ -d "$sandbox" ]; then
      old="$sandbox.old.$$"
      mv "$sandbox" "$old" || exit 1
    fi
    for old in "$sandbox".old.*; do
      [ -d "$old" ] || continue
      chmod -R u+w "$old" 2>/dev/null
      rm -rf "$old" 2>/dev/null || echo "note: could not remove all of $old yet"
    done
    mkdir -p "$sandbox"/{home,config,data,cache,state,runtime} || exit 1
    chmod 700 "$sandbox/runtime"
    # Read-only, so that a write there fails at once (for every user but root;
    # the check below catches root's).
    chmod 555 "$sandbox/home"
    echo "sandbox ready: $sandbox"
    ;;
  check)
    if [ ! -d "$sandbox/home" ]; then
      echo "FAIL: $sandbox/home is missing: a test removed it"
      exit 1
    fi
    written=$(cd "$sandbox/home" && find . -mindepth 1 | sed 's|^\./|~/|' | sort)
    if [ -n "$written" ]; then
      echo "FAIL: tests wrote into the home folder instead of their own folders:"
      echo "$written"
      exit 1
    fi
    echo "ok: no test wrote into the home folder"
    # For the record: what went to the sandbox's settings and data folders.
    (cd "$sandbox" && find config data -mindepth 1 -maxdepth 3 | sed 's/^/note: /')
    ;;
  *)
    echo "usage: sandbox.sh setup|check SANDBOX"
    exit 2
    ;;
esac
