# Installation and packaging.
#
# `cmake --install` lays out a freedesktop tree under the prefix:
#   bin/tallowby, bin/tallowby-cli             the programs
#   share/tallowby/newbie.d2s                  the template character (tools/)
#   share/applications/tallowby.desktop        desktop entry (data/)
#   share/icons/hicolor/NxN/apps/tallowby.png  the icon, drawn at build time (tools/, data/)
#   share/mime/packages/tallowby.xml           the .d2s and item file types (data/)
#
# `cpack -G DEB` in the build folder turns the same tree, under /usr, into a
# Debian package. It needs no maintainer scripts: the desktop, MIME and icon
# caches are rebuilt by the file triggers of desktop-file-utils,
# shared-mime-info and hicolor-icon-theme.
include(GNUInstallDirs)

set(TALLOWBY_PACKAGE_CONTACT "Tallowby developers <tallowby@users.noreply.github.com>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME tallowby)
set(CPACK_PACKAGE_VENDOR Tallowby)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TALLOWBY_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/tallowby/tallowby)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "character and item editor for early Diablo II saves")
# The long description of the package, wrapped as Debian wants it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tallowby edits the character save files (.d2s) of the early releases of"
  "Diablo II: a character's values, quests, waypoints and skills, and its"
  "items, which can be saved to item files and copied between characters."
  "Every byte it does not understand is written back exactly as it was read."
  ""
  "The package also holds tallowby-cli, which prints, re-saves and checks"
  "saves from the command line.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6, C and C++ runtime libraries the programs link, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GTK platform theme gives the native file dialogs on GTK desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# Checks of the installed tree and of the Debian package; each skips (exit 77)
# when a tool it needs is not installed.
if(TALLOWBY_BUILD_TESTS AND TARGET tallowby)
  set(check_install ${CMAKE_SOURCE_DIR}/scripts/check_install.sh)
  add_test(NAME install_tree COMMAND bash ${check_install} tree ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  add_test(NAME deb_package COMMAND bash ${check_install} deb ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  # Both rewrite and then restore install_manifest.txt of the build folder: one at a time.
  set_tests_properties(install_tree deb_package PROPERTIES
                       SKIP_RETURN_CODE 77 LABELS packaging RESOURCE_LOCK install_manifest)
endif()
