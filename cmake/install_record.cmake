# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# The record of what `cmake --install` made, for the uninstall target
# (cmake/uninstall.cmake), which removes that and nothing else.
#
# tallowby_install_record_begin() comes before every other install rule: the
# first step of each install notes which of the folders the install puts
# files in exist already, and which file types the user's mimeapps.list
# already gives to Tallowby. tallowby_install_record_end() comes after every
# other install rule: the last step writes the record, one per user, in the
# build folder (install_record_name.cmake). The record names the prefix on its first
# line, then the folders the install made ("# folder made: "), the
# associations that were there before it ("# associated before: "), and the
# files it wrote.
#
# CMake's own install_manifest.txt is rewritten by every install, cpack's too,
# which would leave it naming the files of a system package; the record is
# left alone by installs into a staging folder (DESTDIR, cpack's
# _CPack_Packages).

set(TALLOWBY_INSTALL_RECORD_DIR ${CMAKE_BINARY_DIR})
set(TALLOWBY_INSTALL_FOLDERS_FILE ${CMAKE_BINARY_DIR}/install_folders.cmake)
set(TALLOWBY_INSTALL_RECORD_NAME_FILE ${CMAKE_CURRENT_LIST_DIR}/install_record_name.cmake)

macro(tallowby_install_record_begin)
  install(CODE "set(TALLOWBY_INSTALL_RECORD_DIR \"${TALLOWBY_INSTALL_RECORD_DIR}\")
include(\"${TALLOWBY_INSTALL_FOLDERS_FILE}\")")
  install(CODE [[
    cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
    set(tallowby_folders_before)
    set(tallowby_associated_before)
    if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
      foreach(folder IN LISTS TALLOWBY_INSTALL_FOLDERS)
        if(IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${folder}")
          list(APPEND tallowby_folders_before "${CMAKE_INSTALL_PREFIX}/${folder}")
        endif()
      endforeach()
      # The choices of Tallowby the user had made before this install; an
      # install in the home is the only one whose choices the uninstall takes.
      set(home "$ENV{HOME}")
      set(config "$ENV{XDG_CONFIG_HOME}")
      if(NOT config OR NOT IS_ABSOLUTE "${config}")
        set(config "${home}/.config")
      endif()
      string(FIND "${CMAKE_INSTALL_PREFIX}/" "${home}/" in_home)
      if(home AND in_home EQUAL 0 AND EXISTS "${config}/mimeapps.list")
        file(STRINGS "${config}/mimeapps.list" lines)
        set(section "")
        foreach(line IN LISTS lines)
          if(line MATCHES "^\\[(.*)\\]$")
            set(section "${CMAKE_MATCH_1}")
          elseif(line MATCHES "^([^=]+)=(.*io\\.github\\.tallowby\\.Tallowby\\.desktop.*)$")
            list(APPEND tallowby_associated_before "${section}|${CMAKE_MATCH_1}")
          endif()
        endforeach()
      endif()
    endif()
  ]])
endmacro()

macro(tallowby_install_record_end)
  # Every folder an install puts files in, and each folder above it, relative
  # to the prefix. A folder missing here counts as one that was there before,
  # so the uninstall keeps it; check_install.sh finds such a folder left over.
  get_property(tallowby_icon_sizes GLOBAL PROPERTY TALLOWBY_ICON_SIZES)
  set(tallowby_icon_folders)
  foreach(size IN LISTS tallowby_icon_sizes ITEMS scalable)
    if(size STREQUAL "scalable")
      set(name scalable)
    else()
      set(name ${size}x${size})
    endif()
    list(APPEND tallowby_icon_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${name}
         ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${name}/apps ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${name}/mimetypes)
  endforeach()
  set(tallowby_install_folders
      ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR} ${CMAKE_INSTALL_DATADIR}/tallowby
      ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_DATADIR}/mime
      ${CMAKE_INSTALL_DATADIR}/mime/packages ${CMAKE_INSTALL_DATADIR}/icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor
      ${tallowby_icon_folders} ${CMAKE_INSTALL_MANDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DATADIR}/doc
      ${CMAKE_INSTALL_DATADIR}/doc/tallowby)
  list(REMOVE_DUPLICATES tallowby_install_folders)
  file(WRITE ${TALLOWBY_INSTALL_FOLDERS_FILE} "set(TALLOWBY_INSTALL_FOLDERS \"${tallowby_install_folders}\")\n")

  install(CODE "include(\"${TALLOWBY_INSTALL_RECORD_NAME_FILE}\")")
  install(CODE [[
    cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
    if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
      set(text "# prefix: ${CMAKE_INSTALL_PREFIX}\n")
      # The folders this install made: those above a file it wrote that did
      # not exist when it began (and that the first step looked at).
      set(made)
      foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        get_filename_component(folder "${file}" DIRECTORY)
        while(NOT folder STREQUAL CMAKE_INSTALL_PREFIX)
          file(RELATIVE_PATH relative "${CMAKE_INSTALL_PREFIX}" "${folder}")
          if(relative MATCHES "^\\.\\." OR relative STREQUAL "")
            break()
          endif()
          if(relative IN_LIST TALLOWBY_INSTALL_FOLDERS AND NOT folder IN_LIST tallowby_folders_before)
            list(APPEND made "${folder}")
          endif()
          get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
      endforeach()
      # An install over an earlier one into the same prefix keeps what the
      # earlier one made, and what was there before the earlier one: a choice
      # of Tallowby made since is the installed program's, not the user's
      # before it.
      if(EXISTS "${tallowby_record}")
        file(STRINGS "${tallowby_record}" old_lines)
        list(POP_FRONT old_lines old_first)
        if(old_first STREQUAL "# prefix: ${CMAKE_INSTALL_PREFIX}")
          set(tallowby_associated_before)
          foreach(line IN LISTS old_lines)
            if(line MATCHES "^# folder made: (.*)$")
              list(APPEND made "${CMAKE_MATCH_1}")
            elseif(line MATCHES "^# associated before: (.*)$")
              list(APPEND tallowby_associated_before "${CMAKE_MATCH_1}")
            endif()
          endforeach()
        endif()
      endif()
      if(made)
        list(REMOVE_DUPLICATES made)
      endif()
      if(tallowby_associated_before)
        list(REMOVE_DUPLICATES tallowby_associated_before)
      endif()
      foreach(folder IN LISTS made)
        string(APPEND text "# folder made: ${folder}\n")
      endforeach()
      foreach(association IN LISTS tallowby_associated_before)
        string(APPEND text "# associated before: ${association}\n")
      endforeach()
      foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        string(APPEND text "${file}\n")
      endforeach()
      file(WRITE "${tallowby_record}" "${text}")
    endif()
  ]])
endmacro()
