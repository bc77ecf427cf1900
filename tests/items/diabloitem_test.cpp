// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/diabloitem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;

// A record whose every bit is set, or whose every bit is clear (an item, not
// an ear either way): a setter that touches a bit outside its field shows up
// as a cleared bit in the one and as a set bit in the other.
ItemRecord Filled(std::uint8_t fill) {
    ItemRecord r;
    r.fill(fill);
    SetBits(r, field::IsEar, 0);
    return r;
}

int DifferingBits(const ItemRecord& a, const ItemRecord& b, BitField allowed) {
    int outside = 0;
    for (unsigned bit = 0; bit < 216; ++bit) {
        const bool differs = ((a[bit / 8] ^ b[bit / 8]) >> (bit % 8)) & 1;
        if (differs && (bit < allowed.first || bit >= allowed.first + allowed.width)) ++outside;
    }
    return outside;
}

TEST(ItemBitFields, GetAndSetCrossByteBoundaries) {
    ItemRecord r{};
    SetBits(r, {53, 2}, 3);
    EXPECT_EQ(r[6], 0x60);
    SetBits(r, {139, 32}, 0xB687DC9Au);
    EXPECT_EQ(GetBits(r, {139, 32}), 0xB687DC9Au);
    SetBits(r, {121, 7}, 0x7F);
    EXPECT_EQ(r[15], 0xFE);
    SetBits(r, {121, 7}, 0x1FF);  // only the field's low bits are stored
    EXPECT_EQ(r[15], 0xFE);
}

// Every setter stores the low bits of its argument in its field and no other
// bit, in a record of all ones (where a stray write clears a bit) and in one of
// all zeros (where it sets one).
TEST(ItemSetters, ChangeOnlyTheirOwnBits) {
    struct Case {
        const char* name;
        BitField field;
        void (*set)(DiabloItem&, std::uint32_t);
    };
    const Case cases[] = {
        {"ItemType", field::ItemType, [](DiabloItem& i, std::uint32_t v) { i.SetItemType(v); }},
        {"UniqueSetId", field::UniqueSetId, [](DiabloItem& i, std::uint32_t v) { i.SetUniqueSetId(v); }},
        {"Identified", field::Identified, [](DiabloItem& i, std::uint32_t v) { i.SetIdentified(v & 1); }},
        {"Socketed", field::Socketed, [](DiabloItem& i, std::uint32_t v) { i.SetSocketed(v & 1); }},
        {"Newbie", field::Newbie, [](DiabloItem& i, std::uint32_t v) { i.SetNewbie(v & 1); }},
        {"Quantity", field::Quantity, [](DiabloItem& i, std::uint32_t v) { i.SetQuantity(v); }},
        {"CurrentDurability", field::CurrentDurability,
         [](DiabloItem& i, std::uint32_t v) { i.SetCurrentDurability(v); }},
        {"MaxDurability", field::MaxDurability, [](DiabloItem& i, std::uint32_t v) { i.SetMaxDurability(v); }},
        {"MagicStrength", field::MagicStrength, [](DiabloItem& i, std::uint32_t v) { i.SetMagicStrength(v); }},
        {"MagicDWORD1", field::MagicDWORD1, [](DiabloItem& i, std::uint32_t v) { i.SetMagicDWORD1(v); }},
        {"MagicDWORD2", field::MagicDWORD2, [](DiabloItem& i, std::uint32_t v) { i.SetMagicDWORD2(v); }},
        {"GemCount", field::GemCount, [](DiabloItem& i, std::uint32_t v) { i.SetGemCount(v); }},
    };
    for (const std::uint8_t fill : std::initializer_list<std::uint8_t>{0xFF, 0x00}) {
        for (const auto& c : cases) {
            for (std::uint32_t value : {0u, 0x55555555u, 0xFFFFFFFFu}) {
                DiabloItem item(Filled(fill));
                const ItemRecord before = item.Raw();
                c.set(item, value);
                const auto what = std::string(c.name) + " " + std::to_string(value) + " from " +
                                  (fill ? "all ones" : "all zeros");
                EXPECT_EQ(DifferingBits(before, item.Raw(), c.field), 0) << what;
                const std::uint32_t mask = c.field.width == 32 ? 0xFFFFFFFFu : ((1u << c.field.width) - 1);
                const std::uint32_t expected = c.field.width == 1 ? (value & 1) : (value & mask);
                EXPECT_EQ(GetBits(item.Raw(), c.field), expected) << what;
            }
        }
    }
}

TEST(ItemSetters, DefinedExamples) {
    ItemRecord r{};
    r[8] = 0x0F;
    r[9] = 0xE0;
    DiabloItem item(r);
    item.SetItemType(0x1FF);
    EXPECT_EQ(item.Raw()[8], 0xFF);
    EXPECT_EQ(item.Raw()[9], 0xFF);

    DiabloItem stack(MakeRecord(0x11D));
    stack.SetCurrentDurability(17);
    stack.SetMaxDurability(200);
    stack.SetQuantity(524287);
    EXPECT_EQ(stack.GetQuantity(), 524287u);
    EXPECT_EQ(stack.GetCurrentDurability(), 17u);
    EXPECT_EQ(stack.GetMaxDurability(), 200u);
    stack.SetQuantity(1048576);
    EXPECT_EQ(stack.GetQuantity(), 0u);
}

TEST(ItemQuality, AdjustsTheUniqueOrSetId) {
    struct Case {
        unsigned quality, idBefore, idAfter;
    };
    for (const Case c : {Case{5, 0x27, 0x07}, Case{7, 0x27, 0x27}, Case{7, 200, 200}, Case{2, 0x27, 0}, Case{4, 9, 0}}) {
        DiabloItem item(MakeRecord(0x19));
        item.SetUniqueSetId(c.idBefore);
        item.SetQuality(c.quality);
        EXPECT_EQ(item.GetQuality(), c.quality);
        EXPECT_EQ(item.GetUniqueSetId(), c.idAfter) << "quality " << c.quality;
    }
}

TEST(ItemGems, ConstructionClearsTheCountUntilGemsAreAttached) {
    DiabloItem item(MakeRecord(0x19, 3));
    EXPECT_EQ(item.GetGemCount(), 0u);
    EXPECT_TRUE(item.GetGems().empty());
    for (int i = 0; i < 3; ++i) item.AddGem(MakeGemRecordOf(0x150 + static_cast<unsigned>(i)));
    EXPECT_EQ(item.GetGemCount(), 3u);
    EXPECT_EQ(item.Raw()[6] & 0x60, 0x60);

    item.RemoveGem(3);  // outside the list: nothing
    item.RemoveGem(-1);
    ASSERT_EQ(item.GetGems().size(), 3u);
    item.RemoveGem(0);
    ASSERT_EQ(item.GetGems().size(), 2u);
    EXPECT_EQ(item.GetGemCount(), 2u);
    EXPECT_EQ(item.GetGems()[0]->GetItemType(), 0x151u);
    EXPECT_EQ(item.GetGems()[1]->GetItemType(), 0x152u);

    DiabloItem one(MakeRecord(0x19));
    one.AddGem(MakeGemRecordOf(0x150));
    one.RemoveGem(1);
    EXPECT_EQ(one.GetGemCount(), 1u);
}

TEST(ItemGems, AGemsOwnCountIsZero) {
    ItemRecord gem = MakeGemRecordOf(0x150);
    SetBits(gem, field::GemCount, 2);
    DiabloItem host(MakeRecord(0x19));
    host.AddGem(gem);
    EXPECT_EQ(host.GetGems()[0]->GetGemCount(), 0u);
}

TEST(ItemEar, KeepsByteSixAndHasNoGemCount) {
    ItemRecord r = MakeEarRecord("Zed");
    r[6] = 0x60;
    DiabloItem ear(r);
    EXPECT_TRUE(ear.IsEar());
    EXPECT_EQ(ear.Raw()[6], 0x60);
    EXPECT_EQ(ear.GetGemCount(), 0u);
    ear.SetGemCount(2);
    EXPECT_EQ(ear.Raw()[6], 0x60);
    ear.AddGem(MakeGemRecordOf(0x150));
    EXPECT_TRUE(ear.GetGems().empty()) << "an ear has no sockets";
}

TEST(ItemEar, Names) {
    EXPECT_EQ(DiabloItem(MakeEarRecord("Zed")).GetEarName(), "Zed");
    EXPECT_EQ(DiabloItem(MakeEarRecord("ABCDEFGHIJKLMNOP")).GetEarName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(DiabloItem(MakeEarRecord("")).GetEarName(), "");
    // Bits past the name (up to 215) do not leak into it.
    EXPECT_EQ(DiabloItem(MakeEarRecord("Zed", 0xFF)).GetEarName().substr(0, 3), "Zed");
}

TEST(ItemLocation, SetThenGetRoundTrips) {
    struct Case {
        LocationKind kind;
        int second, third;
        LocationKind backKind;
        int backSecond, backThird;
    };
    const Case cases[] = {
        {LocationKind::Equipped, 3, 0, LocationKind::Equipped, 3, 0},
        {LocationKind::Stash, 3, 5, LocationKind::Stash, 3, 5},
        {LocationKind::Belt, 2, 1, LocationKind::Belt, 2, 1},
        {LocationKind::Cube, 0, 2, LocationKind::Cube, 0, 2},
        {LocationKind::Inventory, 3, 9, LocationKind::Inventory, 3, 9},
        {LocationKind::Corpse, 3, 9, LocationKind::Inventory, 0, 0},
    };
    for (const auto& c : cases) {
        ItemRecord r = MakeRecord(0x19, 0, 0xFF);  // every uninterpreted bit set
        SetBits(r, {211, 5}, 0);
        DiabloItem item(r);
        item.SetLocation(LocationKind::Inventory, 1, 1);
        item.SetLocation(c.kind, c.second, c.third);
        const ItemLocation back = item.GetLocation();
        EXPECT_EQ(back.kind, c.backKind) << static_cast<int>(c.kind);
        EXPECT_EQ(back.row, c.backSecond) << static_cast<int>(c.kind);
        EXPECT_EQ(back.column, c.backThird) << static_cast<int>(c.kind);
        EXPECT_EQ(GetBits(item.Raw(), {120, 1}), 1u) << "bit 120 is never touched";
    }
}

TEST(ItemLocation, SocketKeepsThePositionAndClearsThePlace) {
    ItemRecord r = MakeRecord(0x19);
    SetBits(r, field::Container, container::NotInGrid);
    SetBits(r, field::Placement, placement::Worn);
    SetBits(r, field::BodySlot, 4);
    SetBits(r, field::GridPosition, 0x55);
    DiabloItem item(r);
    item.SetLocation(LocationKind::Socket, 9, 9);
    EXPECT_EQ(GetBits(item.Raw(), field::GridPosition), 0x55u);
    EXPECT_EQ(GetBits(item.Raw(), field::Container), 0u);
    EXPECT_EQ(GetBits(item.Raw(), field::Placement), 0u);
    EXPECT_EQ(GetBits(item.Raw(), field::BodySlot), 0u);
}

TEST(ItemLocation, EarsLieInGridsOnly) {
    struct Case {
        LocationKind kind;
        LocationKind back;
    };
    for (const Case c : {Case{LocationKind::Stash, LocationKind::Stash}, Case{LocationKind::Cube, LocationKind::Cube},
                         Case{LocationKind::Inventory, LocationKind::Inventory},
                         Case{LocationKind::Equipped, LocationKind::Inventory},
                         Case{LocationKind::Belt, LocationKind::Inventory}}) {
        DiabloItem ear(MakeEarRecord("Zed", 0xFF));
        const std::string name = ear.GetEarName();
        ear.SetLocation(c.kind, 2, 13);
        const ItemLocation back = ear.GetLocation();
        EXPECT_EQ(back.kind, c.back);
        EXPECT_EQ(back.row, 2);
        EXPECT_EQ(back.column, 13);
        EXPECT_EQ(GetBits(ear.Raw(), field::EarUnused), 0u);
        EXPECT_EQ(ear.GetEarName(), name);
    }
}

TEST(ItemClone, CopiesRecordDescriptionAndGemsDeeply) {
    DiabloItem item(MakeRecord(0x19));
    item.SetSocketed(true);
    item.AddGem(MakeGemRecordOf(0x150));
    item.AddGem(MakeGemRecordOf(0x164));
    item.SetDescription("sharp");
    item.GetGems()[0]->SetDescription("not copied");
    const ItemPtr copy = item.Clone();
    EXPECT_EQ(copy->Raw(), item.Raw());
    EXPECT_EQ(copy->GetDescription(), "sharp");
    ASSERT_EQ(copy->GetGems().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy->GetGems()[i].get(), item.GetGems()[i].get());
        EXPECT_EQ(copy->GetGems()[i]->Raw(), item.GetGems()[i]->Raw());
    }
    EXPECT_EQ(copy->GetGems()[0]->GetDescription(), "");
}

}  // namespace
}  // namespace tallowby
