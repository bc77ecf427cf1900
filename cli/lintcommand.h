// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "check/gamecheck.h"

namespace tallowby::cli {

// `tallowby-cli lint [--json] FILE...`: the check of what the game refuses,
// run on each file as the editor loads it. Text output is one line per
// finding, "FILE: what, where" ("FILE: note: what, where" for a note); a file
// that cannot be read gets a line on the error stream. --json prints one array
// with an object per file, each finding with its severity. Exit status 0 when
// nothing the game refuses is found (notes alone), 1 when something is, 2 when
// a file cannot be read.
class LintCommand {
public:
    static int Run(const std::vector<std::string>& files, bool json, std::FILE* out, std::FILE* err);

    // The findings of one file; no value when it cannot be read.
    static std::optional<std::vector<Finding>> CheckFile(const std::string& path);
};

}  // namespace tallowby::cli
