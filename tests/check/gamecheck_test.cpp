// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "check/gamecheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "base/scripteddialogs.h"
#include "savefile/characterdocument.h"
#include "savefile/charactersheet.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;

// The expected lines below repeat these codes in hex, as in "Hand Axe (0x00)", so a code changed
// here has to be changed in those texts too.
constexpr unsigned kHandAxe = 0x00;  // 3 rows by 1 column
constexpr unsigned kRing = 0x119;    // 1 by 1
constexpr unsigned kAmulet = 0x117;
constexpr unsigned kNotTranslated = 0x10C;
// Differs from kNotTranslated, which the catalogue has an entry for: this code is reported as
// UnknownItemType, the other as UnnamedItemType.
constexpr unsigned kUnknown = 0x169;
constexpr unsigned kSkullGem = 0x168;
constexpr unsigned kBuckler = 0xC5;
constexpr unsigned kMinorHealing = 0x15A;
constexpr unsigned kTownPortal = 0x120;

// A level 1 character with no experience, no gold and no items: nothing to find.
CharacterDocument Clean() {
    CharacterDocument d("fixture.d2s", false);
    d.LoadFromBytes(SaveBuilder{}.Build());
    return d;
}

// Puts an item of any record kind at a place of the main list.
DiabloItem& PutRecord(CharacterDocument& d, const ItemRecord& record, LocationKind kind, int row, int column) {
    // The location is set after the record is read, so it replaces whatever place the record's own
    // bytes hold. Items are appended, so the order of calls decides the index a finding reports.
    auto item = std::make_unique<DiabloItem>(record);
    item->SetLocation(kind, row, column);
    // The lambda moves the item out of the local pointer, which is empty afterwards. That is why
    // the reference returned is taken from the document's list.
    d.Change([&](CharacterEdit& set) { set.Items().push_back(std::move(item)); });
    return *d.Items().back();
}

// Like PutRecord, for a record built from a numeric base type. Rows and columns count from 0 here
// but from 1 in the findings: row 2, column 0 is reported as "row 3, column 1".
DiabloItem& Put(CharacterDocument& d, unsigned type, LocationKind kind, int row, int column) {
    auto item = std::make_unique<DiabloItem>(MakeRecord(type));
    item->SetLocation(kind, row, column);
    d.Change([&](CharacterEdit& set) { set.Items().push_back(std::move(item)); });
    return *d.Items().back();
}

// What one finding must look like. The defaults suit findings on the character sheet, which point
// at no item. For the others, index is the position in the named list and gem the position among
// that item's gems, both from 0, so gem 1 reads "socket 2" in the line.
struct Expected {
    FindingKind kind;
    std::string line;
    FindingList list = FindingList::None;
    int index = -1;
    int gem = -1;
};

// Each case breaks one rule on a fresh clean character and expects exactly one finding, compared
// field by field. This also shows that no other rule reacts to the same data.
TEST(GameCheck, EachRuleFindsItsProblemAndNamesWhatAndWhere) {
    struct Case {
        const char* name;
        std::function<void(CharacterDocument&)> make;
        Expected expected;
    };
    const Case cases[] = {
        {"experience beyond the level's band",
         [](CharacterDocument& d) { d.Change([&](CharacterEdit& set) { set.SetExperience(5000); }); },
         {FindingKind::LevelExperience,
          "Level 1 does not match Experience 5000 (level 1 needs 0 to 500; the game crashes when the character "
          "kills something), character sheet"}},
        {"level above 99",
         [](CharacterDocument& d) { d.Change([&](CharacterEdit& set) { set.SetLevel(150); }); },
         {FindingKind::LevelExperience,
          "Level 150 does not match Experience 0 (the highest level is 99; the game crashes when the character "
          "kills something), character sheet"}},
        {"gold above the level's limit",
         [](CharacterDocument& d) { d.Change([&](CharacterEdit& set) { set.SetGold(50001); }); },
         {FindingKind::GoldLimit,
          "Gold on person 50001 is above the limit of 50000 for level 1 (the game zeroes it), character sheet"}},
        {"stash gold above the level's limit",
         [](CharacterDocument& d) { d.Change([&](CharacterEdit& set) { set.SetStashGold(4000000000u); }); },
         {FindingKind::GoldLimit,
          "Gold in stash 4000000000 is above the limit of 50000 for level 1 (the game zeroes it), character sheet"}},
        {"two items sharing cells",
         [](CharacterDocument& d) {
             Put(d, kHandAxe, LocationKind::Inventory, 0, 0);
             // The axe covers rows 0 to 2 of column 0, so the ring lies on its lowest cell. The
             // finding belongs to the later item, index 1, and names the earlier one as the item
             // overlapped.
             Put(d, kRing, LocationKind::Inventory, 2, 0);
         },
         {FindingKind::Overlap, "Ring (0x119) overlaps Hand Axe (0x00), inventory row 3, column 1", FindingList::Items,
          1}},
        {"two items in one belt cell",
         [](CharacterDocument& d) {
             Put(d, kMinorHealing, LocationKind::Belt, 1, 2);
             Put(d, kTownPortal, LocationKind::Belt, 1, 2);
         },
         {FindingKind::Overlap,
          "Scroll of Town Portal (0x120) overlaps Minor Healing Potion (0x15A), belt row 2, column 3",
          FindingList::Items, 1}},
        {"a shield on the feet",
         [](CharacterDocument& d) { Put(d, kBuckler, LocationKind::Equipped, 9, 0); },
         {FindingKind::WrongBodySlot,
          "Buckler (0xC5) cannot be worn in this body slot (the game takes it off or refuses it), body slot feet",
          FindingList::Items, 0}},
        {"a potion on the head",
         [](CharacterDocument& d) { Put(d, kMinorHealing, LocationKind::Equipped, 1, 0); },
         {FindingKind::WrongBodySlot,
          "Minor Healing Potion (0x15A) cannot be worn in this body slot (the game takes it off or refuses it), body "
          "slot head",
          FindingList::Items, 0}},
        {"a hand axe in the belt",
         [](CharacterDocument& d) { Put(d, kHandAxe, LocationKind::Belt, 0, 1); },
         {FindingKind::NotForBelt,
          "Hand Axe (0x00) cannot lie in the belt, which takes only potions and scrolls, belt row 1, column 2",
          FindingList::Items, 0}},
        {"a 1.04 record",
         [](CharacterDocument& d) {
             // An older record comes first, so the finding must skip index 0 and point at index 1.
             // The two newer records share one finding, which gives their number in its text.
             Put(d, kRing, LocationKind::Inventory, 0, 0);
             PutRecord(d, test::MakeSimpleRecord("hp1"), LocationKind::Inventory, 0, 3);
             PutRecord(d, test::MakeSimpleRecord("hp1"), LocationKind::Inventory, 0, 4);
         },
         {FindingKind::NewerRecords,
          "Minor Healing Potion (0x15A) is a record of releases 1.04 to 1.06, which releases 1.00 to 1.03 cannot "
          "read (the first of 2 such records in this character), inventory row 1, column 4",
          FindingList::Items, 1}},
        {"an item reaching below the stash",
         [](CharacterDocument& d) { Put(d, kHandAxe, LocationKind::Stash, 2, 0); },
         {FindingKind::OutsideArea, "Hand Axe (0x00) lies outside the game's stash, stash row 3, column 1",
          FindingList::Items, 0}},
        {"an item in the cube's extra column",
         [](CharacterDocument& d) { Put(d, kRing, LocationKind::Cube, 0, 3); },
         {FindingKind::OutsideArea, "Ring (0x119) lies outside the game's cube, cube row 1, column 4",
          FindingList::Items, 0}},
        {"an ear past the inventory's edge",
         [](CharacterDocument& d) {
             auto ear = std::make_unique<DiabloItem>(MakeEarRecord("Zed"));
             // Column 10 is reported as column 11 and is already outside the inventory. An ear is
             // named after its owner, without a base type code.
             ear->SetLocation(LocationKind::Inventory, 0, 10);
             d.Change([&](CharacterEdit& set) { set.Items().push_back(std::move(ear)); });
         },
         {FindingKind::OutsideArea, "Zed's ear lies outside the game's inventory, inventory row 1, column 11",
          FindingList::Items, 0}},
        {"two rings on one finger",
         [](CharacterDocument& d) {
             // For worn items the row is the number of the body slot and the column stays 0; 6 is
             // reported as "ring 1".
             Put(d, kRing, LocationKind::Equipped, 6, 0);
             Put(d, kRing, LocationKind::Equipped, 6, 0);
         },
         {FindingKind::SharedBodySlot, "Ring (0x119) is worn in the same body slot as Ring (0x119), body slot ring 1",
          FindingList::Items, 1}},
        {"a sixteenth item on the corpse",
         [](CharacterDocument& d) {
             // Fifteen rings fill the corpse and the sixteenth item, at i == 15, is an amulet, so
             // the line proves that the surplus item is the one named.
             for (int i = 0; i < 16; ++i)
                 d.Change([&](CharacterEdit& set) {
                     set.CorpseItems().push_back(std::make_unique<DiabloItem>(MakeRecord(i == 15 ? kAmulet : kRing)));
                 });
         },
         {FindingKind::CorpseOverfull, "Amulet (0x117) lies beyond the 15 items the game's corpse holds, corpse row 16",
          FindingList::CorpseItems, 15}},
        {"a base type the catalogue calls not translated",
         [](CharacterDocument& d) { Put(d, kNotTranslated, LocationKind::Equipped, 2, 0); },
         {FindingKind::UnnamedItemType,
          "\"Not translated\" (0x10C) is a base type the game's tables hold without a name (the game shows it as "
          "\"Not translated\"), body slot amulet",
          FindingList::Items, 0}},
        {"an unknown base type on the corpse",
         [](CharacterDocument& d) {
             // A known ring goes first, so the unknown item gets index 1. On the corpse the row
             // reported is the position in the list plus one, here "corpse row 2".
             d.Change([&](CharacterEdit& set) {
                 set.CorpseItems().push_back(std::make_unique<DiabloItem>(MakeRecord(kRing)));
             });
             d.Change([&](CharacterEdit& set) {
                 set.CorpseItems().push_back(std::make_unique<DiabloItem>(MakeRecord(kUnknown)));
             });
         },
         {FindingKind::UnknownItemType, "Unknown (0x169) is a base type the game does not know, corpse row 2",
          FindingList::CorpseItems, 1}},
        {"an unknown gem in a socket",
         [](CharacterDocument& d) {
             // The reference from Put stays usable because the document now owns this item, so the
             // gems reach the axe inside the document.
             DiabloItem& axe = Put(d, kHandAxe, LocationKind::Inventory, 0, 0);
             axe.AddGem(MakeGemRecordOf(kSkullGem));
             // The skull gem before it is a known type and gives no finding; this one is the
             // second gem, hence gem 1 and "socket 2".
             axe.AddGem(MakeGemRecordOf(0x1F0));
         },
         {FindingKind::UnknownItemType,
          "Gem Unknown (0x1F0) is a base type the game does not know, socket 2 of Hand Axe (0x00) at inventory row "
          "1, column 1",
          FindingList::Items, 0, 1}},
        // The records of 1.04-1.06 meet every rule.
        {"a 15-byte potion on a 31-byte axe",
         [](CharacterDocument& d) {
             // The code "hax" must lead to the same name and the same three rows as type 0x00,
             // otherwise the potion at row 2 would not touch the axe.
             PutRecord(d, test::MakeExtendedRecord("hax"), LocationKind::Inventory, 0, 0);
             PutRecord(d, test::MakeSimpleRecord("hp1"), LocationKind::Inventory, 2, 0);
         },
         {FindingKind::Overlap, "Minor Healing Potion (0x15A) overlaps Hand Axe (0x00), inventory row 3, column 1",
          FindingList::Items, 1}},
        {"a 31-byte ring past the cube's edge",
         [](CharacterDocument& d) { PutRecord(d, test::MakeExtendedRecord("rin"), LocationKind::Cube, 0, 3); },
         {FindingKind::OutsideArea, "Ring (0x119) lies outside the game's cube, cube row 1, column 4",
          FindingList::Items, 0}},
        {"a 31-byte ring on a 27-byte ring's finger",
         [](CharacterDocument& d) {
             Put(d, kRing, LocationKind::Equipped, 6, 0);
             // The two rings are stored in different record kinds, yet they must compare as two
             // items in one slot and be named alike.
             PutRecord(d, test::MakeExtendedRecord("rin"), LocationKind::Equipped, 6, 0);
         },
         {FindingKind::SharedBodySlot, "Ring (0x119) is worn in the same body slot as Ring (0x119), body slot ring 1",
          FindingList::Items, 1}},
        {"a base code the catalogue does not know",
         [](CharacterDocument& d) { PutRecord(d, test::MakeExtendedRecord("zzz"), LocationKind::Stash, 0, 0); },
         {FindingKind::UnknownItemType, "Unknown (zzz) is a base type the game does not know, stash row 1, column 1",
          FindingList::Items, 0}},
        {"a 26-byte ear past the stash's edge",
         [](CharacterDocument& d) { PutRecord(d, test::MakeEar26Record("Zed", 1, 5), LocationKind::Stash, 0, 6); },
         {FindingKind::OutsideArea, "Zed's ear lies outside the game's stash, stash row 1, column 7",
          FindingList::Items, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new character for each case keeps the items and sheet values of one case out of the
        // next.
        CharacterDocument d = Clean();
        c.make(d);
        auto findings = GameCheck::Run(d);
        // The note of the records of 1.04-1.06 comes with every case of them.
        if (c.expected.kind != FindingKind::NewerRecords)
            std::erase_if(findings, [](const Finding& f) { return f.kind == FindingKind::NewerRecords; });
        // Guards the front() below. The message is built when the count is wrong, which includes
        // an empty list, so it must not call front() without asking.
        ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "" : findings.front().Line());
        const Finding& f = findings.front();
        EXPECT_EQ(f.kind, c.expected.kind);
        EXPECT_EQ(f.Line(), c.expected.line);
        EXPECT_EQ(f.list, c.expected.list);
        EXPECT_EQ(f.index, c.expected.index);
        EXPECT_EQ(f.gem, c.expected.gem);
        // Findings that point at an item carry a location, on the corpse too; those on the
        // character sheet have none.
        EXPECT_EQ(f.location.has_value(), c.expected.list != FindingList::None);
    }
}

// The counterpart of the test above: values and places right at the edge of a rule, where a
// comparison off by one would report a finding.
TEST(GameCheck, WhatTheSheetAndEditorAcceptIsNotAFinding) {
    struct Case {
        const char* name;
        std::function<void(CharacterDocument&)> make;
    };
    const Case cases[] = {
        {"experience at both ends of the level's band",
         [](CharacterDocument& d) {
             d.Change([&](CharacterEdit& set) { set.SetLevel(2); });
             // The value comes from the sheet's own table, so the case follows the table if it
             // changes.
             d.Change([&](CharacterEdit& set) { set.SetExperience(CharacterSheet::ExperienceTable()[1]); });
         }},
        {"gold exactly at the limit",
         [](CharacterDocument& d) {
             // For level 1 this is 50000. The test above uses 50001, so together they pin the
             // limit as still allowed.
             d.Change([&](CharacterEdit& set) { set.SetGold(CharacterSheet::GoldLimit(1)); });
         }},
        {"items side by side, filling the game's stash corner",
         [](CharacterDocument& d) {
             // The axe covers rows 1 to 3 of column 5, the last row and column of the game's
             // stash: an axe starting at row 2 is reported in the test above, and so is an ear in
             // column 6. The ring then takes the cell right above this axe.
             Put(d, kHandAxe, LocationKind::Stash, 1, 5);
             Put(d, kHandAxe, LocationKind::Stash, 1, 4);
             Put(d, kRing, LocationKind::Stash, 0, 5);
         }},
        {"both rings and an amulet worn",
         [](CharacterDocument& d) {
             Put(d, kRing, LocationKind::Equipped, 6, 0);
             // Slot 7 is the other ring finger, so two rings are fine as long as their slots
             // differ.
             Put(d, kRing, LocationKind::Equipped, 7, 0);
             Put(d, kAmulet, LocationKind::Equipped, 2, 0);
         }},
        {"the same cell in two grids",
         [](CharacterDocument& d) {
             // Cells are compared within one grid; equal numbers in the inventory, the stash and
             // the cube do not meet.
             Put(d, kRing, LocationKind::Inventory, 0, 0);
             Put(d, kRing, LocationKind::Stash, 0, 0);
             Put(d, kRing, LocationKind::Cube, 0, 0);
         }},
        {"a corpse of the 15 items the game holds",
         [](CharacterDocument& d) {
             // One item fewer than in the overfull case above. The rings keep whatever location
             // their records give them, and the corpse is not checked for overlaps.
             for (int i = 0; i < 15; ++i)
                 d.Change([&](CharacterEdit& set) {
                     set.CorpseItems().push_back(std::make_unique<DiabloItem>(MakeRecord(kRing)));
                 });
         }},
        {"a corpse item wherever its record says it lies",
         [](CharacterDocument& d) {
             Put(d, kRing, LocationKind::Inventory, 0, 0);
             auto item = std::make_unique<DiabloItem>(MakeRecord(kRing));
             // The same cell as the ring in the main list. A corpse item's recorded place must
             // count neither against the main list nor as a position of its own.
             item->SetLocation(LocationKind::Inventory, 0, 0);
             d.Change([&](CharacterEdit& set) { set.CorpseItems().push_back(std::move(item)); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterDocument d = Clean();
        c.make(d);
        const auto findings = GameCheck::Run(d);
        // The message is evaluated on failure, when the list has at least one entry, so front() is
        // valid there.
        EXPECT_TRUE(findings.empty()) << findings.front().Line();
    }
}

TEST(GameCheck, TheTemplateCharacterHasNoFindings) {
    // Reads the template from the program's output directory, so it must have been put there
    // before this test runs.
    CharacterDocument newbie(TALLOWBY_BIN_DIR "/newbie.d2s", false);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(newbie.LoadCharacterData(dialogs));
    const auto findings = GameCheck::Run(newbie);
    EXPECT_TRUE(findings.empty()) << findings.front().Line();
}

// Feeds the check random records and tests what must hold for any finding: its texts are filled,
// its index is within the list it names, and the item found there is the one its text speaks of.
TEST(GameCheck, EveryFindingOfArbitraryRecordsPointsAtWhatItNames) {
    constexpr RecordKind kKinds[] = {RecordKind::Classic, RecordKind::Extended, RecordKind::Simple, RecordKind::Ear,
                                     RecordKind::Extended};
    // A fixed seed, and a generator whose sequence the C++ standard defines, give the same records
    // on every run, so a failure can be repeated.
    std::minstd_rand random(15);
    std::size_t items = 0;
    for (int round = 0; round < 300; ++round) {
        SaveBuilder b;
        // Gives levels 0 to 119, which goes past the highest level of 99.
        b.Level(static_cast<std::uint8_t>(random() % 120));
        b.Present(test::statbit::Experience, static_cast<std::uint32_t>(random()));
        b.Present(test::statbit::Gold, static_cast<std::uint32_t>(random() % 200000));
        for (int i = 0; i < 12; ++i) {
            // Records of every kind in turn, each without gems.
            ItemRecord r;
            // Fills the largest record size whatever the kind turns out to be; a shorter record
            // uses the front part.
            for (std::size_t byte = 0; byte < kMaxRecordSize; ++byte) r[byte] = static_cast<std::uint8_t>(random());
            // Must come after the random fill, which would overwrite the marks of the kind.
            // Extended stands twice in the list of five, so it comes up twice as often as each of
            // the others.
            test::SetKind(r, kKinds[static_cast<std::size_t>(i) % std::size(kKinds)]);
            // The place of the gem count depends on the kind, so it is looked up after the kind is
            // set. A random count would announce gems that do not follow.
            SetBits(r, LayoutOf(r.Kind()).gemCount, 0);
            (i % 4 == 0 ? b.corpseGroups : b.groups).push_back({r});
        }
        // Items 0, 4 and 8 of each round went to the corpse and the other nine to the main list;
        // the flag goes with that corpse section.
        b.corpse = true;
        CharacterDocument d("arbitrary.d2s", false);
        d.LoadFromBytes(b.Build());
        for (const Finding& f : GameCheck::Run(d)) {
            SCOPED_TRACE(f.Line());
            EXPECT_FALSE(f.what.Empty());
            EXPECT_FALSE(f.where.Empty());
            EXPECT_STRNE(GameCheck::KindName(f.kind), "");
            // Without an item to point at, a finding has to name the field it is about instead.
            if (f.list == FindingList::None) {
                EXPECT_FALSE(f.field.empty());
                continue;
            }
            const ItemList& list = f.list == FindingList::Items ? d.Items() : d.CorpseItems();
            // These two checks end the test before a wrong index is used on the list.
            ASSERT_GE(f.index, 0);
            ASSERT_LT(static_cast<std::size_t>(f.index), list.size());
            const DiabloItem& item = *list[static_cast<std::size_t>(f.index)];
            // A negative gem means the finding is about the item itself. Otherwise at() throws if
            // the item has no such gem.
            const DiabloItem& named = f.gem < 0 ? item : *item.GetGems().at(static_cast<std::size_t>(f.gem));
            EXPECT_NE(f.what.English().find(GameCheck::ItemName(named).English()), std::string::npos);
            ++items;
        }
    }
    // Keeps the loop from passing because it found nothing to check: over 300 rounds it takes more
    // than one item finding per round on average.
    EXPECT_GT(items, 300u);  // the records do land on one another and outside the areas
}

// The problems are added in the reverse of the expected order, items first and experience last, so
// the order of the findings cannot come from the order of the edits.
TEST(GameCheck, FindingsComeInRuleOrderThenListOrder) {
    CharacterDocument d = Clean();
    Put(d, kUnknown, LocationKind::Inventory, 0, 0);
    // Shares the cell of the unknown item. The overlap belongs to index 1 and the unknown type to
    // index 0, yet the overlap is expected first: the order of the rules goes before the order of
    // the list.
    Put(d, kRing, LocationKind::Inventory, 0, 0);
    d.Change([&](CharacterEdit& set) { set.SetGold(60000); });
    d.Change([&](CharacterEdit& set) { set.SetExperience(600); });
    std::vector<FindingKind> kinds;
    for (const Finding& f : GameCheck::Run(d)) kinds.push_back(f.kind);
    EXPECT_EQ(kinds, (std::vector{FindingKind::LevelExperience, FindingKind::GoldLimit, FindingKind::Overlap,
                                  FindingKind::UnknownItemType}));
    // The names are compared as plain text, so renaming a kind has to be done here as well.
    EXPECT_STREQ(GameCheck::KindName(FindingKind::SharedBodySlot), "body-slot");
    EXPECT_STREQ(GameCheck::KindName(FindingKind::CorpseOverfull), "corpse-overfull");
}

// Values the game never makes load all the same: they are notes, listed
// after everything the game refuses, the values at the edge not at all.
TEST(GameCheck, ValuesTheGameNeverMakesAreNotesAfterTheRest) {
    CharacterDocument d = Clean();
    d.Change([](CharacterEdit& set) {
        set.SetStrength(-5);
        set.SetStatPoints(-1);
        // 2^24 is 16777216, and 7 less is 16777209. Nothing negative is left to see in the stored
        // number, so it is reported as too large and not as below 0.
        set.SetMaxMana(16'777'209);  // -7 typed into the box, stored in its 24 bits
        // One above the highest value of 8388607, and also above MaxLife, which is 0 here, so this
        // one value gives two notes.
        set.SetLife(8'388'608);
        set.SetExperience(600);  // refused: level 1 ends at 500
        // Zero is not negative, so no note is expected.
        set.SetVitality(0);
        // Exactly the highest value, and below the MaxMana set above, so neither of the two notes
        // that Life gets applies.
        set.SetMana(8'388'607);
    });
    const auto findings = GameCheck::Run(d);
    std::vector<std::string> lines;
    std::vector<Severity> severities;
    for (const Finding& f : findings) {
        lines.push_back(f.Line());
        severities.push_back(f.severity());
    }
    const std::string levelLine =
        "Level 1 does not match Experience 600 (level 1 needs 0 to 500; the game crashes when the character kills "
        "something), character sheet";
    const std::string aboveLine =
        "Life 8388608 is above MaxLife 0 (the game cuts it to the maximum on loading), character sheet";
    // The refused level comes first although it was set in the middle. The notes follow by rule:
    // negative values, values too large, then current above maximum. Life stands before MaxMana
    // although it was set after it.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         levelLine, "Strength -5 is below 0 (the game never makes a negative value), character sheet",
                         "Available stat points -1 is below 0 (the game never makes a negative value), character sheet",
                         "Life 8388608 is above 8388607, the most the game makes, character sheet",
                         "MaxMana 16777209 is above 8388607, the most the game makes, character sheet",
                         aboveLine,  // MaxLife is 0 in the clean character
                     }));
    EXPECT_EQ(severities, (std::vector{Severity::Refused, Severity::Note, Severity::Note, Severity::Note,
                                       Severity::Note, Severity::Note}));
    // The comparisons above let the test go on after a failure, so the size is checked again
    // before single findings are read by index.
    ASSERT_EQ(findings.size(), 6u);
    // The field is a key such as "strength" or "maxMana", spelled differently from the name shown
    // in the line.
    EXPECT_EQ(findings[1].field, "strength");
    EXPECT_EQ(findings[4].field, "maxMana");
    EXPECT_STREQ(GameCheck::KindName(findings[1].kind), "value-range");
    EXPECT_STREQ(SeverityName(Severity::Note), "note");
    EXPECT_STREQ(SeverityName(Severity::Refused), "refused");
}

}  // namespace
}  // namespace tallowby
