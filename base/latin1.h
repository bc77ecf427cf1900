// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowby {

// The save file's 8-bit texts (the character name, ear names, item
// descriptions) are Latin-1; what the tool prints and the hints show is UTF-8. Each byte is one character: 0x00-0x7F
// stay as they are, 0x80-0xFF become two-byte sequences.
std::string Latin1ToUtf8(std::string_view latin1);
// The Latin-1 bytes of UTF-8 text; no value when the text is no valid UTF-8
// or holds a character beyond U+00FF, which Latin-1 cannot hold.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8);

}  // namespace tallowby
