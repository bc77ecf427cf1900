#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
# Checks what Tallowby installs.
#
#   check_install.sh tree BUILD_DIR VERSION
#     runs `cmake --install BUILD_DIR` into a fresh folder and checks the tree:
#     exactly the expected files, working programs, the template character, the
#     icons of the program and of its file types at their sizes, a desktop
#     entry that desktop-file-validate accepts and that names Tallowby as the
#     handler of its types, MIME types that update-mime-database compiles into
#     a database that recognises a save by its name and by its first bytes and
#     names the file icons, an AppStream entry that appstreamcli accepts, and
#     manual pages that man reads without a warning. Then installs for a user
#     under a fake HOME as docs/USER.md tells and asks xdg-mime for the default
#     handler.
#
#   check_install.sh deb BUILD_DIR VERSION
#     builds the Debian package with CPack into a fresh folder and checks its
#     fields, its Depends, its file list, that it has no maintainer scripts,
#     that its programs are hardened, and that lintian finds no error and no
#     warning in it.
#
# Exit status 0 when every check passes, 1 when one fails, 77 (a skip for
# CTest) when a tool the check needs is not installed.
set -uo pipefail

mode=${1:?usage: check_install.sh tree|deb BUILD_DIR VERSION}
build=${2:?usage: check_install.sh tree|deb BUILD_DIR VERSION}
version=${3:?usage: check_install.sh tree|deb BUILD_DIR VERSION}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

icon_sizes=(16 22 24 32 48 64 128 256 512)
# Every file of the installed tree, relative to the prefix.
app_id=io.github.tallowby.Tallowby
desktop_id=$app_id.desktop
file_icons=(application-x-d2s application-x-diablo2-item)
# Every file of the installed tree, relative to the prefix.
expected_files=(
  bin/tallowby
  bin/tallowby-cli
  share/tallowby/newbie.d2s
  "share/applications/$desktop_id"
  "share/metainfo/$app_id.metainfo.xml"
  share/mime/packages/tallowby.xml
  share/man/man1/tallowby.1.gz
  share/man/man1/tallowby-cli.1.gz
  share/doc/tallowby/copyright
  share/doc/tallowby/changelog.gz
  share/doc/tallowby/USER.md
)
expected_files+=(share/icons/hicolor/scalable/apps/tallowby.svg share/doc/tallowby/AUTHORS)
for icon in "${file_icons[@]}"; do expected_files+=("share/icons/hicolor/scalable/mimetypes/$icon.svg"); done
for s in "${icon_sizes[@]}"; do
  expected_files+=("share/icons/hicolor/${s}x${s}/apps/tallowby.png")
  for icon in "${file_icons[@]}"; do expected_files+=("share/icons/hicolor/${s}x${s}/mimetypes/$icon.png"); done
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# Skips the whole check when a command is missing, naming its package.
need() {
  local command=$1 package=$2
  if ! command -v "$command" >/dev/null 2>&1; then
    echo "SKIP: '$command' is not installed (Debian package $package); install it to run this check"
    exit 77
  fi
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tallowby-install.XXXXXX") || exit 1

# Every install, CPack's too, rewrites BUILD_DIR/install_manifest.txt, which
# lists what the user's own last install wrote (docs/USER.md removes an
# installation through it): keep it as it was.
# The same holds for the records install_manifest_tallowby-UID.txt, one per
# user, of what each user's last install made, which the uninstall target
# goes by.
manifest=$build/install_manifest.txt
record=$build/install_manifest_tallowby-$(id -u).txt
if [ -f "$manifest" ]; then cp -p "$manifest" "$work/manifest.saved"; fi
mkdir -p "$work/records.saved"
cp -p "$build"/install_manifest_tallowby-*.txt "$work/records.saved/" 2>/dev/null
restore() {
  if [ -f "$work/manifest.saved" ]; then
    cp -p "$work/manifest.saved" "$manifest"
  else
    rm -f "$manifest"
  fi
  rm -f "$build"/install_manifest_tallowby-*.txt
  cp -p "$work/records.saved"/* "$build/" 2>/dev/null
  rm -rf "$work"
}
trap restore EXIT

# The lowercase hexadecimal digits of a file's bytes, or of standard input.
hex_of() { od -An -v -tx1 "$@" | tr -d ' \n'; }

# Compares the sorted list of files under $1 (regular files and links) with
# expected_files.
check_file_list() {
  local root=$1 what=$2
  local expected actual
  expected=$(printf '%s\n' "${expected_files[@]}" | sort)
  actual=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
  if [ "$expected" = "$actual" ]; then
    pass "$what holds exactly the ${#expected_files[@]} expected files"
  else
    fail "$what does not hold the expected files (< expected, > found):"
    diff <(echo "$expected") <(echo "$actual") | grep '^[<>]'
  fi
}

# Checks that $1 is a PNG of $2 x $2 pixels with an alpha channel (colour
# type 6, 8 bits per channel).
check_png() {
  local file=$1 size=$2
  local header want
  header=$(head -c 26 "$file" | hex_of)
  want=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x0806' "$size" "$size")
  if [ "$header" = "$want" ]; then
    pass "${file##*/share/} is a ${size}x${size} RGBA PNG"
  else
    fail "${file##*/share/} is not a ${size}x${size} RGBA PNG (header $header)"
  fi
}

# The value of key $2 in the [Desktop Entry] group of desktop file $1.
desktop_value() {
  awk -v key="$2" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$1"
}

check_programs() {
  local prefix=$1
  local p
  for p in tallowby tallowby-cli; do
    if [ -x "$prefix/bin/$p" ]; then pass "bin/$p is executable"; else fail "bin/$p is missing or not executable"; fi
  done
  local shown
  shown=$("$prefix/bin/tallowby-cli" --version 2>&1)
  if [ "$shown" = "tallowby-cli $version" ]; then
    pass "the installed tallowby-cli runs and reports version $version"
  else
    fail "the installed tallowby-cli --version printed '$shown', not 'tallowby-cli $version'"
  fi
}

check_template() {
  local prefix=$1
  local template=$prefix/share/tallowby/newbie.d2s
  if cmp -s "$template" "$build/bin/newbie.d2s"; then
    pass "share/tallowby/newbie.d2s is the template of the build"
  else
    fail "share/tallowby/newbie.d2s differs from $build/bin/newbie.d2s"
  fi
  local verdict
  if verdict=$("$prefix/bin/tallowby-cli" check "$template" 2>&1) && [ "$verdict" = "$template: ok" ]; then
    pass "the installed template loads and writes back byte for byte"
  else
    fail "tallowby-cli check on the installed template said: $verdict"
  fi
}

check_icons() {
  local prefix=$1
  local s icon
  for s in "${icon_sizes[@]}"; do
    check_png "$prefix/share/icons/hicolor/${s}x${s}/apps/tallowby.png" "$s"
    for icon in "${file_icons[@]}"; do check_png "$prefix/share/icons/hicolor/${s}x${s}/mimetypes/$icon.png" "$s"; done
  done
  # The scalable drawings are well-formed SVG of the icons' 64 x 64 grid.
  local svg out
  local -a drawings=("$prefix/share/icons/hicolor/scalable/apps/tallowby.svg")
  for icon in "${file_icons[@]}"; do drawings+=("$prefix/share/icons/hicolor/scalable/mimetypes/$icon.svg"); done
  for svg in "${drawings[@]}"; do
    if out=$(xmllint --noout "$svg" 2>&1) && grep -q 'viewBox="0 0 64 64"' "$svg"; then
      pass "${svg#"$prefix"/} is a 64 x 64 SVG drawing"
    else
      fail "${svg#"$prefix"/} is no SVG drawing of the icon's grid: $out"
    fi
  done
}

# The manual pages under $1 (a share/man folder): gzip -9n files (no name and
# no time in the header) that man formats without a warning and whose NAME
# section lexgrog reads.
check_manuals() {
  local man=$1
  local page file out
  for page in tallowby tallowby-cli; do
    file=$man/man1/$page.1.gz
    if ! gzip -t "$file" 2>/dev/null; then
      fail "${file##*/share/} is not a gzip file"
      continue
    fi
    # Bytes 4-7 of a gzip header hold its time stamp, bit 3 of byte 3 says a name follows.
    if [ "$(head -c 8 "$file" | hex_of | cut -c 7-16)" = 0000000000 ]; then
      pass "${file##*/share/} is compressed without a name or time stamp"
    else
      fail "${file##*/share/} has a name or time stamp in its gzip header (use gzip -n)"
    fi
    if cmp -s <(gzip -dc "$file") "$source_dir/docs/man/$page.1"; then
      pass "${file##*/share/} is docs/man/$page.1"
    else
      fail "${file##*/share/} differs from docs/man/$page.1"
    fi
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
    if [ -z "$out" ]; then pass "man formats $page(1) without a warning"; else fail "man warns about $page(1): $out"; fi
    if out=$(lexgrog "$file" 2>&1) && grep -qF "\"$page - " <<<"$out"; then
      pass "lexgrog reads the NAME section of $page(1)"
    else
      fail "lexgrog cannot read the NAME section of $page(1): $out"
    fi
  done
}

# The AppStream entry $1, and that it matches the desktop entry and the
# MIME types.
check_metainfo() {
  local file=$1
  local out
  if out=$(appstreamcli validate --no-net --no-color "$file" 2>&1); then
    pass "appstreamcli validate --no-net accepts the AppStream entry"
  else
    fail "appstreamcli validate --no-net rejects the AppStream entry: $out"
  fi
  local want
  for want in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$desktop_id</launchable>" \
              '<project_license>GPL-3.0-or-later</project_license>' \
              '<mediatype>application/x-d2s</mediatype>' '<mediatype>application/x-diablo2-item</mediatype>'; do
    if grep -qF "$want" "$file"; then pass "the AppStream entry holds $want"; else fail "the AppStream entry lacks $want"; fi
  done
}

check_desktop_entry() {
  local file=$1
  local report
  if report=$(desktop-file-validate "$file" 2>&1); then
    # Hints are advice; errors and warnings are faults.
    if grep -qE ': (error|warning):' <<<"$report"; then
      fail "desktop-file-validate warns about the desktop entry: $report"
    else
      pass "desktop-file-validate accepts the desktop entry${report:+ (${report##*: hint: })}"
    fi
  else
    fail "desktop-file-validate rejects the desktop entry: $report"
  fi
  local key want got
  while IFS='|' read -r key want; do
    got=$(desktop_value "$file" "$key")
    if [ "$got" = "$want" ]; then
      pass "desktop entry: $key=$want"
    else
      fail "desktop entry: $key is '$got', not '$want'"
    fi
  done <<'EOF'
Type|Application
Name|Tallowby
Exec|tallowby %F
TryExec|tallowby
Icon|tallowby
Terminal|false
Categories|Utility;Qt;
MimeType|application/x-d2s;application/x-diablo2-item;
EOF
  local comment
  comment=$(desktop_value "$file" Comment)
  if [ -n "$comment" ]; then pass "desktop entry has a comment"; else fail "desktop entry has no Comment"; fi
}

# Checks the MIME types compiled into the database under $1 (a share/mime
# folder whose packages/ holds tallowby.xml).
check_mime_database() {
  local mime=$1
  local out
  # With the folder on the search path, so that it prints no note about it.
  if out=$(XDG_DATA_HOME="$work/no-user-data" XDG_DATA_DIRS="${mime%/mime}" update-mime-database "$mime" 2>&1) &&
     [ -z "$out" ]; then
    pass "update-mime-database compiles the MIME types without a complaint"
  else
    fail "update-mime-database: $out"
  fi
  local type
  for type in x-d2s x-diablo2-item; do
    if [ -f "$mime/application/$type.xml" ]; then
      pass "the database defines application/$type"
    else
      fail "update-mime-database did not define application/$type"
    fi
  done
  if grep -q '<comment>Diablo II character save</comment>' "$mime/application/x-d2s.xml" 2>/dev/null; then
    pass "application/x-d2s is described as a Diablo II character save"
  else
    fail "application/x-d2s lacks its comment"
  fi
  if grep -q '<comment>Diablo II item file</comment>' "$mime/application/x-diablo2-item.xml" 2>/dev/null; then
    pass "application/x-diablo2-item is described as a Diablo II item file"
  else
    fail "application/x-diablo2-item lacks its comment"
  fi
  for type in x-d2s x-diablo2-item; do
    # The database's icons file: TYPE:ICON-NAME lines.
    if grep -qx "application/$type:application-$type" "$mime/icons" 2>/dev/null; then
      pass "the database names the icon application-$type for application/$type"
    else
      fail "the database names no icon for application/$type"
    fi
  done
  local glob
  for glob in 'application/x-d2s:*.d2s' 'application/x-diablo2-item:*.ite' 'application/x-diablo2-item:*.item'; do
    # globs2 lines are WEIGHT:TYPE:GLOB[:FLAGS].
    if cut -d: -f2,3 "$mime/globs2" 2>/dev/null | grep -qxF "$glob"; then
      pass "glob ${glob##*:} gives ${glob%:*}"
    else
      fail "the database has no glob ${glob##*:} for ${glob%:*}"
    fi
  done
  # The compiled magic rule: "[50:application/x-d2s]\n>0=" then the value's
  # length (2 bytes, big-endian) and the bytes 55 AA 55 AA to match at offset 0.
  local rule
  rule="$(printf '[50:application/x-d2s]\n>0=' | hex_of)000455aa55aa"
  if hex_of "$mime/magic" 2>/dev/null | grep -q "$rule"; then
    pass "the database recognises a save by the bytes 55 AA 55 AA at offset 0"
  else
    fail "the database has no magic rule 55 AA 55 AA at offset 0 for application/x-d2s"
  fi
}

# Asks GIO, which reads the shared MIME-info database from XDG_DATA_DIRS, what
# some files are: this exercises the globs and the magic rule together.
check_detection() {
  local share=$1
  local samples=$work/samples
  mkdir -p "$samples"
  cp "$build/bin/newbie.d2s" "$samples/hero.d2s"
  cp "$build/bin/newbie.d2s" "$samples/hero-without-extension"
  printf '\x55\xaa\x55\xaa' >"$samples/signature-only"
  head -c 64 /dev/zero >"$samples/zeros"
  head -c 31 /dev/zero >"$samples/sword.ite"
  head -c 31 /dev/zero >"$samples/sword.item"
  local file want got
  while IFS='|' read -r file want; do
    got=$(XDG_DATA_HOME="$work/no-user-data" XDG_DATA_DIRS="$share" \
          gio info -a standard::content-type "$samples/$file" 2>&1 | sed -n 's/^ *standard::content-type: //p')
    if [ "$got" = "$want" ]; then
      pass "a file '$file' is detected as $want"
    else
      fail "a file '$file' is detected as '$got', not $want"
    fi
  done <<'EOF'
hero.d2s|application/x-d2s
hero-without-extension|application/x-d2s
signature-only|application/x-d2s
sword.ite|application/x-diablo2-item
sword.item|application/x-diablo2-item
EOF
  got=$(XDG_DATA_HOME="$work/no-user-data" XDG_DATA_DIRS="$share" \
        gio info -a standard::content-type "$samples/zeros" 2>&1 | sed -n 's/^ *standard::content-type: //p')
  if [ "$got" != application/x-d2s ]; then
    pass "a file of zeros is not taken for a save ($got)"
  else
    fail "a file of zeros is detected as a save"
  fi
}

# The handler cache of the desktop entries under $1 (share/applications).
check_desktop_database() {
  local apps=$1
  local out type
  if ! out=$(update-desktop-database "$apps" 2>&1); then
    fail "update-desktop-database: $out"
    return
  fi
  for type in application/x-d2s application/x-diablo2-item; do
    if grep -qx "$type=$desktop_id;" "$apps/mimeinfo.cache" 2>/dev/null; then
      pass "the desktop database names $desktop_id for $type"
    else
      fail "the desktop database does not name $desktop_id for $type"
    fi
  done
}

# Installs for the current user as docs/USER.md tells, under a fake HOME, and
# asks xdg-mime which program opens a save.
check_user_install() {
  local home=$work/home
  mkdir -p "$home"
  local -a user_env=(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID
                     -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_DATA_DIRS -u XDG_CONFIG_DIRS -u DESTDIR HOME="$home")
  # What was there before the install stays after the uninstall: an empty
  # folder of the user's (Debian makes share/man), another program's desktop
  # entry below share/applications (as Wine writes them) in the desktop
  # database, a choice of Tallowby the user had made before, and the record of
  # another user's install from the same build folder.
  local other=$home/.local/share/applications/wine/Programs/Other.desktop
  mkdir -p "$home/.local/share/man" "${other%/*}" "$home/.config" "$work/other/bin"
  printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other %%f\nMimeType=text/x-other;\n' > "$other"
  "${user_env[@]}" update-desktop-database "$home/.local/share/applications"
  printf '[Default Applications]\napplication/x-diablo2-item=%s;\n' "$desktop_id" > "$home/.config/mimeapps.list"
  local other_record=$build/install_manifest_tallowby-99999.txt
  touch "$work/other/bin/tallowby"
  printf '# prefix: %s\n%s\n' "$work/other" "$work/other/bin/tallowby" > "$other_record"
  local out
  if ! out=$("${user_env[@]}" cmake --install "$build" --prefix "$home/.local" 2>&1); then
    fail "cmake --install into ~/.local failed: $out"
    return
  fi
  if ! out=$("${user_env[@]}" update-mime-database "$home/.local/share/mime" 2>&1) ||
     ! out=$("${user_env[@]}" update-desktop-database "$home/.local/share/applications" 2>&1); then
    fail "updating the user's databases failed: $out"
    return
  fi
  local got
  got=$("${user_env[@]}" xdg-mime query default application/x-d2s 2>&1)
  if [ "$got" = "$desktop_id" ]; then
    pass "for the user, xdg-mime finds $desktop_id for application/x-d2s before it is made the default"
  else
    fail "for the user, xdg-mime query default application/x-d2s says '$got'"
  fi
  if ! out=$("${user_env[@]}" xdg-mime default "$desktop_id" application/x-d2s 2>&1); then
    fail "xdg-mime default $desktop_id application/x-d2s failed: $out"
    return
  fi
  if grep -qx "application/x-d2s=$desktop_id;\\?" "$home/.config/mimeapps.list" 2>/dev/null; then
    pass "xdg-mime default recorded $desktop_id in ~/.config/mimeapps.list"
  else
    fail "xdg-mime default did not record $desktop_id in ~/.config/mimeapps.list"
  fi
  got=$("${user_env[@]}" xdg-mime query default application/x-d2s 2>&1)
  if [ "$got" = "$desktop_id" ]; then
    pass "for the user, xdg-mime query default application/x-d2s names $desktop_id"
  else
    fail "after xdg-mime default, xdg-mime query default application/x-d2s says '$got'"
  fi

  # The uninstall target takes all of it away again: the files, the caches
  # made from them, the folders left empty and the choice in mimeapps.list;
  # bin/ and share/ of the prefix stay.
  if ! out=$("${user_env[@]}" cmake --build "$build" --target uninstall 2>&1); then
    fail "cmake --build $build --target uninstall failed: $out"
    return
  fi
  local left
  left=$(cd "$home/.local" && find . -mindepth 1 | sort | tr '\n' ' ')
  local kept="./bin ./share ./share/applications ./share/applications/mimeinfo.cache ./share/applications/wine "
  kept+="./share/applications/wine/Programs ./share/applications/wine/Programs/Other.desktop ./share/man "
  if [ "$left" = "$kept" ]; then
    pass "the uninstall target leaves in ~/.local only what was there before and its empty bin/ and share/"
  else
    fail "after the uninstall target, ~/.local holds: $left"
  fi
  if grep -qx "text/x-other=wine-Programs-Other.desktop;" "$home/.local/share/applications/mimeinfo.cache" 2>/dev/null &&
     ! grep -q "$desktop_id" "$home/.local/share/applications/mimeinfo.cache"; then
    pass "the uninstall target brought the desktop database up to date for the other program's entry"
  else
    fail "after the uninstall target, the desktop database is: $(cat "$home/.local/share/applications/mimeinfo.cache" 2>&1)"
  fi
  if ! grep -q "application/x-d2s=.*$desktop_id" "$home/.config/mimeapps.list" 2>/dev/null &&
     grep -qx "application/x-diablo2-item=$desktop_id;" "$home/.config/mimeapps.list"; then
    pass "the uninstall target took out the choice made since the install and kept the one made before"
  else
    fail "after the uninstall target, ~/.config/mimeapps.list is: $(cat "$home/.config/mimeapps.list" 2>&1)"
  fi
  if [ -f "$other_record" ] && [ -f "$work/other/bin/tallowby" ]; then
    pass "the uninstall target left another user's install and its record alone"
  else
    fail "the uninstall target touched another user's install or its record"
  fi
  rm -f "$other_record"
}

check_tree() {
  need desktop-file-validate desktop-file-utils
  need update-desktop-database desktop-file-utils
  need update-mime-database shared-mime-info
  need xmllint libxml2-utils
  need gio libglib2.0-bin
  need xdg-mime xdg-utils
  need appstreamcli appstream
  need man man-db
  need lexgrog man-db

  local prefix=$work/prefix
  local out
  if ! out=$(env -u DESTDIR cmake --install "$build" --prefix "$prefix" 2>&1); then
    echo "$out"
    fail "cmake --install $build --prefix $prefix failed"
    return
  fi
  check_file_list "$prefix" "the installed tree"
  check_programs "$prefix"
  check_template "$prefix"
  check_icons "$prefix"

  if cmp -s "$prefix/share/applications/$desktop_id" "$source_dir/data/$desktop_id"; then
    pass "the installed desktop entry is data/$desktop_id"
  else
    fail "the installed desktop entry differs from data/$desktop_id"
  fi
  check_desktop_entry "$prefix/share/applications/$desktop_id"
  check_metainfo "$prefix/share/metainfo/$app_id.metainfo.xml"
  check_manuals "$prefix/share/man"
  if cmp -s "$prefix/share/doc/tallowby/copyright" "$source_dir/data/copyright"; then
    pass "share/doc/tallowby/copyright is data/copyright"
  else
    fail "share/doc/tallowby/copyright differs from data/copyright"
  fi

  local xml=$prefix/share/mime/packages/tallowby.xml
  if out=$(xmllint --noout "$xml" 2>&1); then
    pass "xmllint accepts share/mime/packages/tallowby.xml"
  else
    fail "xmllint rejects share/mime/packages/tallowby.xml: $out"
  fi
  # Only tallowby.xml in the database, so that the checks see our types alone.
  check_mime_database "$prefix/share/mime"
  check_detection "$prefix/share"
  check_desktop_database "$prefix/share/applications"
  check_user_install
}

check_deb() {
  need xmllint libxml2-utils
  need dpkg-deb dpkg
  need dpkg-shlibdeps dpkg-dev
  need lintian lintian
  need man man-db
  need lexgrog man-db
  local arch
  arch=$(dpkg --print-architecture)
  local out
  # A package build is no install of the user's: the record stays as it was.
  printf '# prefix: %s\n%s\n' "$work/user" "$work/user/bin/tallowby" > "$record"
  local record_before
  record_before=$(cat "$record")
  if ! out=$(env -u DESTDIR cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" 2>&1); then
    echo "$out"
    fail "cpack -G DEB failed"
    return
  fi
  local deb=$work/out/tallowby_${version}_${arch}.deb
  if [ ! -f "$deb" ]; then
    echo "$out"
    fail "cpack did not write tallowby_${version}_${arch}.deb"
    return
  fi
  pass "cpack wrote ${deb##*/}"
  if [ "$(cat "$record" 2>/dev/null)" = "$record_before" ]; then
    pass "cpack left the record of the user's install alone"
  else
    fail "cpack rewrote install_manifest_tallowby.txt, which the uninstall target goes by"
  fi

  local field want got
  while IFS='|' read -r field want; do
    got=$(dpkg-deb -f "$deb" "$field")
    if [ "$got" = "$want" ]; then pass "package $field: $want"; else fail "package $field is '$got', not '$want'"; fi
  done <<EOF
Package|tallowby
Version|$version
Architecture|$arch
Section|utils
Priority|optional
EOF
  got=$(dpkg-deb -f "$deb" Recommends)
  if grep -q 'qt6-translations-l10n' <<<"$got"; then
    pass "the package recommends qt6-translations-l10n for Qt's own texts"
  else
    fail "the package does not recommend qt6-translations-l10n (Recommends: $got)"
  fi
  for field in Maintainer Description Homepage Installed-Size; do
    got=$(dpkg-deb -f "$deb" "$field")
    if [ -n "$got" ]; then pass "package has a $field"; else fail "package has no $field"; fi
  done
  # The description: the summary, then paragraphs of lines Debian can show.
  local description
  description=$(dpkg-deb -f "$deb" Description)
  if [ "$(head -n 1 <<<"$description")" = "character and item editor for early Diablo II saves" ]; then
    pass "the description starts with the summary"
  else
    fail "the description starts with '$(head -n 1 <<<"$description")'"
  fi
  if [ "$(wc -l <<<"$description")" -ge 3 ] && ! grep -q ';' <<<"$description" &&
     ! awk 'length($0) > 80 { bad = 1 } END { exit !bad }' <<<"$description"; then
    pass "the long description has several lines of at most 80 characters and no list separators"
  else
    fail "the long description is malformed:"
    echo "$description"
  fi
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "note: Depends: $depends"
  local names lib
  names=$(sed 's/ *([^)]*)//g; s/ *| */\n/g; s/, */\n/g' <<<"$depends")
  for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    if grep -qxF "$lib" <<<"$names"; then
      pass "Depends names $lib"
    else
      fail "Depends does not name $lib"
    fi
  done

  # The file list, under /usr.
  if ! dpkg-deb -x "$deb" "$work/root"; then
    fail "dpkg-deb cannot unpack the package"
    return
  fi
  check_file_list "$work/root/usr" "the package's /usr"
  if [ -z "$(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)" ]; then
    pass "the package installs under /usr only"
  else
    fail "the package installs outside /usr: $(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)"
  fi
  check_icons "$work/root/usr"
  if cmp -s "$work/root/usr/share/applications/$desktop_id" "$source_dir/data/$desktop_id" &&
     cmp -s "$work/root/usr/share/mime/packages/tallowby.xml" "$source_dir/data/tallowby.xml"; then
    pass "the package holds data/$desktop_id and data/tallowby.xml"
  else
    fail "the package's desktop entry or MIME file differs from data/"
  fi

  # The desktop, MIME and icon caches are rebuilt by the file triggers of
  # desktop-file-utils, shared-mime-info and hicolor-icon-theme: the package
  # carries no maintainer scripts and no triggers of its own.
  local control
  control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
  if [ "$control" = "control md5sums " ]; then
    pass "the control part holds only control and md5sums"
  else
    fail "the control part holds: $control"
  fi
  echo "note: dpkg -c:"
  dpkg-deb -c "$deb" | awk '{ print "  " $1, $3, $6 }'
  check_manuals "$work/root/usr/share/man"
  check_versions
  check_lintian "$deb"
}

# The newest entries of data/changelog and of the AppStream entry's releases
# name the version being built: a new version needs both.
check_versions() {
  local got
  got=$(dpkg-parsechangelog -l "$source_dir/data/changelog" -S Version 2>&1)
  if [ "$got" = "$version" ]; then
    pass "the newest entry of data/changelog is version $version"
  else
    fail "the newest entry of data/changelog is version '$got', not $version"
  fi
  got=$(grep -o '<release version="[^"]*"' "$source_dir/data/io.github.tallowby.Tallowby.metainfo.xml.in" |
        head -n 1 | cut -d'"' -f2)
  if [ "$got" = "$version" ]; then
    pass "the newest release of the AppStream entry is version $version"
  else
    fail "the newest release of the AppStream entry is version '$got', not $version"
  fi
}

# lintian on the package: no error and no warning. Its informational notes
# are printed for the record.
check_lintian() {
  local deb=$1
  local out status=0
  out=$(lintian --display-info --tag-display-limit 0 --color never "$deb" 2>&1) || status=$?
  if [ -n "$out" ]; then
    echo "note: lintian says:"
    sed 's/^/  /' <<<"$out"
  fi
  if grep -qE '^[EW]: ' <<<"$out"; then
    fail "lintian finds errors or warnings in the package"
  elif [ "$status" -ne 0 ]; then
    fail "lintian failed (status $status)"
  else
    pass "lintian finds no error and no warning in the package"
  fi
}

case $mode in
  tree) check_tree ;;
  deb) check_deb ;;
  *) echo "usage: check_install.sh tree|deb BUILD_DIR VERSION"; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every check passed"
