// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tallowby {

// The whole state of a character document apart from its file name, its name
// flag and its Modified flag, small enough to keep one per undo step: the
// bytes a save would write now, and what those bytes alone do not say (the
// counts as read, the corpse section as read,
// how the records group into items with their gems, and the item
// descriptions, which only item files store).
struct DocumentSnapshot {
    std::vector<std::uint8_t> bytes;
    std::uint8_t corpseForm = 0;  // CharacterDocument::CorpseForm as read
    std::uint16_t itemCount = 0;
    std::uint16_t corpseItemCount = 0;
    std::size_t topLevelItems = 0;        // the first entries of gemCounts belong to Items
    std::vector<std::uint8_t> gemCounts;  // gem records per item, Items then CorpseItems
    std::size_t trailerLength = 0;
    // One per record in the order of `bytes` (each item, then its gems); empty
    // when no record has a description.
    std::vector<std::string> descriptions;

    // Memory the snapshot holds, for the history's bound.
    std::size_t Size() const;

    friend bool operator==(const DocumentSnapshot&, const DocumentSnapshot&) = default;
};

}  // namespace tallowby
