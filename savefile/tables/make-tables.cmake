# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Writes the class table and the skill trees (class-stats.tsv, skill-trees.tsv
# beside this script) as C++ initialisers, which classtables.cpp compiles in:
#
#   cmake -DCLASS_STATS=class-stats.tsv -DSKILL_TREES=skill-trees.tsv -DOUTPUT=classtables_data.h -P make-tables.cmake
#
# Each file is tab-separated with a first line naming its columns, which must
# be the columns below in this order; every further line is one row of whole
# numbers (the class table's name column aside). A line that does not read so
# stops the build with the file, the line and what is wrong. What the values
# must mean together (every class once, every skill slot once, places inside
# the trees) classtables.cpp checks while it compiles.
cmake_minimum_required(VERSION 3.25)

foreach(var CLASS_STATS SKILL_TREES OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make-tables.cmake: ${var} is not set")
  endif()
endforeach()

set(class_columns class name strength dexterity energy vitality life mana stamina life_per_level stamina_per_level
    mana_per_level life_per_vitality stamina_per_vitality mana_per_energy)
set(tree_columns class slot tree row column required_level requires_slots)

# read_table(FILE COLUMNS OUT): the rows of FILE as a list of lines whose
# fields are separated by "|", after checking the first line names COLUMNS.
function(read_table file columns out)
  # CMake's lists are separated by ";", so one in the file would split its line.
  file(READ "${file}" content)
  string(FIND "${content}" ";" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    message(FATAL_ERROR "${file}:${line}: a ';' has no place in a table (fields are separated by tabs, slots by commas)")
  endif()
  file(STRINGS "${file}" lines ENCODING UTF-8)
  list(LENGTH lines count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${file}: empty")
  endif()
  list(GET lines 0 head)
  string(REPLACE "\t" ";" head "${head}")
  if(NOT head STREQUAL columns)
    string(REPLACE ";" " " wanted "${columns}")
    message(FATAL_ERROR "${file}:1: the columns must be: ${wanted}")
  endif()
  list(LENGTH columns width)
  set(rows "")
  set(number 1)
  list(REMOVE_AT lines 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields n)
    if(NOT n EQUAL width)
      message(FATAL_ERROR "${file}:${number}: ${n} fields, the table has ${width} columns")
    endif()
    string(REPLACE ";" "|" joined "${fields}")
    list(APPEND rows "${joined}")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# check_number(FILE ROW VALUE): a whole number of at most four digits.
function(check_number file row value)
  if(NOT value MATCHES "^[0-9]+$" OR value MATCHES "^[0-9][0-9][0-9][0-9][0-9]")
    message(FATAL_ERROR "${file}: row ${row}: '${value}' is not a whole number")
  endif()
endfunction()

read_table("${CLASS_STATS}" "${class_columns}" class_rows)
read_table("${SKILL_TREES}" "${tree_columns}" tree_rows)

set(out "// Written by savefile/tables/make-tables.cmake from class-stats.tsv and skill-trees.tsv: edit those.\n")
string(APPEND out "// clang-format off\n")
string(APPEND out "constexpr ClassTableRow kClassTableRows[] = {\n")
set(row 0)
foreach(line IN LISTS class_rows)
  math(EXPR row "${row} + 1")
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 1 name)
  if(NOT name MATCHES "^[A-Za-z][A-Za-z ]*$")
    message(FATAL_ERROR "${CLASS_STATS}: row ${row}: the name '${name}' is not a plain name")
  endif()
  list(REMOVE_AT fields 1)
  foreach(value IN LISTS fields)
    check_number("${CLASS_STATS}" ${row} "${value}")
  endforeach()
  list(GET fields 0 class)
  list(REMOVE_AT fields 0)
  string(REPLACE ";" ", " values "${fields}")
  string(APPEND out "    {${class}, \"${name}\", ${values}},\n")
endforeach()
string(APPEND out "};\n\n")

string(APPEND out "constexpr SkillTreeRow kSkillTreeRows[] = {\n")
set(row 0)
foreach(line IN LISTS tree_rows)
  math(EXPR row "${row} + 1")
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 6 requires)
  list(REMOVE_AT fields 6)
  foreach(value IN LISTS fields)
    check_number("${SKILL_TREES}" ${row} "${value}")
  endforeach()
  # The required slots: "-" for none, else slot numbers separated by commas.
  set(required "")
  set(n 0)
  if(NOT requires STREQUAL "-")
    string(REPLACE "," ";" slots "${requires}")
    foreach(slot IN LISTS slots)
      check_number("${SKILL_TREES}" ${row} "${slot}")
    endforeach()
    list(LENGTH slots n)
    if(n GREATER 3)
      message(FATAL_ERROR "${SKILL_TREES}: row ${row}: more than three required slots")
    endif()
    string(REPLACE ";" ", " required "${slots}")
  endif()
  string(REPLACE ";" ", " values "${fields}")
  string(APPEND out "    {${values}, ${n}, {${required}}},\n")
endforeach()
string(APPEND out "};\n// clang-format on\n")

# Written only when it changes, so that an unchanged table rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL out)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${out}")
