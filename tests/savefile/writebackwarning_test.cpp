// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <gtest/gtest.h>

#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;

// Where the first item count and the first record lie in a save with the
// eleven values every character has: 565 bytes up to the presence word, 44 of
// values, the skills with their markers.
constexpr std::size_t kCountOffset = 565 + 44 + 2 + 30 + 2;
// The item count takes two bytes at 565 + 44 + 2 + 30 + 2 = 643, so the first record starts at
// 645. Both offsets hold only while a test adds no further value to the builder, since values lie
// ahead of the list.
constexpr std::size_t kFirstRecord = kCountOffset + 2;
constexpr std::size_t kGemCountByte = 6;

// `size` must not exceed `bytes.size()`, or the end iterator would point past the buffer.
Bytes Cut(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

SaveBuilder TwoItems() {
    SaveBuilder b;
    // The 1 given to the first item matches the one gem record behind it, so the intact save is
    // written back without a difference and can serve as the base for the altered ones.
    b.groups = {{MakeRecord(0x19, 1), MakeGemRecordOf(0x150)}, {MakeRecord(0x20)}};
    return b;
}

SaveBuilder WithCorpse(int count) {
    SaveBuilder b;
    b.corpse = true;
    b.corpseGroups = {{MakeRecord(0x19)}};
    // Callers pass -1 where the corpse count should play no part in the difference, and another
    // number to make it the cause.
    b.corpseCountOverride = count;
    return b;
}

// The reason names what makes the first differing byte differ, whatever else
// the file holds after it.
TEST(WriteBackWarning, TheReasonNamesTheCauseOfTheFirstDifference) {
    const Bytes two = TwoItems().Build();
    SaveBuilder fewer = TwoItems();
    // Two items follow a count of 5. The save writes the number it loaded, so the first difference
    // is the count itself, at 643.
    fewer.itemCountOverride = 5;
    SaveBuilder missingGem;
    // The host announces three gems and one follows. Its gem count is written back changed, which
    // shows at 645 + 6 = 651.
    missingGem.groups = {{MakeRecord(0x19, 3), MakeGemRecordOf(0x150)}};
    SaveBuilder gemWithCount;
    ItemRecord counted = MakeGemRecordOf(0x150);
    // The count sits on the gem while its host's count of 1 is right, so the first difference
    // moves into the gem record, at 645 + 27 + 6 = 678.
    SetBits(counted, field::GemCount, 2);
    gemWithCount.groups = {{MakeRecord(0x19, 1), counted}};
    SaveBuilder odd = WithCorpse(-1);
    odd.corpseMarker = {'X', 'Y'};
    SaveBuilder corpseFewer = WithCorpse(4);
    // The cut at `corpseMarker + 3` keeps just the low byte, 0x05. A zero there could equal the
    // byte written back, and the difference would then move on to the end of the file.
    const Bytes corpse = WithCorpse(0x0305).Build();  // a count whose low byte is not 0
    // These saves have no items of their own, so the corpse block starts where a first record
    // would, with the marker right behind it.
    const std::size_t corpseMarker = kFirstRecord + layout::kCorpseBlockSize;
    // A missing gem and then a gem record with a count: the missing gem comes first.
    SaveBuilder both;
    // Both causes are present, at 651 and at 678, and the lower offset decides the reason.
    both.groups = {{MakeRecord(0x19, 2), counted}};

    // A cut does not always differ where the file ends. Cut at 655, the first record is dropped
    // and the count at 643 changes; cut at 677, the host stays but its gem count at 651 changes.
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t offset;
        const char* reason;
    } cases[] = {
        {"cut inside the header", Cut(two, 100), 100, "the file is shorter than its header"},
        {"cut inside the stats", Cut(two, 591), 591, "the file ends before its item list"},
        {"cut inside the item count", Cut(two, kCountOffset + 1), kCountOffset, "the file ends before its item list"},
        {"cut inside a record", Cut(two, kFirstRecord + 10), kCountOffset,
         "an item record is cut short at the end of the file"},
        {"cut inside a gem record", Cut(gemWithCount.Build(), kFirstRecord + 27 + 5), kFirstRecord + kGemCountByte,
         "an item record is cut short at the end of the file"},
        {"fewer items than counted", fewer.Build(), kCountOffset,
         "the file holds fewer items than its count announces"},
        {"fewer gems than counted", missingGem.Build(), kFirstRecord + kGemCountByte,
         "an item announces more gems than the file holds"},
        {"a gem with a gem count", gemWithCount.Build(), kFirstRecord + 27 + kGemCountByte,
         "a gem record carries a gem count of its own"},
        {"a missing gem before a counted gem", both.Build(), kFirstRecord + kGemCountByte,
         "an item announces more gems than the file holds"},
        {"a corpse marker of its own", odd.Build(), corpseMarker, "the corpse marker differs from the corpse block"},
        {"cut inside the corpse marker", Cut(WithCorpse(-1).Build(), corpseMarker + 1), corpseMarker + 1,
         "the file ends inside the corpse section"},
        {"corpse count cut to one byte", Cut(corpse, corpseMarker + 3), corpseMarker + 2,
         "the file ends inside the corpse section"},
        {"fewer corpse items than counted", corpseFewer.Build(), corpseMarker + 2,
         "the file holds fewer items than its count announces"},
    };
    for (const auto& c : cases) {
        CharacterDocument doc("x", false);
        const LoadNotes notes = doc.LoadFromBytes(c.bytes);
        const auto diff = CharacterDocument::CompareWriteBack(c.bytes, doc.SaveToBytes(), notes);
        // The lines below dereference `diff`, so a missing one has to end the test here.
        ASSERT_TRUE(diff) << c.name;
        EXPECT_EQ(diff->offset, c.offset) << c.name;
        EXPECT_EQ(diff->reason.English(), c.reason) << c.name;
        const auto warning = CharacterDocument::LoadWarning(notes, diff);
        ASSERT_TRUE(warning) << c.name;
        // The signature is intact in these cases, so the warning must be the write-back text
        // alone, with nothing put before it.
        EXPECT_EQ(warning->English(), CharacterDocument::WriteBackWarning(c.reason).English()) << c.name;
    }
}

// A file of another release that is written back byte for byte is told so,
// without the claim that saving would change it; with a difference as well,
// both are said.
TEST(WriteBackWarning, AForeignSignatureHasItsOwnText) {
    const struct {
        const char* name;
        std::size_t byte;
        std::uint8_t value;
    } foreign[] = {{"signature", 1, 0x00}, {"version", 4, 0x59}};
    for (const auto& f : foreign) {
        SaveBuilder b = TwoItems();
        // The header has to be altered before `Build`, which takes its bytes from the builder.
        b.header[f.byte] = f.value;
        const Bytes bytes = b.Build();
        CharacterDocument doc("x", false);
        const LoadNotes notes = doc.LoadFromBytes(bytes);
        EXPECT_TRUE(notes.notEarlySignature) << f.name;
        const auto diff = CharacterDocument::CompareWriteBack(bytes, doc.SaveToBytes(), notes);
        // The odd header byte is kept as loaded, so it raises a note but no difference.
        EXPECT_FALSE(diff) << f.name;
        const auto warning = CharacterDocument::LoadWarning(notes, diff);
        ASSERT_TRUE(warning) << f.name;
        EXPECT_EQ(warning->English(), MessageTable::English(MessageId::ForeignSaveWarning)) << f.name;
        EXPECT_EQ(warning->English().find("would not be written back"), std::string::npos) << f.name;

        const Bytes cut = Cut(bytes, kFirstRecord + 10);
        // The same document loads a second file here, so neither items nor notes of the first load
        // may linger.
        const LoadNotes cutNotes = doc.LoadFromBytes(cut);
        const auto cutDiff = CharacterDocument::CompareWriteBack(cut, doc.SaveToBytes(), cutNotes);
        ASSERT_TRUE(cutDiff) << f.name;
        // `value_or` turns a missing warning into an empty text, which fails the comparison
        // instead of dereferencing nothing. The order counts too: the foreign text first, then the
        // write-back text on a new line.
        EXPECT_EQ(CharacterDocument::LoadWarning(cutNotes, cutDiff).value_or(Text()).English(),
                  std::string(MessageTable::English(MessageId::ForeignSaveWarning)) + "\n" +
                      CharacterDocument::WriteBackWarning(cutDiff->reason).English())
            << f.name;
    }
    CharacterDocument doc("x", false);
    const Bytes intact = TwoItems().Build();
    const LoadNotes notes = doc.LoadFromBytes(intact);
    // With neither a note nor a difference there must be no warning at all.
    EXPECT_FALSE(
        CharacterDocument::LoadWarning(notes, CharacterDocument::CompareWriteBack(intact, doc.SaveToBytes(), notes)));
}

}  // namespace
}  // namespace tallowby
