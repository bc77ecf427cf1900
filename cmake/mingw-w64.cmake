# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Cross-compiles the model, tallowby-cli and the model's tests for 64-bit
# Windows with Debian's MinGW-w64 compilers (the POSIX threads flavour, which
# std::thread and std::mutex need). The programs are linked statically, so
# they run without extra DLLs; tests and build-time tools run under Wine.
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DTALLOWBY_BUILD_UI=OFF -DTALLOWBY_BUILD_BENCH=OFF

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALLOWBY_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALLOWBY_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALLOWBY_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TALLOWBY_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALLOWBY_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLL beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and the build-time tools run the .exe files through Wine, in a Wine
# prefix of the build tree's own (made on first use), quietly, without the
# prompts for Wine's Mono and Gecko.
find_program(TALLOWBY_WINE NAMES wine wine64 REQUIRED)
if(NOT TALLOWBY_WINEPREFIX)
  set(TALLOWBY_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
endif()
set(TALLOWBY_WINEPREFIX ${TALLOWBY_WINEPREFIX} CACHE PATH "The Wine prefix the tests and build-time tools run in")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${TALLOWBY_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    ${TALLOWBY_WINE})
