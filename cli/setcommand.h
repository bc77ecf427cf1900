// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/editcommand.h"

namespace tallowby::cli {

// `tallowby-cli set FILE KEY=VALUE...`: each value set as the character
// window sets it, by the keys of info --json (and skill.N for skill slot N),
// in the order given, through the character sheet's own rules (typing limits,
// conversions, the gold limit, level and experience, presence); then saved as
// resave saves. A value the window would refuse refuses the whole command,
// and nothing is written.
class SetCommand {
public:
    // One KEY=VALUE of the command line.
    struct Assignment {
        std::string key;
        std::string value;
    };
    // The assignments, or why the command line is wrong (an operand without
    // "=", a key that is no value of the sheet).
    static std::optional<std::vector<Assignment>> Parse(const std::vector<std::string>& operands, std::string& problem);

    // Makes one assignment through the sheet; why it is refused, or no value.
    static std::optional<std::string> Apply(const Assignment& assignment, CharacterDocument& document,
                                            ChangeDialogs& dialogs);

    // operands: FILE, then KEY=VALUE...
    static int Run(const std::vector<std::string>& operands, const SaveOptions& options, std::FILE* out,
                   std::FILE* err);
};

}  // namespace tallowby::cli
