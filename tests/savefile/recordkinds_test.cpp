// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Saves of 1.04-1.06: item lists whose records are of every kind, read
// record by record at the length each kind gives and written back exactly.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/wholefile.h"
#include "check/gamecheck.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEar26Record;
using test::MakeExtendedRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::MakeSimpleGemRecord;
using test::MakeSimpleRecord;
using test::SaveBuilder;

// Real saves of version 71 (tests/data/v71/README.md says where they come from).
Bytes RealSave(const std::string& name) {
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/" + name);
    return bytes ? *bytes : Bytes{};
}

// How many records of each length a list holds, gems included.
std::map<std::size_t, int> LengthsOf(const ItemList& items) {
    std::map<std::size_t, int> lengths;
    for (const auto& item : items) {
        ++lengths[item->Raw().size()];
        for (const auto& gem : item->GetGems()) ++lengths[gem->Raw().size()];
    }
    return lengths;
}

// Loads `bytes`, and checks that an unchanged save writes them back exactly
// with nothing noticed.
void ExpectRoundTrip(CharacterDocument& d, const Bytes& bytes, const std::string& what) {
    const LoadNotes notes = d.LoadFromBytes(bytes);
    EXPECT_EQ(notes.causeCount, 0u) << what;
    EXPECT_EQ(d.SaveToBytes(), bytes) << what;
    EXPECT_FALSE(CharacterDocument::CompareWriteBack(bytes, d.SaveToBytes(), notes)) << what;
}

TEST(RecordKinds, RealSavesRoundTripAndListTheItemsTheirRecordsHold) {
    struct Case {
        const char* file;
        std::size_t items;
        std::map<std::size_t, int> lengths;
    };
    const Case cases[] = {
        {"Amazon.d2s", 8, {{27, 8}}},
        {"Barbariana.d2s", 44, {{27, 44}}},
        {"Bow.d2s", 8, {{31, 2}, {15, 6}}},
        {"Amazona.d2s", 34, {{27, 6}, {31, 28}}},
        {"Amazond.d2s", 15, {{27, 6}, {31, 9}}},
    };
    for (const Case& c : cases) {
        const Bytes bytes = RealSave(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        CharacterDocument d(c.file, false);
        ExpectRoundTrip(d, bytes, c.file);
        EXPECT_EQ(d.Items().size(), c.items) << c.file;
        EXPECT_EQ(d.ItemCount(), c.items) << c.file;
        EXPECT_EQ(LengthsOf(d.Items()), c.lengths) << c.file;
        // Every record is read where it lies: no items on one another, none
        // outside its grid, no damage, and no base type unknown but the four
        // the catalogue names "Not translated" (Barbariana.d2s holds them).
        for (const Finding& f : GameCheck::Run(d)) {
            if (f.kind == FindingKind::UnknownItemType) {
                EXPECT_EQ(f.what.English().rfind("\"Not translated\"", 0), 0u) << c.file << ": " << f.Line();
            }
            EXPECT_NE(f.kind, FindingKind::Overlap) << c.file << ": " << f.Line();
            EXPECT_NE(f.kind, FindingKind::OutsideArea) << c.file << ": " << f.Line();
            EXPECT_NE(f.kind, FindingKind::DamagedFile) << c.file << ": " << f.Line();
        }
    }
}

TEST(RecordKinds, BowHoldsItsShieldJavelinsPotionsAndScrolls) {
    CharacterDocument d("Bow.d2s", false);
    d.LoadFromBytes(RealSave("Bow.d2s"));
    ASSERT_EQ(d.Items().size(), 8u);
    struct Expected {
        const char* code;
        unsigned type;
        LocationKind kind;
        int row, column;
    };
    const Expected expected[] = {
        {"buc", 0x0C5, LocationKind::Equipped, bodyslot::Shield, 0},
        {"jav", 0x02F, LocationKind::Equipped, bodyslot::Weapon, 0},
        {"hp1", 0x15A, LocationKind::Belt, 0, 0},
        {"hp1", 0x15A, LocationKind::Belt, 0, 1},
        {"hp1", 0x15A, LocationKind::Belt, 0, 2},
        {"hp1", 0x15A, LocationKind::Belt, 0, 3},
        {"tsc", 0x120, LocationKind::Inventory, 2, 9},
        {"isc", 0x121, LocationKind::Inventory, 3, 9},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DiabloItem& item = *d.Items()[i];
        const Expected& e = expected[i];
        EXPECT_EQ(item.GetBaseCode(), e.code) << i;
        EXPECT_EQ(item.GetItemType(), e.type) << i;
        const ItemLocation at = item.GetLocation();
        EXPECT_EQ(at.kind, e.kind) << i;
        EXPECT_EQ(at.row, e.row) << i;
        EXPECT_EQ(at.column, e.column) << i;
    }
    EXPECT_EQ(d.Items()[0]->GetMaxDurability(), 12u);
    EXPECT_EQ(d.Items()[1]->GetQuantity(), 60u);
}

// Built files: each kind, gems following their host by its own gem count,
// in the main and the corpse list.
TEST(RecordKinds, BuiltFilesOfEveryKindRoundTrip) {
    ItemRecord socketed = MakeExtendedRecord("lsd", 3, 0x24);
    SetBits(socketed, field::Socketed, 1);
    ItemRecord ear = MakeEar26Record("Rival", 3, 42, 0x5A);
    struct Case {
        const char* what;
        std::vector<std::vector<ItemRecord>> groups;
        std::vector<std::vector<ItemRecord>> corpse;
        std::map<std::size_t, int> lengths;
    };
    const Case cases[] = {
        {"a 31-byte socketed item with 15-byte gems",
         {{socketed, MakeSimpleGemRecord("gcv"), MakeSimpleGemRecord("skz"), MakeSimpleGemRecord("gpr")}},
         {},
         {{31, 1}, {15, 3}}},
        {"a 26-byte ear", {{ear}}, {}, {{26, 1}}},
        {"a mixed file",
         {{MakeRecord(0x19, 1, 0x11), MakeGemRecordOf(0x150)},
          {MakeExtendedRecord("hax", 1), MakeRecord(0x13C)},
          {MakeSimpleRecord("hp1", 0x33)},
          {ear},
          {MakeExtendedRecord("rin")}},
         {{MakeExtendedRecord("axe", 2), MakeSimpleGemRecord("gcv"), MakeExtendedRecord("jav")},
          {MakeSimpleRecord("isc")}},
         {{27, 3}, {31, 2}, {15, 1}, {26, 1}}},
    };
    for (const Case& c : cases) {
        SaveBuilder b;
        b.groups = c.groups;
        b.corpse = !c.corpse.empty();
        b.corpseGroups = c.corpse;
        b.trailer = {'J', 'M', 0, 0, 0, 0, 0, 0};
        const Bytes bytes = b.Build();
        CharacterDocument d("built.d2s", false);
        ExpectRoundTrip(d, bytes, c.what);
        ASSERT_EQ(d.Items().size(), c.groups.size()) << c.what;
        ASSERT_EQ(d.CorpseItems().size(), c.corpse.size()) << c.what;
        EXPECT_EQ(LengthsOf(d.Items()), c.lengths) << c.what;
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            const DiabloItem& item = *d.Items()[i];
            EXPECT_EQ(item.Raw(), c.groups[i][0]) << c.what << " item " << i;
            ASSERT_EQ(item.GetGems().size(), c.groups[i].size() - 1) << c.what << " item " << i;
            for (std::size_t g = 0; g + 1 < c.groups[i].size(); ++g)
                EXPECT_EQ(item.GetGems()[g]->Raw(), c.groups[i][g + 1]) << c.what << " item " << i << " gem " << g;
        }
        EXPECT_EQ(d.TrailerLength(), 8u) << c.what;
    }
}

TEST(RecordKinds, TheSocketedItemsGemsAndTheEarReadAsTheyWereBuilt) {
    ItemRecord host = MakeExtendedRecord("lsd", 2);
    SaveBuilder b;
    b.groups = {{host, MakeSimpleGemRecord("gcv"), MakeSimpleGemRecord("skz")}, {MakeEar26Record("Rival", 3, 42)}};
    CharacterDocument d("built.d2s", false);
    d.LoadFromBytes(b.Build());
    ASSERT_EQ(d.Items().size(), 2u);
    const DiabloItem& sword = *d.Items()[0];
    EXPECT_EQ(sword.GetGemCount(), 2u);
    ASSERT_EQ(sword.GetGems().size(), 2u);
    EXPECT_EQ(sword.GetGems()[0]->GetItemType(), 0x13Cu);  // gcv: Chipped Amethyst
    EXPECT_EQ(sword.GetGems()[1]->GetItemType(), 0x168u);  // skz: Perfect Skull
    EXPECT_EQ(sword.GetGems()[0]->GetLocation().kind, LocationKind::Socket);
    const DiabloItem& ear = *d.Items()[1];
    EXPECT_TRUE(ear.IsEar());
    EXPECT_EQ(ear.GetEarName(), "Rival");
    EXPECT_EQ(ear.GetEarClass(), 3u);
    EXPECT_EQ(ear.GetEarLevel(), 42u);
}

// A record cut short by the end of the file, wherever it ends: inside the
// five bytes that tell its kind or after them, the load keeps what came
// before and the write-back comparison names the cut record.
TEST(RecordKinds, ARecordCutShortIsNamedByTheWriteBackComparison) {
    SaveBuilder b;
    b.groups = {{MakeSimpleRecord("hp1")}, {MakeExtendedRecord("hax")}};
    const Bytes whole = b.Build();
    const std::size_t extendedStart = whole.size() - kExtendedRecordSize;
    for (const std::size_t keep : {std::size_t{2}, std::size_t{5}, std::size_t{27}, std::size_t{30}}) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(extendedStart + keep));
        CharacterDocument d("cut.d2s", false);
        const LoadNotes notes = d.LoadFromBytes(cut);
        EXPECT_TRUE(notes.partialRecord) << keep;
        ASSERT_EQ(d.Items().size(), 1u) << keep;
        EXPECT_EQ(d.Items()[0]->Raw().size(), kSimpleRecordSize) << keep;
        const auto difference = CharacterDocument::CompareWriteBack(cut, d.SaveToBytes(), notes);
        ASSERT_TRUE(difference) << keep;
        EXPECT_EQ(difference->reason.English(), "an item record is cut short at the end of the file") << keep;
    }
}

// Undo's snapshots hold records of every kind and restore them exactly.
TEST(RecordKinds, SnapshotsRestoreEveryKind) {
    SaveBuilder b;
    b.groups = {{MakeExtendedRecord("axe", 1), MakeSimpleGemRecord("gcv")},
                {MakeEar26Record("Rival", 1, 2)},
                {MakeRecord(0x19)}};
    b.corpse = true;
    b.corpseGroups = {{MakeSimpleRecord("isc")}};
    const Bytes bytes = b.Build();
    CharacterDocument d("snap.d2s", false);
    d.LoadFromBytes(bytes);
    const DocumentSnapshot snapshot = d.TakeSnapshot();
    d.Change([&](CharacterEdit& set) { set.Items().clear(); });
    d.RestoreSnapshot(snapshot);
    EXPECT_EQ(d.SaveToBytes(), bytes);
    EXPECT_EQ(LengthsOf(d.Items()), (std::map<std::size_t, int>{{31, 1}, {15, 1}, {26, 1}, {27, 1}}));
}

}  // namespace
}  // namespace tallowby
