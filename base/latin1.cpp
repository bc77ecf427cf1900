// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "base/latin1.h"

namespace tallowby {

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

}  // namespace tallowby
