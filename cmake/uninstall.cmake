# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# `cmake --build build --target uninstall`: removes what the user's last
# `cmake --install` from this build folder made, as its record tells
# (install_record.cmake; a Debian package built with cpack is not touched):
# the files it wrote, the folders it made once they are empty, the file-type
# and desktop caches where nothing else's entries remain (brought up to date
# where they do), and, for an install under the user's home, the user's
# choices of Tallowby to open files (mimeapps.list) made since the install.
# Folders, caches and choices that were there before the install stay.
#
# Run with -DTALLOWBY_INSTALL_RECORD_DIR=BUILD_DIR.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/install_record_name.cmake)
set(RECORD "${tallowby_record}")
if(NOT EXISTS "${RECORD}")
  message(STATUS "Nothing to uninstall: you have installed nothing from this build folder (no ${RECORD})")
  return()
endif()
file(STRINGS "${RECORD}" lines)
list(POP_FRONT lines first)
string(REGEX REPLACE "^# prefix: " "" prefix "${first}")
if(prefix STREQUAL first OR NOT IS_ABSOLUTE "${prefix}")
  message(FATAL_ERROR "${RECORD} is damaged: its first line does not name the prefix")
endif()

set(made)
set(associated_before)
foreach(file IN LISTS lines)
  if(file MATCHES "^# folder made: (/.*)$")
    list(APPEND made "${CMAKE_MATCH_1}")
    continue()
  elseif(file MATCHES "^# associated before: (.*)$")
    list(APPEND associated_before "${CMAKE_MATCH_1}")
    continue()
  elseif(file STREQUAL "" OR file MATCHES "^#")
    continue()
  endif()
  # Only files under the recorded prefix: a damaged record removes nothing else.
  string(FIND "${file}" "${prefix}/" at)
  if(NOT at EQUAL 0)
    message(WARNING "Left alone, not under ${prefix}: ${file}")
    continue()
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

# The caches: brought up to date while other programs' entries remain or the
# folder was there before the install; gone with the last entry of a folder
# the install made.
set(mime "${prefix}/share/mime")
file(GLOB mime_packages "${mime}/packages/*.xml")
if(IS_DIRECTORY "${mime}")
  if(mime_packages OR NOT mime IN_LIST made)
    find_program(update_mime update-mime-database)
    if(update_mime AND mime_packages)
      execute_process(COMMAND "${update_mime}" "${mime}")
    endif()
  else()
    # No package left in a folder the install made: everything in it was made
    # from ours.
    file(GLOB generated "${mime}/*")
    list(FILTER generated EXCLUDE REGEX "/packages$")
    if(generated)
      file(REMOVE_RECURSE ${generated})
    endif()
  endif()
endif()
set(apps "${prefix}/share/applications")
if(IS_DIRECTORY "${apps}")
  # Other programs' entries may lie in folders below (Wine's, for one).
  file(GLOB_RECURSE entries "${apps}/*.desktop")
  if(entries OR NOT apps IN_LIST made)
    find_program(update_desktop update-desktop-database)
    if(update_desktop AND EXISTS "${apps}/mimeinfo.cache")
      execute_process(COMMAND "${update_desktop}" "${apps}")
    endif()
  else()
    file(REMOVE "${apps}/mimeinfo.cache")
  endif()
endif()

# The folders the install made, once empty, the deepest first; the prefix and
# its bin/ and share/ stay.
set(keep "${prefix}" "${prefix}/bin" "${prefix}/share")
list(SORT made ORDER DESCENDING)  # a folder sorts after its parent
foreach(folder IN LISTS made)
  string(FIND "${folder}" "${prefix}/" at)
  if(NOT at EQUAL 0 OR folder IN_LIST keep)
    continue()
  endif()
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing the empty folder ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()

# The user's choices of Tallowby, made with xdg-mime default after an install
# in the user's home, go with it; a system-wide install may still serve them.
# A choice the user had made before the install stays.
set(home "$ENV{HOME}")
string(FIND "${prefix}/" "${home}/" in_home)
if(home AND in_home EQUAL 0)
  set(config "$ENV{XDG_CONFIG_HOME}")
  if(NOT config OR NOT IS_ABSOLUTE "${config}")
    set(config "${home}/.config")
  endif()
  set(list_file "${config}/mimeapps.list")
  if(EXISTS "${list_file}")
    file(STRINGS "${list_file}" entries_of_list)
    set(kept_lines)
    set(changed FALSE)
    set(section "")
    foreach(line IN LISTS entries_of_list)
      if(line MATCHES "^\\[(.*)\\]$")
        set(section "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^([^=]+)=(.*)$")
        set(type "${CMAKE_MATCH_1}")
        string(REPLACE ";" "\\;" ids_text "${CMAKE_MATCH_2}")
        if(NOT "${section}|${type}" IN_LIST associated_before)
          string(REPLACE "io.github.tallowby.Tallowby.desktop\\;" "" without "${ids_text}")
          string(REGEX REPLACE "io\\.github\\.tallowby\\.Tallowby\\.desktop$" "" without "${without}")
          if(NOT without STREQUAL ids_text)
            set(changed TRUE)
            if(without STREQUAL "")
              continue()
            endif()
            string(REPLACE "\\;" ";" without "${without}")
            set(line "${type}=${without}")
          endif()
        endif()
      endif()
      string(REPLACE ";" "\\;" line "${line}")
      list(APPEND kept_lines "${line}")
    endforeach()
    if(changed)
      message(STATUS "Removing Tallowby from ${list_file}")
      list(JOIN kept_lines "\n" text)
      file(WRITE "${list_file}" "${text}\n")
    endif()
  endif()
endif()
file(REMOVE "${RECORD}")
