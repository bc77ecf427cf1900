// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QString>
#include <string>

#include "base/text.h"

namespace tallowby {

// Puts the core's texts into the user's language. The core (savefile/,
// items/, check/, backups/, the location model) is standard C++: it hands out
// its texts as messages of its message table with their arguments. A message
// is translated in the context "tallowby::core" under its English text, and
// each argument in turn; a text the core takes as it is (a file name, a
// number, a name from the game) comes back as it is.
class CoreTexts {
public:
    static constexpr const char* kContext = MessageTable::kContext;

    // How a text taken as it is reads: UTF-8 (file names, typed texts), or
    // Latin-1 for the 8-bit texts of save files.
    using AsIsReading = QString (*)(const std::string&);

    static QString Translate(const Text& text);
    static QString Translate(const Text& text, AsIsReading asIs);
};

}  // namespace tallowby
