// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/wholefile.h"
#include "itemeditor/itemhint.h"
#include "items/diabloitem.h"

namespace tallowby {

class CharacterDocument;

// Which items a search looks for: words that must all occur in the names of
// an item's hint (its base type, quality, unique or set name, gems, or an
// ear's owner), in any order and case; and, when given, one quality and one
// kind of place (Stash, Inventory, Cube, Belt, Equipped for worn items, or
// Corpse for the corpse's items).
struct ItemQuery {
    std::string text;  // UTF-8
    std::optional<unsigned> quality = std::nullopt;
    std::optional<LocationKind> place = std::nullopt;
};

// One item a search found: the character and file it belongs to, where it
// lies in the document (which list and which entry) and as the hints say it,
// and what it is.
struct FoundItem {
    std::string file;       // UTF-8
    std::string character;  // the character's name, UTF-8
    bool onCorpse = false;  // in the corpse's list rather than the character's
    std::size_t index = 0;  // its entry in that list
    ItemLocation location;  // as its record gives it
    std::string place;      // "Stash, row 1, column 2", "Worn: Head", "Corpse, row 3"
    std::string hint;       // the item's hint without its place, on one line
    unsigned type = 0;
    std::string typeText;  // UTF-8
    Bytes raw;             // the item's own record
};

// Finds the items a query asks for in loaded characters. The words of the
// hints are English unless the window gives its translations; the names
// matched are the catalogue's own, so a search finds the same in any language.
class ItemSearch {
public:
    explicit ItemSearch(const ItemQuery& query, ItemHintWords words = {});

    bool Matches(const DiabloItem& item, bool onCorpse) const;

    // Every matching item of the document, the character's list first, then
    // the corpse's, each in list order. `file` names the document's file.
    std::vector<FoundItem> Find(const CharacterDocument& document, const std::string& file) const;

    // The result for an item found: entry `index` of the character's list
    // (or of the corpse's) of `file`, the character named `character`.
    static FoundItem Describe(const DiabloItem& item, bool onCorpse, std::size_t index, const std::string& file,
                              const std::string& character, const ItemHintWords& words);

    // The text with its letters (ASCII and Latin-1) in lower case, so that
    // comparisons ignore case.
    static std::string FoldCase(const std::string& utf8);

private:
    // Whether every word occurs in one of the item's names, looked up in the
    // names prepared for the search; no value for an item of more gems than
    // it has room for, which is matched by its hint's names made afresh.
    std::optional<bool> matchesPrepared(const DiabloItem& item) const;

    std::vector<std::string> words_;  // folded
    // The names the words are looked for in, folded, made once per search:
    // base types, qualities, unique and set names, gems by kind and grade.
    std::vector<std::string> typeNames_;
    std::vector<std::string> qualityNames_;
    std::vector<std::string> uniqueNames_;
    std::vector<std::string> setNames_;
    std::vector<std::string> gemNames_;  // kind * kGemGradeCount + grade
    std::optional<unsigned> quality_;
    std::optional<LocationKind> place_;
    ItemHintWords hintWords_;
};

}  // namespace tallowby
