// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <memory>
#include <string>

#include "items/diabloitem.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

namespace tallowby::test {

// Base types with the footprints the tests rely on (checked in the tests).
inline constexpr unsigned kPotion = 0x113;         // 1 x 1
inline constexpr unsigned kAxe = 0x01;             // 3 rows x 2 columns
inline constexpr unsigned kTwoHandedSword = 0x21;  // 4 x 1
inline constexpr unsigned kWand = 0x0a;            // 2 x 1

// A plain item of `type` placed at (kind, row or slot, column).
inline ItemPtr MakeItemAt(unsigned type, LocationKind kind, int row, int column, std::uint8_t fill = 0) {
    auto item = std::make_unique<DiabloItem>(MakeRecord(type, 0, fill));
    item->SetLocation(kind, row, column);
    return item;
}

inline ItemPtr MakeEarAt(const std::string& name, LocationKind kind, int row, int column) {
    auto ear = std::make_unique<DiabloItem>(MakeEarRecord(name));
    ear->SetLocation(kind, row, column);
    return ear;
}

// Appends an item to a list and returns it.
inline DiabloItem* Add(ItemList& list, ItemPtr item) {
    list.push_back(std::move(item));
    return list.back().get();
}

// Appends an item to the document's item list, or its corpse list, and
// returns it: part of setting the character up, so Modified stays as it was,
// as if the item had been read from the file.
inline DiabloItem* AddTo(CharacterDocument& doc, bool corpse, ItemPtr item) {
    const bool modified = doc.Modified();
    DiabloItem* added = item.get();
    doc.Change([&](CharacterEdit& set) { (corpse ? set.CorpseItems() : set.Items()).push_back(std::move(item)); });
    if (!modified) doc.DiscardChanges();
    return added;
}
inline DiabloItem* Add(CharacterDocument& doc, ItemPtr item) { return AddTo(doc, false, std::move(item)); }
inline DiabloItem* AddToCorpse(CharacterDocument& doc, ItemPtr item) { return AddTo(doc, true, std::move(item)); }

// An empty character, not modified.
inline CharacterDocument MakeDocument() { return CharacterDocument("tester.d2s", false); }

}  // namespace tallowby::test
