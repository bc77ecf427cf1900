// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Loads any bytes as a character save, saves them, loads what was saved and
// saves again. A save must be stable: the second save equals the first, and
// the reloaded document holds the same lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzzcheck.h"
#include "fuzz/support/fuzzworkspace.h"
#include "savefile/characterdocument.h"

namespace {

using tallowby::CharacterDocument;
using tallowby::ItemList;
using tallowby::fuzz::CheckItems;

bool SameRecords(const ItemList& a, const ItemList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        if (x->Raw() != y->Raw() || x->GetGems().size() != y->GetGems().size()) return false;
        for (std::size_t i = 0; i < x->GetGems().size(); ++i)
            if (x->GetGems()[i]->Raw() != y->GetGems()[i]->Raw()) return false;
        return true;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);

    CharacterDocument first("fuzz.d2s", false);
    const tallowby::LoadNotes notes = first.LoadFromBytes(input);
    CheckItems(first.Items());
    CheckItems(first.CorpseItems());
    const tallowby::Bytes saved = first.SaveToBytes();

    const auto difference = CharacterDocument::CompareWriteBack(input, saved, notes);
    const bool same = std::equal(input.begin(), input.end(), saved.begin(), saved.end());
    FUZZ_CHECK(difference.has_value() != same, "the write-back comparison disagrees with the bytes");
    if (difference) {
        FUZZ_CHECK(difference->offset <= std::min(size, saved.size()), "a difference lies past both ends");
        // Every difference comes from something the loader noticed, which names it.
        FUZZ_CHECK(difference->reason !=
                       tallowby::Text(tallowby::MessageId::ByteWouldChange, {std::to_string(difference->offset)}),
                   "a difference has no named cause");
    }

    CharacterDocument second("fuzz.d2s", false);
    second.LoadFromBytes(saved);
    const tallowby::Bytes resaved = second.SaveToBytes();
    FUZZ_CHECK(resaved == saved, "a saved file does not save back byte for byte");
    FUZZ_CHECK(SameRecords(first.Items(), second.Items()), "the item list changes through a save");
    FUZZ_CHECK(SameRecords(first.CorpseItems(), second.CorpseItems()), "the corpse list changes through a save");
    FUZZ_CHECK(first.Trailer() == second.Trailer(), "the trailer changes through a save");
    return 0;
}
