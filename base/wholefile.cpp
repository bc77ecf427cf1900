// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/wholefile.h"

#include <fstream>

#include "base/utf8path.h"

namespace tallowby {

std::optional<Bytes> ReadWholeFile(const std::string& name) {
    std::ifstream in(PathFromUtf8(name), std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (in.eof()) break;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace tallowby
