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

// Checks the two clipboard formats by building bytes from items, reading them back and then
// damaging them. A payload is a four-byte gem count, the host's record and its gems' records in
// order; a list is an item count followed by payloads, each behind its own four-byte length. The
// two readers differ in strictness: a single payload yields the host and as many whole gems as its
// bytes allow, while a list with any mismatch yields nothing.
TEST(ClipboardPayload, LayoutAndRoundTrip) {
    DiabloItem host(MakeRecord(0x19));
    host.AddGem(MakeGemRecordOf(0x150));
    host.AddGem(MakeGemRecordOf(0x164));
    const Bytes payload = MakeClipboardPayload(host);
    // Four bytes of count and three records of 27: 4 + 3 * 27 = 85.
    ASSERT_EQ(payload.size(), 85u);
    EXPECT_EQ(ReadLE(payload.data(), {0, 4}), 2u);
    EXPECT_TRUE(std::equal(host.Raw().begin(), host.Raw().end(), payload.begin() + 4));
    // The second gem begins after the count, the host and the first gem: 4 + 27 + 27 = 58.
    EXPECT_TRUE(std::equal(host.GetGems()[1]->Raw().begin(), host.GetGems()[1]->Raw().end(), payload.begin() + 58));

    const ItemPtr back = ReadClipboardPayload(payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Raw(), host.Raw());
    ASSERT_EQ(back->GetGems().size(), 2u);
    EXPECT_EQ(back->GetGems()[1]->Raw(), host.GetGems()[1]->Raw());

    const Bytes ear = MakeClipboardPayload(DiabloItem(MakeEarRecord("Zed")));
    // An item without gems still carries its count, so the smallest payload with a 27-byte record
    // is 4 + 27 = 31 bytes.
    EXPECT_EQ(ear.size(), 31u);
    EXPECT_EQ(ReadLE(ear.data(), {0, 4}), 0u);
}

TEST(ClipboardPayload, OtherProgramsPayloadsAreReadWithinTheirBytes) {
    DiabloItem host(MakeRecord(0x19));
    for (unsigned i = 0; i < 3; ++i) host.AddGem(MakeGemRecordOf(0x150 + i));
    const Bytes full = MakeClipboardPayload(host);
    // Cuts or pads a good payload to the wanted size, then overwrites its count. The filler is
    // nonzero so that added bytes do not look like cleared data. The size must be at least 4, as
    // the count is written in place.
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
    // The full payload is 4 + 4 * 27 = 112 bytes. A count of 7 is held to 3 and the bytes beyond
    // 112 are ignored; -2 means no gems even though three are present. With 68 bytes the host ends
    // at 31 and the first gem at 58, and the 10 bytes left are too few for another.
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
            // The host was copied while it had three gems, so its own count must be brought into
            // line with the gems actually read.
            EXPECT_EQ(item->GetGemCount(), c.gems) << c.name;
        }
    }
}

// A 31-byte host with its 15-byte gems goes through a payload unchanged,
// each record at the length its kind gives; a record cut short is not used.
TEST(ClipboardPayload, RecordsOfEveryKindAtTheirOwnLengths) {
    DiabloItem host(test::MakeExtendedRecord("lsd", 0, 0x21));
    host.AddGem(test::MakeSimpleGemRecord("gcv"));
    host.AddGem(test::MakeExtendedRecord("jew"));
    const Bytes payload = MakeClipboardPayload(host);
    // The short gem stands before the long one on purpose. The last record is found at 4 + 31 + 15
    // = 50 only if the reader takes each length from the record itself.
    ASSERT_EQ(payload.size(), 4u + 31 + 15 + 31);
    EXPECT_EQ(ReadLE(payload.data(), {0, 4}), 2u);
    EXPECT_TRUE(std::equal(host.Raw().begin(), host.Raw().end(), payload.begin() + 4));
    const ItemPtr back = ReadClipboardPayload(payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Raw(), host.Raw());
    ASSERT_EQ(back->GetGems().size(), 2u);
    EXPECT_EQ(back->GetGems()[0]->Raw(), host.GetGems()[0]->Raw());
    EXPECT_EQ(back->GetGems()[1]->Raw(), host.GetGems()[1]->Raw());
    // Writing the item again must give the same bytes, which also covers the count and the order
    // of the gems.
    EXPECT_EQ(MakeClipboardPayload(*back), payload);

    struct Case {
        const char* name;
        std::size_t size;
        bool item;
        std::size_t gems;
    };
    // Apart from the first, each size stops one byte before a record is complete: 34 of 35, 49 of
    // 50 and 80 of 81. The first leaves three bytes of the host, too few to tell how long it
    // should be, and the reader must give up without looking further.
    const Case cases[] = {
        {"host cut inside the bytes that tell its kind", 4 + 3, false, 0},
        {"host cut short", 4 + 30, false, 0},
        {"host whole, first gem cut short", 4 + 31 + 14, true, 0},
        {"second gem cut short", 4 + 31 + 15 + 30, true, 1},
    };
    for (const Case& c : cases) {
        // The span is a view of the first bytes of payload, not a copy, so c.size must not exceed
        // the 81 bytes there.
        const ItemPtr item = ReadClipboardPayload(std::span<const std::uint8_t>(payload).first(c.size));
        ASSERT_EQ(item != nullptr, c.item) << c.name;
        if (item) {
            EXPECT_EQ(item->GetGems().size(), c.gems) << c.name;
        }
    }

    // The largest payload: a 31-byte host with three 31-byte gems, 128 bytes.
    DiabloItem big(test::MakeExtendedRecord("lsd"));
    for (int i = 0; i < 3; ++i) big.AddGem(test::MakeExtendedRecord("jew"));
    const Bytes largest = MakeClipboardPayload(big);
    // The constant must equal the real maximum: a smaller one would not hold this item.
    EXPECT_EQ(largest.size(), kClipboardPayloadMaxSize);
    ASSERT_TRUE(ReadClipboardPayload(largest));
    EXPECT_EQ(ReadClipboardPayload(largest)->GetGems().size(), 3u);
}

// Several items: a count, then each item's payload behind its length.
TEST(ClipboardList, LayoutAndRoundTrip) {
    DiabloItem sword(MakeRecord(0x19));
    sword.AddGem(MakeGemRecordOf(0x150));
    const DiabloItem ear(MakeEarRecord("Zed"));
    const DiabloItem extended(test::MakeExtendedRecord("lsd", 0, 0x5A));
    // The list is given pointers to the items, and their order is the order in the bytes.
    const Bytes list = MakeClipboardList({&sword, &ear, &extended});
    const Bytes swordPayload = MakeClipboardPayload(sword);
    const Bytes extendedPayload = MakeClipboardPayload(extended);
    ASSERT_EQ(list.size(), 4 + 4 + 58 + 4 + 31 + 4 + extendedPayload.size());
    EXPECT_EQ(ReadLE(list.data(), {0, 4}), 3u);
    EXPECT_EQ(ReadLE(list.data() + 4, {0, 4}), 58u);
    EXPECT_TRUE(std::equal(swordPayload.begin(), swordPayload.end(), list.begin() + 8));
    // The second length follows the list count, the first length and the sword's 58 bytes: 4 + 4 +
    // 58 = 66.
    EXPECT_EQ(ReadLE(list.data() + 66, {0, 4}), 31u);

    const std::optional<ItemList> back = ReadClipboardList(list);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ((*back)[0]->Raw(), sword.Raw());
    ASSERT_EQ((*back)[0]->GetGems().size(), 1u);
    EXPECT_EQ((*back)[0]->GetGems()[0]->Raw(), sword.GetGems()[0]->Raw());
    EXPECT_EQ((*back)[1]->Raw(), ear.Raw());
    EXPECT_EQ((*back)[2]->Raw(), extended.Raw());
}

// Nothing is salvaged from a list: one bad count, length or payload rejects all its items, so a
// paste cannot bring in just some of them.
TEST(ClipboardList, DamagedListsCarryNoItems) {
    DiabloItem sword(MakeRecord(0x19));
    sword.AddGem(MakeGemRecordOf(0x150));
    const DiabloItem potion(MakeRecord(0x113));
    const Bytes whole = MakeClipboardList({&sword, &potion});
    // The undamaged list has to be readable, or the cases below could fail for a reason other than
    // their damage.
    ASSERT_TRUE(ReadClipboardList(whole));

    // Overwrites four bytes and leaves the size alone. Offset 0 is the item count and offset 4 the
    // sword's length.
    const auto with = [&](std::size_t offset, std::uint32_t value) {
        Bytes b = whole;
        WriteLE(b.data() + offset, {0, 4}, value);
        return b;
    };
    Bytes trailing = whole;
    trailing.push_back(0);
    Bytes gemCountTooHigh = whole;
    // Offset 8 is the gem count inside the first payload. Read alone, that payload would still
    // give the sword with one gem; inside a list the shortfall is an error.
    WriteLE(gemCountTooHigh.data() + 8, {0, 4}, 2);  // the sword's payload announces a gem it lacks
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The sword's payload is 58 bytes, so a length of 57 loses the last byte of its gem. The
    // length 0xFFFFFFFF also tests the arithmetic: added to offset 8 in 32 bits it would wrap to 7
    // and seem to fit. A count of 1 fails because the potion is left over, just as the single
    // trailing byte does.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"a count cut short", {2, 0}},
        {"no items", with(0, 0)},
        {"more items than a list holds", with(0, static_cast<std::uint32_t>(kClipboardListMaxItems + 1))},
        {"a count above the items it holds", with(0, 3)},
        {"a count below the items it holds", with(0, 1)},
        {"a length past the end", with(4, 4000)},
        {"a length above any payload", with(4, 0xFFFFFFFF)},
        {"a length that cuts the record short", with(4, 20)},
        {"a length that cuts a gem short", with(4, 57)},
        {"a payload announcing a gem it lacks", gemCountTooHigh},
        {"cut inside the last payload", Bytes(whole.begin(), whole.end() - 1)},
        {"cut inside a length", Bytes(whole.begin(), whole.begin() + 6)},
        {"bytes after the last payload", trailing},
    };
    for (const Case& c : cases) EXPECT_FALSE(ReadClipboardList(c.bytes)) << c.what;
}

}  // namespace
}  // namespace tallowby
