# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# The hardening flags of Debian's packages (what `dpkg-buildflags` gives with
# hardening=+all), set by the build itself so that every build has them, the
# package's included: stack protector, format checks, fortified library calls,
# a read-only relocation table bound at start-up, and position-independent
# executables. They reach every target through tallowby_warnings, which every
# target of the tree links.
#
# _FORTIFY_SOURCE needs an optimised build, so it is set for the optimised
# build types only (the sanitizer build of scripts/sanitize.sh has its own);
# the -U first keeps a compiler that already defines it (Ubuntu's) from warning
# about a redefinition, which -Werror would turn into a failure.
option(TALLOWBY_HARDENING "Build with the hardening flags of Debian packages" ON)

if(TALLOWBY_HARDENING AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_library(tallowby_hardening INTERFACE)
  target_compile_options(tallowby_hardening INTERFACE
    -fstack-protector-strong -Wformat -Werror=format-security
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  # Every consumer is compiled position-independent, and executables are
  # linked as such.
  set_property(TARGET tallowby_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
  target_link_options(tallowby_hardening INTERFACE LINKER:-z,relro LINKER:-z,now
                      "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
  target_link_libraries(tallowby_warnings INTERFACE tallowby_hardening)
endif()
