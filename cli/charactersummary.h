// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <string>

#include "savefile/characterdocument.h"

namespace tallowby::cli {

// The readable text that `tallowby-cli info` prints for a loaded character:
// one "Label: value" line per sheet value, then the item lists with one line
// per item and one indented line per gem.
class CharacterSummary {
public:
    // The whole text, each line ended by a line feed.
    static std::string Write(const CharacterDocument& document);
};

// The text with each control character shown as \xNN (U+0080 to U+009F as
// \u0080 to \u009F), so that a name can neither break the one-line-per-value
// layout of what the tool prints nor send the terminal a command.
std::string Visible(const std::string& utf8);

}  // namespace tallowby::cli
