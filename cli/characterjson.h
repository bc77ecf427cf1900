// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <string>

#include "cli/jsonwriter.h"
#include "items/diabloitem.h"
#include "savefile/characterdocument.h"

namespace tallowby::cli {

// The JSON object that `tallowby-cli info --json` prints for a loaded
// character: the sheet's values, the presence flags, skills, waypoints, the
// counts as read and both item lists with their gems. Its keys are a contract
// that scripts rely on.
class CharacterJson {
public:
    // The whole object, without a line end.
    static std::string Write(const CharacterDocument& document);

    // One item object: record bytes, ear and name, type and its catalogue text,
    // quality, unique or set id, quantity, durability, location and gems.
    static void WriteItem(JsonWriter& json, const DiabloItem& item);

    // A record's 27 bytes as 54 upper-case hexadecimal digits.
    static std::string Hex(const ItemRecord& record);
};

}  // namespace tallowby::cli
