# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# The last step of `cmake --install`: keeps the list of files this install
# wrote in BUILD_DIR/install_manifest_tallowby.txt, the prefix on its first
# line, for the uninstall target (cmake/uninstall.cmake). CMake's own
# install_manifest.txt is rewritten by every install, cpack's too, which would
# leave it naming the files of a system package; this list is left alone by
# installs into a staging folder (DESTDIR, cpack's _CPack_Packages).
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(record "${TALLOWBY_INSTALL_RECORD}")
    set(text "# prefix: ${CMAKE_INSTALL_PREFIX}\n")
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND text "${file}\n")
    endforeach()
    file(WRITE "${record}" "${text}")
  endif()
]])
