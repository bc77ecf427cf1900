// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QString>
#include <string>

namespace tallowby {

// Puts the core's texts into the user's language. The core (savefile/,
// items/, the location model) is standard C++ and speaks English only; the
// window layer passes every core text it shows through Translate, which looks
// it up in the translation context "tallowby::core". coretexts.cpp lists each
// core text for lupdate, and the messages the core builds from parts as
// patterns with place markers (%1, %2), whose parts are translated in turn.
// A text that is no core text (a file name, a number, a text the window has
// translated already) comes back as it is.
class CoreTexts {
public:
    static constexpr const char* kContext = "tallowby::core";

    static QString Translate(const std::string& text);
    static QString Translate(const char* text) { return Translate(std::string(text ? text : "")); }
};

}  // namespace tallowby
