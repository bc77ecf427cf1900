// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The end of a real save: the game's empty corpse section ("JM", count 0)
// and the hireling section after it. Read as an empty corpse, replaced by a
// corpse block when corpse items are added, the hireling section carried.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/wholefile.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeRecord;
using test::SaveBuilder;

const char* const kSaves[] = {"Amazon.d2s", "Amazona.d2s", "Amazond.d2s", "Barbariana.d2s", "Bow.d2s"};

Bytes RealSave(const std::string& name) {
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : Bytes{};
}

Bytes Cat(std::initializer_list<std::span<const std::uint8_t>> parts) {
    Bytes out;
    for (const auto part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(CorpseSection, TheGamesEmptyCorpseIsReadAndReplacedWhenItemsAreAdded) {
    for (const char* name : kSaves) {
        SCOPED_TRACE(name);
        const Bytes file = RealSave(name);
        ASSERT_GT(file.size(), 12u);
        // Every real save ends: 4A 4D 00 00, then 4A 4D and six bytes.
        const std::span<const std::uint8_t> all(file);
        const auto body = all.first(file.size() - 12);
        const auto emptyCorpse = all.subspan(file.size() - 12, 4);
        const auto hireling = all.last(8);
        ASSERT_EQ(Bytes(emptyCorpse.begin(), emptyCorpse.end()), (Bytes{0x4A, 0x4D, 0, 0}));
        ASSERT_EQ(hireling[0], 0x4A);
        ASSERT_EQ(hireling[1], 0x4D);

        CharacterDocument doc("x.d2s", false);
        const LoadNotes notes = doc.LoadFromBytes(file);
        EXPECT_EQ(notes.causeCount, 0u);
        EXPECT_EQ(doc.CorpseSection(), CharacterDocument::CorpseForm::Empty);
        EXPECT_TRUE(doc.CorpseItems().empty());
        EXPECT_EQ(doc.Trailer(), Bytes(hireling.begin(), hireling.end()));
        EXPECT_EQ(doc.SaveToBytes(), file);

        // A corpse item: the empty section gives way to a corpse block, its
        // marker, a count of 1 and the record; the hireling section follows.
        const ItemRecord record = MakeRecord(0x19, 0, 0x5A);
        doc.Change([&](CharacterEdit& set) { set.CorpseItems().push_back(std::make_unique<DiabloItem>(record)); });
        const Bytes block{0x4A, 0x4D, 0x01, 0x00, 0xE1, 0xC6, 0x12, 0x00,
                          0x7E, 0x12, 0x00, 0x00, 0xF4, 0x11, 0x00, 0x00};
        const Bytes markerAndCount{0x4A, 0x4D, 0x01, 0x00};
        const Bytes withCorpse = Cat({body, block, markerAndCount, record.Bytes(), hireling});
        EXPECT_EQ(doc.SaveToBytes(), withCorpse);

        CharacterDocument again("y.d2s", false);
        EXPECT_EQ(again.LoadFromBytes(withCorpse).causeCount, 0u);
        EXPECT_EQ(again.CorpseSection(), CharacterDocument::CorpseForm::Block);
        ASSERT_EQ(again.CorpseItems().size(), 1u);
        EXPECT_EQ(again.Trailer(), Bytes(hireling.begin(), hireling.end()));
        EXPECT_EQ(again.Items().size(), doc.Items().size());
        EXPECT_EQ(again.SaveToBytes(), withCorpse);

        // Taken away again before the save, the file is as the game wrote it.
        doc.Change([&](CharacterEdit& set) { set.CorpseItems().clear(); });
        EXPECT_EQ(doc.SaveToBytes(), file);
        // Undo and redo bring back either state exactly.
        doc.Change([&](CharacterEdit& set) { set.CorpseItems().push_back(std::make_unique<DiabloItem>(record)); });
        const DocumentSnapshot with = doc.TakeSnapshot();
        doc.Change([&](CharacterEdit& set) { set.CorpseItems().clear(); });
        const DocumentSnapshot without = doc.TakeSnapshot();
        doc.RestoreSnapshot(with);
        EXPECT_EQ(doc.SaveToBytes(), withCorpse);
        doc.RestoreSnapshot(without);
        EXPECT_EQ(doc.SaveToBytes(), file);
        EXPECT_EQ(doc.CorpseSection(), CharacterDocument::CorpseForm::Empty);
    }
}

TEST(CorpseSection, FilesOfTheDefinedLayoutReadAsBefore) {
    struct Case {
        const char* name;
        Bytes after;  // the bytes after the item list
        CharacterDocument::CorpseForm form;
        std::size_t trailer;
    };
    Bytes blockWithCount{0x4A, 0x4D, 0x01, 0x00, 0xE1, 0xC6, 0x12, 0x00,
                         0x7E, 0x12, 0x00, 0x00, 0xF4, 0x11, 0x00, 0x00};
    blockWithCount.insert(blockWithCount.end(), {0x4A, 0x4D, 0x00, 0x00});
    Bytes emptyBlock = {0x4A, 0x4D, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x4A, 0x4D, 0x00, 0x00};
    const Case cases[] = {
        {"nothing", {}, CharacterDocument::CorpseForm::None, 0},
        {"the hireling section alone", {0x4A, 0x4D, 0, 0, 0, 0, 0, 0}, CharacterDocument::CorpseForm::None, 8},
        {"the game's empty corpse and hireling",
         {0x4A, 0x4D, 0, 0, 0x4A, 0x4D, 1, 2, 3, 4, 5, 6},
         CharacterDocument::CorpseForm::Empty,
         8},
        {"a corpse block without items", blockWithCount, CharacterDocument::CorpseForm::Block, 0},
        {"a corpse block that begins with JM 00 00", emptyBlock, CharacterDocument::CorpseForm::Block, 0},
        {"fifteen bytes", Bytes(15, 0x4A), CharacterDocument::CorpseForm::None, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBuilder b;
        b.groups = {{MakeRecord(0x20)}};
        b.trailer = c.after;
        const Bytes bytes = b.Build();
        CharacterDocument doc("x.d2s", false);
        EXPECT_EQ(doc.LoadFromBytes(bytes).causeCount, 0u);
        EXPECT_EQ(doc.CorpseSection(), c.form);
        EXPECT_EQ(doc.TrailerLength(), c.trailer);
        EXPECT_TRUE(doc.CorpseItems().empty());
        EXPECT_EQ(doc.SaveToBytes(), bytes);
    }
}

}  // namespace
}  // namespace tallowby
