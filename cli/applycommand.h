// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/editcommand.h"
#include "savefile/characteroperations.h"

namespace tallowby::cli {

// `tallowby-cli apply FILE OPERATION...`: the Character menu's commands on a
// character, in the order given: `level-up:N`, `reset-attributes`,
// `reset-skills`, `max-character`, `max-skills` (the skill row's Max
// Skills), `recompute-vitals`; then saved as resave saves, with a line per
// value changed. An operation the game's rules refuse (a level up to a level
// not above the character's or past 99, a class without a class table)
// refuses the whole command, and nothing is written.
class ApplyCommand {
public:
    struct Step {
        std::string text;  // as given on the command line
        OperationRequest request;
    };
    // The operations, or why the command line is wrong (an operation it does
    // not know, a level that is no whole number).
    static std::optional<std::vector<Step>> Parse(const std::vector<std::string>& operations, std::string& problem);

    // operands: FILE, then OPERATION...
    static int Run(const std::vector<std::string>& operands, const SaveOptions& options, std::FILE* out,
                   std::FILE* err);
};

}  // namespace tallowby::cli
