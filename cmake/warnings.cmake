# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# The warnings every C++ file of the tree is compiled with, kept at zero with
# g++, clang and MinGW's g++. Included by the program's build and by the fuzz
# targets' own project (fuzz/), so both compile the model the same way.
#
# Beyond -Wall -Wextra -Wpedantic: a name that hides another (-Wshadow),
# an implicit conversion that can change a value (-Wconversion,
# -Wsign-conversion), a C cast where a C++ cast says what is meant
# (-Wold-style-cast), a class with virtual functions deleted through a base
# without a virtual destructor (-Wnon-virtual-dtor), and a function that hides
# a virtual one of its base instead of overriding it (-Woverloaded-virtual).
set(TALLOWBY_WARNING_FLAGS
    -Wall -Wextra -Wpedantic
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
