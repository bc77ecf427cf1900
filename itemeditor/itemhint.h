// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "itemeditor/itemlocations.h"
#include "items/catalogue.h"
#include "items/diabloitem.h"

namespace tallowby {

// The words an item's hint is made of, UTF-8, with %1, %2 and %3 standing for
// the values. English unless the window gives its translations.
struct ItemHintWords {
    std::string ear = "%1's ear";
    // The owner of a 26-byte ear: class and level.
    std::string earOwner = "%1, level %2";
    std::string unknownClass = "class %1";
    std::string quality = "Quality: %1";
    std::string unique = "Unique: %1";
    std::string set = "Set: %1";
    std::string unknownUnique = "unknown (%1)";
    std::string durability = "Durability: %1 / %2";
    std::string quantity = "Quantity: %1";
    // One line per gem: its socket counted from 1 and its name, a gem of the
    // lists named by grade and kind, another record by its base type.
    std::string gemLine = "Gem %1: %2";
    std::string gemName = "%1 %2";  // grade, kind
    // Why the place draws the item red.
    std::string outsideArea = "Drawn red: it lies outside the game's own area";
    std::string overlapping = "Drawn red: it shares its place with another item";
    // A body slot that several items name: which one is selected, and how
    // to reach the others.
    std::string slotItem = "Item %1 of %2 in this slot";
    std::string nextInSlot = "Choose the slot again for the next item";
    // The quality list's and the gem grade list's entries.
    std::array<std::string, kQualityCount> qualities = EnglishQualities();
    std::array<std::string, kGemGradeCount> gemGrades = EnglishGemGrades();
    std::string gridPlace = "%1, row %2, column %3";  // area, row, column counted from 1
    std::string wornPlace = "Worn: %1";
    std::string corpsePlace = "Corpse, row %1";
    std::string stash = "Stash";
    std::string inventory = "Inventory";
    std::string cube = "Horadric Cube";
    std::string belt = "Belt";
    // Body slots 0 to 10 by number.
    std::array<std::string, 11> bodySlots{"no slot", "Head",   "Amulet", "Chest", "Weapon", "Shield",
                                          "Ring 1",  "Ring 2", "Belt",   "Feet",  "Hands"};
    std::string unknownSlot = "slot %1";
    // The character classes 0 to 4 by number, for an ear's owner.
    std::array<std::string, 5> classes{"Amazon", "Sorceress", "Necro", "Paladin", "Barbarian"};
    static std::array<std::string, kQualityCount> EnglishQualities();
    static std::array<std::string, kGemGradeCount> EnglishGemGrades();

    // Between the lines when a hint is shown on one line (the status bar).
    std::string lineSeparator = "; ";
    // Between the hints of several items covering one place.
    std::string itemSeparator = " | ";
};

// What the item editor tells about one item in the hint of its place: its
// type text, quality, unique or set name, durability, quantity, each gem by
// grade and kind, why its place draws it red, and where it lies; an ear tells
// its name (a 26-byte ear also its owner's class and level) and place. A
// record of a kind without a quality, durability or quantity (a simple item
// of 1.04-1.06) leaves those lines out, and so does an item whose quantity
// reads 0 or whose durability reads 0 / 0 (the catalogue does not say which
// types use them: a sword's quantity, a ring's durability). Built from the
// item alone, without a window, so that every place shows the same words.
class ItemHint {
public:
    // The hint of an item of the character's list (placed by its own
    // location), or of row `corpseRow` of the corpse list; `red` tells why
    // its place draws it red.
    ItemHint(const DiabloItem& item, std::optional<int> corpseRow, const ItemHintWords& words = {},
             ItemLocations::RedReasons red = {});

    // One line per fact, UTF-8.
    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines for a tool tip, one under another.
    std::string ToolTip() const;
    // The lines on one line, for the status bar.
    std::string StatusLine() const;
    // Where the item lies (the last line), or "" for an item in a socket.
    const std::string& Place() const { return place_; }
    // The lines but the place, on one line: what the item is.
    std::string Description() const;

private:
    std::string joined(const std::string& separator, bool withPlace) const;

    std::vector<std::string> lines_;
    std::string lineSeparator_;
    std::string place_;
};

// The names an item's hint is made of: its base type, quality, unique or set
// name and the gems set in it (a gem of the lists by grade and kind, another
// record by its base type), or an ear's owner; UTF-8, each "" when the item
// has none.
struct ItemHintNames {
    std::string earName;
    std::string type;
    std::string quality;
    std::string unique;
    std::string set;
    std::vector<std::string> gems;  // in gem order

    ItemHintNames(const DiabloItem& item, const ItemHintWords& words = {});
};

// The name an item goes by where it lies, UTF-8: an ear's "NAME's ear", a
// unique's or a set item's own name, else its base type without the
// catalogue's code and footprint ("Short Sword").
std::string ItemShownName(const DiabloItem& item, const ItemHintWords& words = {});

// %1, %2 and %3 of `pattern` replaced by the values given, in one pass.
std::string FillHintPattern(const std::string& pattern, const std::vector<std::string>& values);

// The file's 8-bit text (Latin-1) as UTF-8.
std::string FileTextToUtf8(const std::string& latin1);

}  // namespace tallowby
