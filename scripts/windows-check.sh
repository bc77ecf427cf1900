#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Builds tallowby-cli and the model's tests for 64-bit Windows with MinGW-w64
# in build-windows/ (installing what is missing), runs every test under Wine in
# a Wine prefix of that folder's own, then sends generated saves, whole and
# damaged, through tallowby-cli.exe check and resave in a folder named
# "Frère/日本". Needs no display. Exits non-zero on the first failure.
#
#   scripts/windows-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh g++-mingw-w64-x86-64-posix wine wine64 googletest

build=build-windows
root="$PWD"
mkdir -p "$build"

# Console programs only: no display, no prompts for Wine's Mono or Gecko, no
# debug chatter. UTF-8 text on the Unix side, so Wine hands the programs the
# non-ASCII arguments intact.
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8
export WINEPREFIX="$root/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "windows-check: wineboot did not create $WINEPREFIX" >&2; exit 1; }
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLOWBY_BUILD_UI=OFF -DTALLOWBY_BUILD_BENCH=OFF -DTALLOWBY_WERROR=ON -DTALLOWBY_WINEPREFIX="$WINEPREFIX" >/dev/null
cmake --build "$build"
# Wine now and then fails to start one of many programs started at once (it
# exits at once, printing nothing); a test that fails runs once more, so only
# a test that fails twice fails the check.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2

# The round trip.
bin="$root/$build/bin"
messages="$root/$build/roundtrip-messages.txt"
: >"$messages"
# The tool's messages (the warnings of damaged or unusual saves) go to a file,
# shown when something fails.
cli() { wine "$bin/tallowby-cli.exe" "$@" 2>>"$messages"; }
fail() {
  echo "windows-check: $*" >&2
  tail -n 20 "$messages" >&2
  exit 1
}

work="$build/roundtrip"
rm -rf "$work"
mkdir -p "$work"
wine "$bin/make-sample-saves.exe" "$work/seeds"
folder="$work/Frère/日本"
mkdir -p "$folder/copies"
cp "$work/seeds/savedocument/"* "$folder/"
cp "$bin/newbie.d2s" "$folder/Nouveau né.d2s"
cd "$folder"
mapfile -t files < <(find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)

rc=0
cli check "${files[@]}" >"../../check.txt" || rc=$?
[ "$rc" -le 1 ] || fail "check could not read a generated save (exit $rc)"
[ "$(wc -l <../../check.txt)" -eq "${#files[@]}" ] || fail "check printed $(wc -l <../../check.txt) lines for ${#files[@]} files"
for must in "Nouveau né.d2s" empty-character full-character; do
  grep -qxF "$must: ok" ../../check.txt || fail "$must does not write back as it was read"
done
rc=0
cli lint "${files[@]}" >"../../lint.txt" || rc=$?
[ "$rc" -le 1 ] || fail "lint could not read a generated save (exit $rc)"
# The same lines as the tool built for this machine prints, where there is one.
if [ -x "$root/build/bin/tallowby-cli" ]; then
  for command in check lint; do
    "$root/build/bin/tallowby-cli" "$command" "${files[@]}" >"../../$command-host.txt" || true
    cmp -s "../../$command.txt" "../../$command-host.txt" ||
      fail "$command prints other lines than $root/build/bin/tallowby-cli"
  done
fi

saved=0
while IFS= read -r line; do
  name="${line%: ok}"
  [ "$name" != "$line" ] || continue
  copy="copies/$name"
  cli resave "$name" "$copy" || fail "resave $name $copy failed"
  cmp -s "$name" "$copy" || fail "resave $name wrote other bytes"
  # Saving onto the existing file replaces it.
  cli resave "$copy" || fail "resave $copy onto itself failed"
  cmp -s "$name" "$copy" || fail "resave $copy onto itself wrote other bytes"
  cli info --json "$copy" >/dev/null || fail "info --json $copy failed"
  saved=$((saved + 1))
done <../../check.txt
# A read-only file (Wine shows a file without write permission as one) is
# refused and stays as it was.
cp "Nouveau né.d2s" "copies/lecture seule.d2s"
chmod a-w "copies/lecture seule.d2s"
rc=0
cli resave full-character "copies/lecture seule.d2s" || rc=$?
[ "$rc" -eq 1 ] || fail "resave onto a read-only file gave exit $rc, not 1"
cmp -s "Nouveau né.d2s" "copies/lecture seule.d2s" || fail "resave changed a read-only file"
chmod u+w "copies/lecture seule.d2s"
leftovers="$(find copies -name '*.tmp' | wc -l)"
[ "$leftovers" -eq 0 ] || fail "saving left $leftovers temporary files behind"
cli check copies/* >../../check-copies.txt || fail "a re-saved copy does not write back as it was read"

cd "$root"

# A save onto a full disk fails and leaves the old file as it was. The disk is
# a small tmpfs of our own, which needs root (or CAP_SYS_ADMIN); elsewhere this
# part is skipped and says so.
full="$root/$build/fulldisk"
mkdir -p "$full"
if mount -t tmpfs -o size=64k,mode=0755 tallowby-windows-check "$full" 2>/dev/null; then
  trap 'umount -l "$full" 2>/dev/null || true' EXIT
  cp "$bin/newbie.d2s" "$full/Frère.d2s"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  dd if=/dev/zero bs=1 count=4096 2>/dev/null >>"$full/filler" || true
  rc=0
  cli resave "$folder/full-character" "$full/Frère.d2s" || rc=$?
  [ "$rc" -eq 1 ] || fail "resave onto a full disk gave exit $rc, not 1"
  grep -q "Error saving the character" "$messages" || fail "resave onto a full disk showed no error"
  cmp -s "$bin/newbie.d2s" "$full/Frère.d2s" || fail "a failed save onto a full disk changed the old file"
  [ "$(find "$full" -name '*.tmp' | wc -l)" -eq 0 ] || fail "a failed save onto a full disk left a temporary file"
  umount -l "$full"
  trap - EXIT
  fulldisk="a save onto a full disk failed and left the old file whole"
else
  fulldisk="no full-disk check (mounting a tmpfs needs root or CAP_SYS_ADMIN)"
fi

echo "windows-check: every test passed under Wine; $saved of ${#files[@]} generated saves re-saved byte for byte" \
  "in $folder; $fulldisk"
