// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "base/latin1.h"

namespace tallowby {

// Converts text between Latin-1 and UTF-8 in both directions without a lookup table: a Latin-1
// byte's value is its code point, so only the bit layout changes. Writing UTF-8 cannot fail on its
// input; reading it stops at the first sequence Latin-1 cannot hold and gives no value, not the
// part converted so far.
std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() * 2);
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out.push_back(c);
        } else {
            // U+0080 to U+00FF: 110000xx 10xxxxxx
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto code = static_cast<unsigned char>(utf8[i]);
        if (code < 0x80) {
            out.push_back(utf8[i]);
            continue;
        }
        // Only 110000xx 10xxxxxx (U+0080 to U+00FF) has a Latin-1 byte.
        if ((code & 0xFE) != 0xC2 || i + 1 >= utf8.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // The bytes 0xC3 0xA9 give 11 from the lead byte and 101001 from the next, together 0xE9.
        out.push_back(static_cast<char>(((code & 0x03) << 6) | (next & 0x3F)));
        ++i;
    }
    return out;
}

}  // namespace tallowby
