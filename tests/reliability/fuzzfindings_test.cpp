// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Inputs on which a fuzz target of fuzz/ failed, kept as tests so that the
// fault stays mended. Each input is written out here byte for byte.
#include <gtest/gtest.h>

#include "items/clipboardpayload.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;

// fuzz_clipboardpayload: a payload whose record is an ear, with a gem count.
// The ear took the gem records as gems although it has no sockets and reports
// a gem count of 0; a character saved with it wrote the gem records after the
// ear, and the next load read them as items of their own.
TEST(FuzzFindings, APastedEarTakesNoGems) {
    std::vector<std::uint8_t> found = {0x00, 0x00, 0x10};  // the count 0x7D100000
    found.insert(found.end(), 117, 0x7D);                  // an ear record (bit 32 set), three gem records
    found.insert(found.end(), {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x95, 0x01, 0x00, 0x00, 0x00});
    ASSERT_EQ(found.size(), 131u);
    // The input meant a 27-byte ear: its bits 35-36, which would make it a
    // 26-byte ear of 1.04-1.06, are cleared.
    found[4 + 4] &= static_cast<std::uint8_t>(~0x18);

    auto earWithGems = [](std::uint32_t count, std::size_t gems, const ItemRecord& ear = MakeEarRecord("Rival")) {
        std::vector<std::uint8_t> payload(4);
        WriteLE(payload.data(), {0, 4}, count);
        payload.insert(payload.end(), ear.begin(), ear.end());
        for (std::size_t i = 0; i < gems; ++i) {
            const ItemRecord gem = MakeGemRecordOf(0x150 + static_cast<unsigned>(i));
            payload.insert(payload.end(), gem.begin(), gem.end());
        }
        return payload;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
    };
    const Case cases[] = {
        {"the fuzzer's input", found},
        {"an ear announcing three gems", earWithGems(3, 3)},
        {"an ear announcing one gem", earWithGems(1, 1)},
        {"a 26-byte ear announcing two gems", earWithGems(2, 2, test::MakeEar26Record("Rival", 1, 30))},
    };
    for (const auto& c : cases) {
        const ItemPtr pasted = ReadClipboardPayload(c.payload);
        ASSERT_TRUE(pasted) << c.name;
        ASSERT_TRUE(pasted->IsEar()) << c.name;
        EXPECT_TRUE(pasted->GetGems().empty()) << c.name;
        EXPECT_EQ(MakeClipboardPayload(*pasted).size(), 4 + pasted->Raw().size()) << c.name;

        // The ear goes into a character, which is saved and loaded again.
        CharacterDocument document("pasted.d2s", false);
        document.LoadFromBytes(SaveBuilder().Build());
        document.Change([&](CharacterEdit& set) { set.Items().push_back(pasted->Clone()); });
        const Bytes saved = document.SaveToBytes();
        CharacterDocument reloaded("pasted.d2s", false);
        reloaded.LoadFromBytes(saved);
        ASSERT_EQ(reloaded.Items().size(), 1u) << c.name << ": records after the ear became items";
        EXPECT_EQ(reloaded.Items()[0]->Raw(), pasted->Raw()) << c.name;
        EXPECT_EQ(reloaded.SaveToBytes(), saved) << c.name;
    }
}

// A 31-byte gem record whose own gem count (bits 95-97, across bytes 11 and
// 12) held 4: the loader clears it, and the write-back comparison named the
// byte of bit 95 only, so the difference in byte 12 had no named cause.
TEST(FuzzFindings, AGemCountAcrossTwoBytesNamesBothBytes) {
    for (const unsigned count : {1u, 4u, 7u}) {
        ItemRecord gem = test::MakeExtendedRecord("zzz");
        SetBits(gem, kExtendedLayout.gemCount, count);
        SaveBuilder b;
        b.groups = {{MakeRecord(0x19, 1), gem}};
        const Bytes bytes = b.Build();
        CharacterDocument d("gem.d2s", false);
        const LoadNotes notes = d.LoadFromBytes(bytes);
        const auto difference = CharacterDocument::CompareWriteBack(bytes, d.SaveToBytes(), notes);
        ASSERT_TRUE(difference) << count;
        EXPECT_EQ(difference->reason.English(), "a gem record carries a gem count of its own") << count;
    }
}

}  // namespace
}  // namespace tallowby
