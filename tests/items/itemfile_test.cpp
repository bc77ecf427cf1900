// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/itemfile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "savefile/savelayout.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::MakeGemRecordOf;
using test::MakeRecord;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

TEST(ItemFile, WriteLayout) {
    TempDir dir;
    DiabloItem axe(MakeRecord(0x008));  // Great Axe, 4 x 2
    ASSERT_TRUE(WriteItemFile(dir.File("a.ite"), axe, false));
    const Bytes a = TempDir::Read(dir.File("a.ite"));
    // 27 bytes of record, then three four-byte numbers: rows, columns and the length of the
    // description, which is 0 here. That makes 27 + 12 = 39.
    ASSERT_EQ(a.size(), 39u);
    EXPECT_TRUE(std::equal(axe.Raw().begin(), axe.Raw().end(), a.begin()));
    // The pairs given to ReadLE count bytes, unlike the bit positions used within a record.
    EXPECT_EQ(ReadLE(a.data(), {27, 4}), 4u);
    EXPECT_EQ(ReadLE(a.data(), {31, 4}), 2u);
    EXPECT_EQ(ReadLE(a.data(), {35, 4}), 0u);

    ASSERT_TRUE(WriteItemFile(dir.File("b.ite"), axe, true));
    const Bytes b = TempDir::Read(dir.File("b.ite"));
    // With the last argument true the footprint is written as 1 x 1 whatever the item's real size.
    EXPECT_EQ(ReadLE(b.data(), {27, 4}), 1u);
    EXPECT_EQ(ReadLE(b.data(), {31, 4}), 1u);

    axe.SetDescription("abc");
    ASSERT_TRUE(WriteItemFile(dir.File("c.ite"), axe, false));
    const Bytes c = TempDir::Read(dir.File("c.ite"));
    ASSERT_EQ(c.size(), 42u);
    // The length 3, low byte first, and then the bare letters with no zero byte behind them.
    EXPECT_EQ(Bytes(c.end() - 7, c.end()), (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));

    // Either footprint loads the same item.
    EXPECT_EQ(ReadItemFile(dir.File("a.ite"))->Raw(), ReadItemFile(dir.File("b.ite"))->Raw());
    EXPECT_EQ(ReadItemFile(dir.File("c.ite"))->GetDescription(), "abc");

    EXPECT_FALSE(WriteItemFile(dir.File("missing/folder/x.ite"), axe, false));
}

// A file is an item file by its name, or else by its bytes laid out exactly
// as an item file's.
TEST(ItemFile, WhatIsAnItemFile) {
    TempDir dir;
    DiabloItem axe(MakeRecord(0x008));
    axe.SetDescription("axe");
    ASSERT_TRUE(WriteItemFile(dir.File("axe.bin"), axe, false));
    const Bytes bytes = TempDir::Read(dir.File("axe.bin"));
    // One byte more than the announced description accounts for is enough to fail the check by
    // content.
    Bytes longer = bytes;
    longer.push_back('x');
    Bytes save = bytes;
    // The length still fits exactly here, so only the first four bytes, the mark a save starts
    // with, can rule the file out.
    save[0] = 0x55, save[1] = 0xAA, save[2] = 0x55, save[3] = 0xAA;
    // The names ending in .ITE and .Item pass whatever they hold and in any mix of case. The
    // others have to pass by their content.
    struct Case {
        const char* name;
        Bytes content;
        bool item;
    } cases[] = {
        {"axe.bin", bytes, true},
        {"empty.ITE", {}, true},
        {"cut.Item", Bytes(bytes.begin(), bytes.begin() + 5), true},
        {"longer.d2s", longer, false},
        {"save.d2s", save, false},
        {"text.txt", Bytes{'h', 'e', 'l', 'l', 'o'}, false},
        {"item.d2s", bytes, true},
    };
    for (const Case& c : cases) {
        const std::string name = dir.Write(c.name, c.content);
        EXPECT_EQ(IsItemFile(name), c.item) << c.name;
    }
    // With neither a telling name nor bytes to look at, the answer is no.
    EXPECT_FALSE(IsItemFile(dir.File("missing.d2s")));
    EXPECT_TRUE(IsItemFile(dir.File("missing.ite"))) << "by its name; the read then says why";
}

TEST(ItemFile, GemsAreNeverStored) {
    TempDir dir;
    DiabloItem host(MakeRecord(0x19));
    host.AddGem(MakeGemRecordOf(0x150));
    host.AddGem(MakeGemRecordOf(0x164));
    ASSERT_TRUE(WriteItemFile(dir.File("h.ite"), host, false));
    const Bytes bytes = TempDir::Read(dir.File("h.ite"));
    // The same length as for an item without gems: the two attached ones add nothing to the file.
    EXPECT_EQ(bytes.size(), 39u);
    EXPECT_EQ((bytes[6] >> 5) & 3, 0) << "the record claims no gems the file does not hold";
    // The count is cleared in what is written and not in the item, so saving an item leaves it as
    // it was.
    EXPECT_EQ(host.GetGemCount(), 2u);
    const ItemPtr loaded = ReadItemFile(dir.File("h.ite"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetGemCount(), 0u);
    EXPECT_TRUE(loaded->GetGems().empty());
}

TEST(ItemFile, ReadsDamagedFilesSafely) {
    const ItemRecord record = MakeRecord(0x113);
    // Builds an item file that announces `length` bytes of description and holds `text`. A `cut`
    // other than 0 then shortens the whole file to that many bytes.
    auto file = [&](std::int32_t length, const std::string& text, std::size_t cut = 0) {
        Bytes b(record.begin(), record.end());
        // Makes room for the three numbers behind the record before they are written in place.
        b.resize(39);
        WriteLE(b.data(), {27, 4}, 1);
        WriteLE(b.data(), {31, 4}, 1);
        // A negative length is stored as its unsigned pattern: -5 becomes 0xFFFFFFFB, which the
        // reader must not take for a huge size.
        WriteLE(b.data(), {35, 4}, static_cast<std::uint32_t>(length));
        b.insert(b.end(), text.begin(), text.end());
        if (cut) b.resize(cut);
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        bool loads;
        std::string description;
    };
    // Only a file too short for its record is refused. Otherwise the item loads with the text that
    // is there, up to the announced length or the first zero byte. The cut at 35 ends just before
    // the length, so the description is empty. The text with a zero byte is given its size, 5, or
    // the string would already end at "ab".
    const Case cases[] = {
        {"shorter than a record", Bytes(record.begin(), record.begin() + 26), false, ""},
        {"empty", Bytes{}, false, ""},
        {"ends after the record", Bytes(record.begin(), record.end()), true, ""},
        {"ends after the footprint", file(3, "abc", 35), true, ""},
        {"length beyond the file", file(0x7FFFFFFF, "abc"), true, "abc"},
        {"fewer text bytes than announced", file(10, "abcd"), true, "abcd"},
        {"zero byte in the text", file(5, std::string("ab\0cd", 5)), true, "ab"},
        {"negative length", file(-5, "abc"), true, ""},
        {"longer than announced", file(2, "abcdef"), true, "ab"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const ItemPtr item = ReadItemFile(dir.Write("x.ite", c.bytes));
        ASSERT_EQ(item != nullptr, c.loads) << c.name;
        if (item) {
            EXPECT_EQ(item->GetDescription(), c.description) << c.name;
            // Damage behind the record must not reach the record itself.
            EXPECT_EQ(item->Raw(), record) << c.name;
        }
    }
    EXPECT_EQ(ReadItemFile(dir.File("does-not-exist.ite")), nullptr);
}

// An item file holds a record of any kind at the length its kind gives, and
// a record cut short by the end of the file is refused.
TEST(ItemFile, RecordsOfEveryKindGoThroughUnchanged) {
    TempDir dir;
    struct Case {
        const char* what;
        ItemRecord record;
        int rows, columns;
    };
    const Case cases[] = {
        {"a 27-byte Great Axe", MakeRecord(0x008, 0, 0x42), 4, 2},
        {"a 31-byte Great Axe", test::MakeExtendedRecord("gax", 0, 0x42), 4, 2},
        {"a 15-byte potion", test::MakeSimpleRecord("hp1", 0x42), 1, 1},
        {"a 26-byte ear", test::MakeEar26Record("Rival", 2, 60, 0x42), 1, 1},
    };
    for (const Case& c : cases) {
        DiabloItem item(c.record);
        item.SetDescription("kept");
        const std::string name = dir.File("k.ite");
        ASSERT_TRUE(WriteItemFile(name, item, false)) << c.what;
        const Bytes bytes = TempDir::Read(name);
        // The footprint starts where the record ends, so its place depends on the kind: byte 15
        // for the potion, byte 31 for the extended axe.
        const std::size_t length = c.record.size();
        // 12 bytes of numbers and the 4 letters of "kept". For the potion that makes 15 + 12 + 4 =
        // 31.
        ASSERT_EQ(bytes.size(), length + 12 + 4) << c.what;
        EXPECT_TRUE(std::equal(c.record.begin(), c.record.end(), bytes.begin())) << c.what;
        EXPECT_EQ(ReadLE(bytes.data(), {length, 4}), static_cast<std::uint32_t>(c.rows)) << c.what;
        EXPECT_EQ(ReadLE(bytes.data(), {length + 4, 4}), static_cast<std::uint32_t>(c.columns)) << c.what;
        const ItemPtr back = ReadItemFile(name);
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(back->Raw(), c.record) << c.what;
        EXPECT_EQ(back->GetDescription(), "kept") << c.what;

        // Cut inside the record (also inside the bytes that tell its kind): refused.
        for (const std::size_t keep : {std::size_t{3}, length - 1}) {
            // The kind is told by byte 4, so three bytes do not reach it. The other cut lacks just
            // the record's last byte.
            const std::string cut = dir.File("cut.ite");
            // The stream is a temporary and closes at the end of this statement, so the bytes are
            // in the file before it is read back.
            std::ofstream(cut, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(keep));
            EXPECT_FALSE(ReadItemFile(cut)) << c.what << " cut to " << keep;
        }
    }
}

// A 31-byte host's gem count (three bits at bit 95) is written as 0, and a
// file that claims gems (one written elsewhere) is read without the claim.
TEST(ItemFile, TheExtendedRecordsGemCountIsClearedOnWritingAndReading) {
    TempDir dir;
    DiabloItem host(test::MakeExtendedRecord("lsd"));
    host.AddGem(test::MakeSimpleGemRecord("gcv"));
    host.AddGem(test::MakeSimpleGemRecord("gcv"));
    ASSERT_TRUE(WriteItemFile(dir.File("h.ite"), host, false));
    // The host in memory still counts its two gems after the write.
    EXPECT_EQ(GetBits(ItemRecord(host.Raw()), kExtendedLayout.gemCount), 2u);
    Bytes bytes = TempDir::Read(dir.File("h.ite"));
    ItemRecord written;
    // Take cuts the record off the front of the file's bytes, with the length its kind gives.
    ASSERT_TRUE(ItemRecord::Take(bytes, written));
    EXPECT_EQ(GetBits(written, kExtendedLayout.gemCount), 0u);
    // Puts the claim of two gems back into the file, which WriteItemFile itself would not leave
    // there.
    SetBits(written, kExtendedLayout.gemCount, 2);
    // The record has kept its length, so it fits over the old one and the footprint behind it
    // stays in place.
    std::copy(written.begin(), written.end(), bytes.begin());
    dir.Write("h.ite", bytes);
    const ItemPtr loaded = ReadItemFile(dir.File("h.ite"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetGemCount(), 0u);
    EXPECT_EQ(loaded->Raw().size(), 31u);
}

}  // namespace
}  // namespace tallowby
