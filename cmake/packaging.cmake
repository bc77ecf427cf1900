# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors

# Installation and packaging.
#
# `cmake --install` lays out a freedesktop tree under the prefix:
#   bin/tallowby, bin/tallowby-cli                 the programs
#   share/tallowby/newbie.d2s                      the template character (tools/)
#   share/applications/io.github.tallowby.Tallowby.desktop   desktop entry (data/)
#   share/metainfo/io.github.tallowby.Tallowby.metainfo.xml  AppStream entry (data/)
#   share/icons/hicolor/NxN/apps/tallowby.png      the icon, drawn at build time (tools/, data/)
#   share/icons/hicolor/NxN/mimetypes/*.png        the icons of saves and item files (tools/, data/)
#   share/icons/hicolor/scalable/{apps,mimetypes}/*.svg  the same as drawings (data/icons/)
#   share/mime/packages/tallowby.xml               the .d2s and item file types (data/)
#   share/man/man1/tallowby.1.gz, tallowby-cli.1.gz   the manual pages (docs/man/)
#   share/doc/tallowby/                            copyright, AUTHORS, changelog.gz, USER.md
#
# `cpack -G DEB` in the build folder turns the same tree, under /usr, into a
# Debian package. It needs no maintainer scripts: the desktop, MIME and icon
# caches are rebuilt by the file triggers of desktop-file-utils,
# shared-mime-info and hicolor-icon-theme.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)

set(TALLOWBY_HOMEPAGE "https://github.com/tallowby/tallowby" CACHE STRING "The program's web page")
# The maintainer of the package. The default is a placeholder that names no
# person; a distribution or a packager sets its own address here.
set(TALLOWBY_PACKAGE_CONTACT "Tallowby authors <tallowby@users.noreply.github.com>"
    CACHE STRING "Maintainer named in the Debian package")

# Documentation: the manual pages and the changelog compressed as Debian wants
# them (gzip -9n: best compression, no name or time stamp in the header, so
# the same sources give the same bytes).
set(tallowby_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tallowby)
find_program(TALLOWBY_GZIP gzip REQUIRED)
set(tallowby_gzipped)
function(tallowby_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${TALLOWBY_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}")
  set(tallowby_gzipped ${tallowby_gzipped} ${output} PARENT_SCOPE)
endfunction()

set(tallowby_manuals tallowby-cli)
if(TARGET tallowby)
  list(PREPEND tallowby_manuals tallowby)
endif()
foreach(page IN LISTS tallowby_manuals)
  set(gz ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
  tallowby_gzip(${CMAKE_SOURCE_DIR}/docs/man/${page}.1 ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The package is native (its version has no Debian revision, the sources are
# its own), so Debian names the changelog changelog.gz, not changelog.Debian.gz.
set(changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/doc)
tallowby_gzip(${CMAKE_SOURCE_DIR}/data/changelog ${changelog_gz})
add_custom_target(tallowby_documentation ALL DEPENDS ${tallowby_gzipped})
install(FILES ${changelog_gz} data/copyright AUTHORS docs/USER.md DESTINATION ${tallowby_doc_dir})

set(CPACK_PACKAGE_NAME tallowby)
set(CPACK_PACKAGE_VENDOR Tallowby)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TALLOWBY_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TALLOWBY_HOMEPAGE}")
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
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An editor of game saves, not a game.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6, C and C++ runtime libraries the programs link, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GTK platform theme gives the native file dialogs on GTK desktops; Qt's
# own translations put Qt's dialog buttons into the language of the windows.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# Checks of the installed tree and of the Debian package (lintian among them);
# each skips (exit 77) when a tool it needs is not installed.
if(TALLOWBY_BUILD_TESTS AND TARGET tallowby)
  set(check_install ${CMAKE_SOURCE_DIR}/scripts/check_install.sh)
  add_test(NAME install_tree COMMAND bash ${check_install} tree ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  add_test(NAME deb_package COMMAND bash ${check_install} deb ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  # Both rewrite and then restore install_manifest.txt of the build folder: one at a time.
  set_tests_properties(install_tree deb_package PROPERTIES
                       SKIP_RETURN_CODE 77 LABELS packaging RESOURCE_LOCK install_manifest)
  tallowby_sandbox_tests(install_tree deb_package)
endif()
