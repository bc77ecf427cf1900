# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# The build step that writes the class table and the skill trees: the
# project's own tables go through, and a table that does not read as its
# columns say stops it with the file, the line or row and what is wrong.
#
#   cmake -DTABLES=savefile/tables -DWORK=folder -P maketables_test.cmake
cmake_minimum_required(VERSION 3.25)

set(script ${TABLES}/make-tables.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${TABLES}/class-stats.tsv classes)
file(READ ${TABLES}/skill-trees.tsv trees)

# run(NAME CLASSES TREES EXPECTED): writes the two tables, runs the step and
# checks its outcome: "ok" for success, else a text its error must hold.
function(run name class_text tree_text expected)
  file(WRITE ${WORK}/${name}-classes.tsv "${class_text}")
  file(WRITE ${WORK}/${name}-trees.tsv "${tree_text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCLASS_STATS=${WORK}/${name}-classes.tsv -DSKILL_TREES=${WORK}/${name}-trees.tsv
            -DOUTPUT=${WORK}/${name}.h -P ${script}
    RESULT_VARIABLE status ERROR_VARIABLE error OUTPUT_QUIET)
  if(expected STREQUAL "ok")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name}: the step failed: ${error}")
    endif()
    file(READ ${WORK}/${name}.h written)
    if(NOT written MATCHES "\\{0, \"Amazon\", 20, 25, 15, 20, 50, 15, 84, 8, 4, 6, 12, 4, 6\\}")
      message(FATAL_ERROR "${name}: the Amazon's row is not written as read")
    endif()
    if(NOT written MATCHES "\\{0, 10, 1, 3, 3, 12, 2, \\{1, 6\\}\\}")
      message(FATAL_ERROR "${name}: Exploding Arrow's row is not written as read")
    endif()
  else()
    if(status EQUAL 0)
      message(FATAL_ERROR "${name}: the step took a table it should refuse")
    endif()
    # CMake breaks the lines of a message; the words are what count.
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    string(FIND "${error}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the error does not say \"${expected}\":\n${error}")
    endif()
  endif()
endfunction()

run(own "${classes}" "${trees}" ok)
string(REPLACE "stamina_per_vitality" "stamina_per_vit" renamed "${classes}")
run(renamed-column "${renamed}" "${trees}" "-classes.tsv:1: the columns must be")
string(REPLACE "Amazon\t20" "Amazon\t20\t1" widened "${classes}")
run(extra-field "${widened}" "${trees}" "-classes.tsv:2: 16 fields, the table has 15 columns")
string(REPLACE "Amazon\t20" "Amazon\tx" lettered "${classes}")
run(not-a-number "${lettered}" "${trees}" "row 1: 'x' is not a whole number")
string(REPLACE "0\t10\t1\t3\t3\t12\t1,6" "0\t10\t1\t3\t3\t12\t1;6" semicolon "${trees}")
run(bad-slot-list "${classes}" "${semicolon}" "-trees.tsv:12: a ';' has no place in a table")
string(REPLACE "0\t10\t1\t3\t3\t12\t1,6" "0\t10\t1\t3\t3\t12\t1,6,7,8" four "${trees}")
run(four-required "${classes}" "${four}" "row 11: more than three required slots")
