// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "itemeditor/itemhint.h"

#include <gtest/gtest.h>

#include "items/catalogue.h"
#include "tests/itemeditor/editorfixture.h"

namespace tallowby {
namespace {

using test::MakeEarAt;
using test::MakeItemAt;

constexpr unsigned kRing = 0x119;
constexpr unsigned kShortSword = 0x19;

// Runs the change on the item and hands the same pointer back, so a case can build and alter its
// item inside one braced initializer. The pointer is dereferenced at once and must not be null.
ItemPtr With(ItemPtr item, const std::function<void(DiabloItem&)>& change) {
    change(*item);
    return item;
}

TEST(ItemHint, TellsEachKindOfItemAndPlace) {
    // The corpse row counts from 0 and is empty for an item that is not on the corpse. The lines
    // are in the order the hint gives them: name, quality, details, then place.
    struct Case {
        const char* what;
        ItemPtr item;
        std::optional<int> corpseRow;
        std::vector<std::string> lines;
    };
    // A braced list for the vector would have to copy each Case, item pointer included; push_back
    // moves the temporary in instead.
    std::vector<Case> cases;
    // Places are stored from 0 and shown from 1: row 1, column 4 reads "row 2, column 5". The row
    // comes before the column in MakeItemAt.
    cases.push_back({"a plain sword in the inventory",
                     With(MakeItemAt(kShortSword, LocationKind::Inventory, 1, 4),
                          [](DiabloItem& i) {
                              i.SetQuality(3);
                              i.SetCurrentDurability(10);
                              i.SetMaxDurability(24);
                          }),
                     std::nullopt,
                     {"Short Sword", "Quality: Superior", "Durability: 10 / 24", "Inventory, row 2, column 5"}});
    // For a worn item the number after the kind is the body slot, and the final 0 shows up nowhere
    // in the hint. The ring has no durability set, so no durability line is expected.
    cases.push_back({"a unique ring worn",
                     With(MakeItemAt(kRing, LocationKind::Equipped, bodyslot::Ring2, 0),
                          [](DiabloItem& i) {
                              i.SetQuality(7);
                              // Quality decides which names the id is looked up in. With quality 7
                              // the id 120 gives the unique name Nagelring; the set item below
                              // stores its id in the same field, but quality 5 turns 15 into the
                              // set name Arcanna.
                              i.SetUniqueSetId(120);
                          }),
                     std::nullopt,
                     {"Ring", "Quality: Unique Item (gold name)", "Unique: Nagelring", "Worn: Ring 2"}});
    cases.push_back({"a set item in the stash",
                     With(MakeItemAt(test::kAxe, LocationKind::Stash, 3, 0),
                          [](DiabloItem& i) {
                              i.SetQuality(5);
                              i.SetUniqueSetId(15);
                          }),
                     std::nullopt,
                     {"Axe", "Quality: Set item (green name)", "Set: Arcanna", "Stash, row 4, column 1"}});
    cases.push_back(
        {"a unique id past the table",
         With(MakeItemAt(kRing, LocationKind::Cube, 0, 2),
              [](DiabloItem& i) {
                  i.SetQuality(7);
                  // An id without a name must still give a line, and the number stays in it so
                  // that the user can see what the item holds.
                  i.SetUniqueSetId(200);
              }),
         std::nullopt,
         {"Ring", "Quality: Unique Item (gold name)", "Unique: unknown (200)", "Horadric Cube, row 1, column 3"}});
    cases.push_back({"a stack of potions on the belt",
                     With(MakeItemAt(test::kPotion, LocationKind::Belt, 3, 2),
                          [](DiabloItem& i) {
                              i.SetQuality(2);
                              // The quantity is printed in full, with no digit grouping and no
                              // upper limit applied.
                              i.SetQuantity(524287);
                          }),
                     std::nullopt,
                     {"Full Rejuvenation potion", "Quality: Normal", "Quantity: 524287", "Belt, row 4, column 3"}});
    // The item's own stored row is 0, yet the hint says row 7: the row comes from the separate
    // corpse row, 6 plus 1. A corpse place has no column.
    cases.push_back({"a corpse item",
                     With(MakeItemAt(test::kWand, LocationKind::Corpse, 0, 0), [](DiabloItem& i) { i.SetQuality(4); }),
                     6,
                     {"Wand", "Quality: Magic (blue name)", "Corpse, row 7"}});
    // An ear gets just its name and its place; there is no quality line, unlike for the other
    // items here.
    cases.push_back({"an ear in the inventory",
                     MakeEarAt("Wirt", LocationKind::Inventory, 0, 7),
                     std::nullopt,
                     {"Wirt's ear", "Inventory, row 1, column 8"}});
    // The ear's own location says stash, but a given corpse row takes precedence. The row is 0 on
    // purpose: the hint has to ask whether a row is present, not whether it is non-zero.
    cases.push_back(
        {"an ear on the corpse", MakeEarAt("Jorg", LocationKind::Stash, 0, 0), 0, {"Jorg's ear", "Corpse, row 1"}});
    // A slot without a name is shown by its stored number, so 13 stays 13 and is not raised by one
    // as grid rows and columns are.
    cases.push_back({"a worn item in a slot no place shows",
                     With(MakeItemAt(kRing, LocationKind::Equipped, 13, 0), [](DiabloItem& i) { i.SetQuality(2); }),
                     std::nullopt,
                     {"Ring", "Quality: Normal", "Worn: slot 13"}});
    // Durability that reads anything but 0 / 0 is the item's own: an item
    // worn out to 0 of 30, or one whose maximum reads 0 (indestructible).
    cases.push_back({"a sword worn down to 0",
                     With(MakeItemAt(kShortSword, LocationKind::Stash, 0, 0),
                          [](DiabloItem& i) {
                              i.SetQuality(2);
                              i.SetMaxDurability(30);
                          }),
                     std::nullopt,
                     {"Short Sword", "Quality: Normal", "Durability: 0 / 30", "Stash, row 1, column 1"}});
    cases.push_back({"an indestructible sword",
                     With(MakeItemAt(kShortSword, LocationKind::Stash, 0, 0),
                          [](DiabloItem& i) {
                              i.SetQuality(2);
                              // Here the maximum is the half that stays 0, the reverse of the case
                              // above. Together they show that one non-zero half is enough for the
                              // durability line, so a test of the maximum alone would lose this
                              // one.
                              i.SetCurrentDurability(5);
                          }),
                     std::nullopt,
                     {"Short Sword", "Quality: Normal", "Durability: 5 / 0", "Stash, row 1, column 1"}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hint is built once per case, and its three forms are then checked against the same
        // expected lines.
        const ItemHint hint(*c.item, c.corpseRow);
        EXPECT_EQ(hint.Lines(), c.lines);
        std::string joined;
        std::string stacked;
        for (const std::string& line : c.lines) {
            // The separator goes between lines and never in front of the first, so the ear case
            // gives "Wirt's ear; Inventory, row 1, column 8".
            joined += (joined.empty() ? "" : "; ") + line;
            stacked += (stacked.empty() ? "" : "\n") + line;
        }
        EXPECT_EQ(hint.StatusLine(), joined);
        EXPECT_EQ(hint.ToolTip(), stacked);
    }
}

TEST(ItemHint, NamesGemsByGradeAndKindAndOddSocketRecordsByType) {
    auto sword = MakeItemAt(kShortSword, LocationKind::Inventory, 0, 0);
    sword->SetSocketed(true);
    sword->SetQuality(2);
    ItemRecord ruby = MakeGemRecord(1);
    ItemRecord skull = MakeGemRecord(2);
    ItemRecord potion = MakeGemRecord(3);
    sword->AddGem(ruby);
    sword->AddGem(skull);
    sword->AddGem(potion);
    // The types are set through GetGems() because the hint reads the gems from the sword, not from
    // the local records. GemItemType takes the kind and then the grade, both as numbers; grade 0
    // is Chipped.
    sword->GetGems()[0]->SetItemType(GemItemType(5, 0));  // Chipped Ruby
    sword->GetGems()[1]->SetItemType(0x168);              // Perfect Skull
    sword->GetGems()[2]->SetItemType(0x113);              // a potion in a socket
    const ItemHint hint(*sword, std::nullopt);
    // Each gem on its own line, by its socket: grade and kind can be told apart
    // from the item's own quality and from one another.
    EXPECT_EQ(hint.Lines(),
              (std::vector<std::string>{"Short Sword", "Quality: Normal", "Gem 1: Chipped Ruby", "Gem 2: Perfect Skull",
                                        "Gem 3: Full Rejuvenation potion", "Inventory, row 1, column 1"}));
    // Description() holds the same lines as the hint except the place, which is the last of them.
    EXPECT_EQ(hint.Description(),
              "Short Sword; Quality: Normal; Gem 1: Chipped Ruby; Gem 2: Perfect Skull; Gem 3: Full "
              "Rejuvenation potion");
}

TEST(ItemHint, SaysWhyItsPlaceDrawsTheItemRed) {
    const auto ring = MakeItemAt(kRing, LocationKind::Stash, 3, 6);
    // The last argument holds the two reasons, outside the area first and overlapping second. The
    // hint repeats what it is told: no second item exists here, yet the overlap line appears. The
    // empty braces before it keep the default words.
    const std::vector<std::string> lines = ItemHint(*ring, std::nullopt, {}, {true, true}).Lines();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Ring", "Quality: Cracked", "Drawn red: it lies outside the game's own area",
                                        "Drawn red: it shares its place with another item", "Stash, row 4, column 7"}));
    // What the item is stays apart from why its place shows it so.
    EXPECT_EQ(ItemHint(*ring, std::nullopt, {}, {true, false}).Description(),
              "Ring; Quality: Cracked; Drawn red: it lies outside the game's own area");
    // Without reasons no red line appears. The quality was never set on this ring, and it reads as
    // Cracked.
    EXPECT_EQ(ItemHint(*ring, std::nullopt).Description(), "Ring; Quality: Cracked");
}

TEST(ItemHint, TakesTheWindowsWords) {
    ItemHintWords words;
    words.ear = "Ohr von %1";
    // The values are the place name, the row and the column, in that order, with row and column
    // already counted from 1.
    words.gridPlace = "%1, Zeile %2, Spalte %3";
    words.inventory = "Inventar";
    // This separator replaces "; " in both the status line and the description.
    words.lineSeparator = " / ";
    const auto ear = MakeEarAt("Wirt", LocationKind::Inventory, 2, 3);
    EXPECT_EQ(ItemHint(*ear, std::nullopt, words).StatusLine(), "Ohr von Wirt / Inventar, Zeile 3, Spalte 4");
    // The quality and gem grade names are the window's too.
    words.quality = "Qualität: %1";
    // The names are indexed by the item's quality number, so entry 4 is the one used by the wand
    // below.
    words.qualities[4] = "Magisch (blauer Name)";
    words.gemLine = "Juwel %1: %2";
    // The grade is %1 and the kind is %2, so this pattern turns the order round and puts the grade
    // in brackets.
    words.gemName = "%2 (%1)";
    words.gemGrades[3] = "Makellos";
    auto wand = MakeItemAt(test::kWand, LocationKind::Inventory, 0, 0);
    wand->SetQuality(4);
    wand->SetSocketed(true);
    wand->AddGem(MakeGemRecord(1));
    // Grade 3 picks the replaced entry "Makellos", while kind 5 keeps its default name Ruby, since
    // words that are not replaced stay as they were.
    wand->GetGems()[0]->SetItemType(GemItemType(5, 3));
    EXPECT_EQ(ItemHint(*wand, std::nullopt, words).Description(),
              "Wand / Qualität: Magisch (blauer Name) / Juwel 1: Ruby (Makellos)");
    // A pattern names each value once; a number past the values stays as written.
    EXPECT_EQ(FillHintPattern("%2-%1 %3 100%", {"a", "b"}), "b-a %3 100%");
}

}  // namespace
}  // namespace tallowby
