// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/clipboardpayload.h"

#include <gtest/gtest.h>

#include "savefile/savelayout.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using Bytes = std::vector<std::uint8_t>;

// Pins the byte layout of a clipboard payload and how it is read back. The payload starts with a
// little-endian 4-byte gem count, followed by the host's 27-byte record and the gem records in
// list order. The round trip starts from what the writer made, while the damaged cases alter a
// written payload, so both depend on the same offsets.
TEST(ClipboardPayload, LayoutAndRoundTrip) {
    DiabloItem host(MakeRecord(0x19));
    host.AddGem(MakeGemRecordOf(0x150));
    host.AddGem(MakeGemRecordOf(0x164));
    const Bytes payload = MakeClipboardPayload(host);
    // 4 + 3 * 27 = 85 for a host with two gems; the second gem starts at 4 + 27 + 27 = 58.
    ASSERT_EQ(payload.size(), 85u);
    EXPECT_EQ(ReadLE(payload.data(), {0, 4}), 2u);
    EXPECT_TRUE(std::equal(host.Raw().begin(), host.Raw().end(), payload.begin() + 4));
    EXPECT_TRUE(std::equal(host.GetGems()[1]->Raw().begin(), host.GetGems()[1]->Raw().end(), payload.begin() + 58));

    const ItemPtr back = ReadClipboardPayload(payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Raw(), host.Raw());
    ASSERT_EQ(back->GetGems().size(), 2u);
    EXPECT_EQ(back->GetGems()[1]->Raw(), host.GetGems()[1]->Raw());

    const Bytes ear = MakeClipboardPayload(DiabloItem(MakeEarRecord("Zed")));
    EXPECT_EQ(ear.size(), 31u);
    EXPECT_EQ(ReadLE(ear.data(), {0, 4}), 0u);
}

TEST(ClipboardPayload, OtherProgramsPayloadsAreReadWithinTheirBytes) {
    DiabloItem host(MakeRecord(0x19));
    for (unsigned i = 0; i < 3; ++i) host.AddGem(MakeGemRecordOf(0x150 + i));
    const Bytes full = MakeClipboardPayload(host);
    // Cuts the full 112-byte payload or pads it with 0xEE, then overwrites the count, so count and
    // size can contradict each other.
    auto withCount = [&](std::int32_t n, std::size_t size) {
        Bytes b = full;
        b.resize(size, 0xEE);
        WriteLE(b.data(), {0, 4}, static_cast<std::uint32_t>(n));
        return b;
    };
    struct Case {
        const char* name;
        Bytes payload;
        bool item;
        std::size_t gems;
    };
    // The smaller limit wins: a count of 7 in 200 bytes leaves room for six gems but gives three,
    // and 68 bytes hold one whole gem plus 10 bytes of the next, which is dropped.
    const Case cases[] = {
        {"shorter than a record", Bytes(full.begin(), full.begin() + 30), false, 0},
        {"empty", Bytes{}, false, 0},
        {"count above 3", withCount(7, 200), true, 3},
        {"negative count", withCount(-2, 112), true, 0},
        {"count without the gems", withCount(3, 31), true, 0},
        {"one gem cut short", withCount(2, 31 + 27 + 10), true, 1},
        {"exact", full, true, 3},
    };
    for (const auto& c : cases) {
        const ItemPtr item = ReadClipboardPayload(c.payload);
        ASSERT_EQ(item != nullptr, c.item) << c.name;
        if (item) {
            EXPECT_EQ(item->GetGems().size(), c.gems) << c.name;
            EXPECT_EQ(item->GetGemCount(), c.gems) << c.name;
        }
    }
}

}  // namespace
}  // namespace tallowby
