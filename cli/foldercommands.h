// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tallowby::cli {

// `tallowby-cli list` and `tallowby-cli find`: the characters of save
// folders, one line (or JSON object) per save, and the items of every save of
// the folders whose hints match a text. A folder operand lists its `.d2s`
// files sorted by name; a file operand stands for itself.
class FolderCommands {
public:
    // Exit 0, or 2 when a folder cannot be read.
    static int List(const std::vector<std::string>& folders, bool json, std::FILE* out, std::FILE* err);
    // Exit 0 when an item was found, 1 when none, 2 when a folder cannot be read.
    static int Find(const std::string& text, const std::vector<std::string>& folders, bool json, std::FILE* out,
                    std::FILE* err);
};

}  // namespace tallowby::cli
