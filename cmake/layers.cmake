# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# The folders' order, kept by the build. Each folder of the program is a
# library of its own (two for itemeditor/: the location model and the window)
# that links exactly the libraries of the folders it may use, as
# docs/DEVELOPING.md lists them under "Which folder may use which". A library
# may include the headers of its own folder and of every library it links,
# directly or through another; any other header of the program is replaced, for
# that library's sources alone, by one that stops the compile with an #error
# naming the rule. So an include of a higher folder fails the build where it is
# written, and scripts/layer-check.sh (the test include_layers) stays behind it
# for what no source of the folder compiles (a header no .cpp of its own
# includes).
#
#   tallowby_layer(TARGET [HEADERS h...] [HIDES folder/h...])
#
# declares TARGET, made in the current folder, a layer. Its headers are the
# folder's *.h less those another layer of the same folder lists as its
# HEADERS (itemeditor/: the window lists its own); HIDES names headers of a
# folder the layer links that it still may not include (the item editor's window
# and the character window). tallowby_enforce_layers(), called once every
# folder is added, writes the stopping headers into layers/TARGET/ of the build
# tree and puts that folder first on TARGET's include path.

function(tallowby_layer target)
  cmake_parse_arguments(ARG "" "" "HEADERS;HIDES" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TALLOWBY_LAYERS ${target})
  set_property(GLOBAL PROPERTY TALLOWBY_LAYER_FOLDER_${target} ${folder})
  set_property(GLOBAL PROPERTY TALLOWBY_LAYER_LISTED_${target} ${ARG_HEADERS})
  set_property(GLOBAL PROPERTY TALLOWBY_LAYER_HIDES_${target} ${ARG_HIDES})
  # A header added to the folder reaches the list at the next build.
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set_property(GLOBAL PROPERTY TALLOWBY_LAYER_GLOB_${target} ${headers})
endfunction()

# The layers TARGET links, directly or through other libraries, itself among them.
function(tallowby_layer_closure target out)
  set(seen ${target})
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(TARGET ${link} AND NOT link IN_LIST seen AND link MATCHES "^tallowby_")
        list(APPEND seen ${link})
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tallowby_enforce_layers)
  get_property(layers GLOBAL PROPERTY TALLOWBY_LAYERS)
  # The headers of each layer.
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY TALLOWBY_LAYER_FOLDER_${layer})
    get_property(listed GLOBAL PROPERTY TALLOWBY_LAYER_LISTED_${layer})
    if(listed)
      list(TRANSFORM listed PREPEND ${folder}/)
      set(headers_${layer} ${listed})
    else()
      get_property(headers_${layer} GLOBAL PROPERTY TALLOWBY_LAYER_GLOB_${layer})
      foreach(other IN LISTS layers)
        get_property(other_folder GLOBAL PROPERTY TALLOWBY_LAYER_FOLDER_${other})
        get_property(other_listed GLOBAL PROPERTY TALLOWBY_LAYER_LISTED_${other})
        if(NOT other STREQUAL layer AND other_folder STREQUAL folder AND other_listed)
          list(TRANSFORM other_listed PREPEND ${folder}/)
          list(REMOVE_ITEM headers_${layer} ${other_listed})
        endif()
      endforeach()
    endif()
  endforeach()

  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY TALLOWBY_LAYER_FOLDER_${layer})
    get_property(hides GLOBAL PROPERTY TALLOWBY_LAYER_HIDES_${layer})
    tallowby_layer_closure(${layer} uses)
    set(stopped ${hides})
    foreach(other IN LISTS layers)
      if(NOT other IN_LIST uses)
        list(APPEND stopped ${headers_${other}})
      endif()
    endforeach()
    # The headers of the layers it uses stay readable, even where a folder
    # holds two layers.
    foreach(used IN LISTS uses)
      if(headers_${used})
        list(REMOVE_ITEM stopped ${headers_${used}})
      endif()
    endforeach()
    list(APPEND stopped ${hides})
    list(REMOVE_DUPLICATES stopped)

    set(root ${CMAKE_BINARY_DIR}/layers/${layer})
    file(REMOVE_RECURSE ${root})
    foreach(header IN LISTS stopped)
      file(WRITE ${root}/${header}
           "// Written by the build (cmake/layers.cmake) in place of ${header} for the sources of ${layer}.\n"
           "#error \"${folder}/ (${layer}) may not include ${header}: see 'Which folder may use which' in docs/DEVELOPING.md\"\n")
    endforeach()
    file(MAKE_DIRECTORY ${root})
    target_include_directories(${layer} BEFORE PRIVATE ${root})
  endforeach()
endfunction()
