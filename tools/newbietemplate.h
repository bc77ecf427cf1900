// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <string>

#include "savefile/characterdocument.h"

namespace tallowby::tools {

// The template character "newbie.d2s" that File > New starts from: a new
// level-1 Barbarian on Normal, not hardcore, with act I open, its first
// waypoint known, no unspent points, no experience, no gold and no items.
// The values are set through the document's setters; the bytes the editor only
// carries (signature, version, section markers and the like) are the ones the
// game itself writes for a new character, so that the game reads the file too.
class NewbieTemplate {
public:
    static constexpr const char* kName = "Tallowby";
    static constexpr unsigned kClassBarbarian = 4;

    // A document holding the template.
    static CharacterDocument Build();
    // Writes the template character into the document of `e`.
    static void Fill(CharacterEdit& e);

    // Writes the template to `path` and reads it back the way the editor does;
    // returns an empty text on success, else what went wrong.
    static std::string WriteAndVerify(const std::string& path);
};

}  // namespace tallowby::tools
