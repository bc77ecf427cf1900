// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// make-newbie: writes the template character newbie.d2s at build time and
// fails the build when the written file does not load cleanly and re-save
// byte for byte.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/utf8path.h"
#include "tools/newbietemplate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: make-newbie OUTPUT\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string problem = tallowby::tools::NewbieTemplate::WriteAndVerify(path);
    if (!problem.empty()) {
        std::fprintf(stderr, "make-newbie: %s\n", problem.c_str());
        std::error_code ignored;
        std::filesystem::remove(tallowby::PathFromUtf8(path), ignored);
        return 1;
    }
    return 0;
}
