// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <span>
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

    // An item's location: `kind`, and `row` and `column` (null in a socket).
    static void WriteLocation(JsonWriter& json, const ItemLocation& location);

    // A record's bytes as upper-case hexadecimal digits, two per byte.
    static std::string Hex(std::span<const std::uint8_t> record);
};

}  // namespace tallowby::cli
