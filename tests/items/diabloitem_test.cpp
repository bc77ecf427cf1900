// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/diabloitem.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;

// A record of `kind` whose every bit is set, or whose every bit is clear, but
// those that make it another kind: a setter that touches a bit outside its
// field shows up as a cleared bit in the one and as a set bit in the other.
ItemRecord Filled(RecordKind kind, std::uint8_t fill) {
    // Only the classic record is filled here. With a fill of 0xFF the mark and the ear bit would
    // both be set and the bytes would read as another kind, so they are cleared after the fill and
    // not before it.
    if (kind != RecordKind::Classic) return test::MakeNewKindRecord(kind, fill);
    ItemRecord r;
    r.fill(fill);
    SetBits(r, field::NewRecordMark, 0);
    SetBits(r, field::IsEar, 0);
    return r;
}

// Counts the bits in which two records differ outside `allowed`. A field of width 0 allows no bit
// at all, so for a kind that lacks the field the same call checks that nothing changed.
int DifferingBits(const ItemRecord& a, const ItemRecord& b, BitField allowed) {
    int outside = 0;
    // Runs over the longest record whatever the kind, so a write behind the end of a shorter one
    // is counted as well.
    for (unsigned bit = 0; bit < 8 * kMaxRecordSize; ++bit) {
        // The XOR leaves a 1 where the two bytes differ, and the shift picks the bit, least
        // significant first: bit 53 is bit 5 of byte 6.
        const bool differs = ((a[bit / 8] ^ b[bit / 8]) >> (bit % 8)) & 1;
        if (differs && (bit < allowed.first || bit >= allowed.first + allowed.width)) ++outside;
    }
    return outside;
}

TEST(ItemBitFields, GetAndSetCrossByteBoundaries) {
    ItemRecord r{};
    // Bits 53 and 54 are bits 5 and 6 of byte 6, so the value 3 shows up there as 3 << 5 = 0x60.
    SetBits(r, {53, 2}, 3);
    EXPECT_EQ(r[6], 0x60);
    // Bit 139 is bit 3 of byte 17 and the last bit, 170, is bit 2 of byte 21, so this one value is
    // spread over five bytes.
    SetBits(r, {139, 32}, 0xB687DC9Au);
    EXPECT_EQ(GetBits(r, {139, 32}), 0xB687DC9Au);
    // Bits 121 to 127 are the upper seven of byte 15. Bit 120 below them stays clear, hence 0xFE
    // and not 0xFF.
    SetBits(r, {121, 7}, 0x7F);
    EXPECT_EQ(r[15], 0xFE);
    SetBits(r, {121, 7}, 0x1FF);  // only the field's low bits are stored
    EXPECT_EQ(r[15], 0xFE);
}

// Every setter stores the low bits of its argument in its field and no other
// bit, in a record of every kind, from all ones (where a stray write clears a
// bit) and from all zeros (where it sets one); where the kind has not the
// field, the setter changes nothing and the getter reads 0.
TEST(ItemSetters, ChangeOnlyTheirOwnBitsInEveryKind) {
    struct Case {
        const char* name;
        // A pointer to the layout's member and not a position, so that one row of the table serves
        // each kind: the position is looked up in the layout of the kind under test.
        Field RecordLayout::*field;
        void (*set)(DiabloItem&, std::uint32_t);
        std::uint32_t (*get)(const DiabloItem&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers of Case.
    const Case cases[] = {
        {"UniqueSetId", &RecordLayout::uniqueSetId, [](DiabloItem& i, std::uint32_t v) { i.SetUniqueSetId(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetUniqueSetId(); }},
        {"Quantity", &RecordLayout::quantity, [](DiabloItem& i, std::uint32_t v) { i.SetQuantity(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetQuantity(); }},
        {"CurrentDurability", &RecordLayout::currentDurability,
         [](DiabloItem& i, std::uint32_t v) { i.SetCurrentDurability(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetCurrentDurability(); }},
        {"MaxDurability", &RecordLayout::maxDurability, [](DiabloItem& i, std::uint32_t v) { i.SetMaxDurability(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetMaxDurability(); }},
        {"MagicStrength", &RecordLayout::magicStrength, [](DiabloItem& i, std::uint32_t v) { i.SetMagicStrength(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetMagicStrength(); }},
        {"MagicDWORD1", &RecordLayout::magicDWORD1, [](DiabloItem& i, std::uint32_t v) { i.SetMagicDWORD1(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetMagicDWORD1(); }},
        {"MagicDWORD2", &RecordLayout::magicDWORD2, [](DiabloItem& i, std::uint32_t v) { i.SetMagicDWORD2(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetMagicDWORD2(); }},
        {"GemCount", &RecordLayout::gemCount, [](DiabloItem& i, std::uint32_t v) { i.SetGemCount(v); },
         [](const DiabloItem& i) -> std::uint32_t { return i.GetGemCount(); }},
    };
    const std::uint8_t fills[] = {0xFF, 0x00};
    for (const std::uint8_t fill : fills) {
        for (const RecordKind kind : {RecordKind::Classic, RecordKind::Extended, RecordKind::Simple}) {
            const RecordLayout& layout = LayoutOf(kind);
            for (const auto& c : cases) {
                const Field f = layout.*c.field;
                // Zero shows that old bits are cleared, all ones that the value is cut to the
                // field's width, and the alternating bits that ones and zeros keep their order.
                for (std::uint32_t value : {0u, 0x55555555u, 0xFFFFFFFFu}) {
                    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value) + " kind " +
                                 std::to_string(static_cast<int>(kind)) +
                                 (fill ? " from all ones" : " from all zeros"));
                    DiabloItem item(Filled(kind, fill));
                    // Taken from the item and not from the filled record, because the constructor
                    // already clears the gem count. A snapshot from before that would report those
                    // bits as changed by the setter.
                    const ItemRecord before = item.Raw();
                    c.set(item, value);
                    // A stray write into the bits that tell the kind would make every later read
                    // use another layout.
                    EXPECT_EQ(item.Kind(), kind);
                    EXPECT_EQ(DifferingBits(before, item.Raw(), f), 0);
                    // For example, the classic quantity has 20 bits, so 0xFFFFFFFF is expected
                    // back as 0xFFFFF. A width of 0 means the kind has no such field, and the
                    // getter must give 0 even when the record is all ones.
                    const std::uint32_t expected = f.width == 0 ? 0 : value & f.LowBits();
                    EXPECT_EQ(c.get(item), expected);
                }
            }
        }
    }
    // The flags and the type number of the classic record.
    const std::pair<BitField, void (*)(DiabloItem&, std::uint32_t)> flags[] = {
        {field::ItemType, [](DiabloItem& i, std::uint32_t v) { i.SetItemType(v); }},
        {field::Identified, [](DiabloItem& i, std::uint32_t v) { i.SetIdentified(v & 1); }},
        {field::Socketed, [](DiabloItem& i, std::uint32_t v) { i.SetSocketed(v & 1); }},
        {field::Newbie, [](DiabloItem& i, std::uint32_t v) { i.SetNewbie(v & 1); }},
    };
    // These run on the classic record only, since their positions come from the constants in
    // `field` and not from a layout.
    for (const std::uint8_t fill : fills) {
        for (const auto& [f, set] : flags) {
            for (std::uint32_t value : {0u, 0x55555555u, 0xFFFFFFFFu}) {
                SCOPED_TRACE("bit " + std::to_string(f.first) + " " + std::to_string(value) +
                             (fill ? " from all ones" : " from all zeros"));
                DiabloItem item(Filled(RecordKind::Classic, fill));
                const ItemRecord before = item.Raw();
                set(item, value);
                EXPECT_EQ(DifferingBits(before, item.Raw(), f), 0);
                // The flag setters were handed value & 1, so 0x55555555 counts as true. The type
                // number keeps its nine low bits: 0x55555555 is stored as 0x155.
                EXPECT_EQ(GetBits(item.Raw(), f), f.width == 1 ? (value & 1) : (value & f.LowBits()));
            }
        }
    }
}

// The fields of the 31-byte record lie where the game puts them: each value
// lands on its bits and reads back, and the record stays 31 bytes.
TEST(ItemSetters, ExtendedRecordFieldsSitOnTheirBits) {
    DiabloItem item(test::MakeExtendedRecord("hax"));
    // Quality goes first because SetQuality may rewrite the unique or set id. An id given after it
    // stays as given.
    item.SetQuality(7);
    item.SetUniqueSetId(99);
    item.SetCurrentDurability(150);
    item.SetMaxDurability(151);
    item.SetMagicStrength(200);  // the level has 8 bits here
    // 511 is 2^9 - 1, the largest quantity nine bits can hold, so each bit of the field is set.
    item.SetQuantity(511);
    const ItemRecord& r = item.Raw();
    // The positions are written as numbers and not taken from the layout. If they came from there,
    // a wrong entry would move the setter and this check together and go unnoticed.
    EXPECT_EQ(GetBits(r, {113, 4}), 7u);
    EXPECT_EQ(GetBits(r, {161, 8}), 99u);
    EXPECT_EQ(GetBits(r, {137, 8}), 150u);
    EXPECT_EQ(GetBits(r, {145, 8}), 151u);
    EXPECT_EQ(GetBits(r, {98, 8}), 200u);
    EXPECT_EQ(GetBits(r, {117, 9}), 511u);
    EXPECT_EQ(item.GetMagicStrength(), 200u);
    EXPECT_EQ(r.size(), 31u);
    // The code and the type number are read last to show that none of the setters above wrote over
    // the letters of the base code.
    EXPECT_EQ(item.GetBaseCode(), "hax");
    EXPECT_EQ(item.GetItemType(), 0x000u);
}

// A simple item has none of an ordinary item's values: they read 0, take
// nothing, and Has says so.
TEST(ItemSetters, ASimpleItemHasNoQualityDurabilityQuantityOrGems) {
    // The untouched record is kept for comparison, so that one equality covers all the calls below
    // that must have no effect.
    const ItemRecord record = test::MakeSimpleRecord("hp1", 0x00);
    DiabloItem item(record);
    for (Field RecordLayout::*f : {&RecordLayout::quality, &RecordLayout::currentDurability,
                                   &RecordLayout::maxDurability, &RecordLayout::quantity, &RecordLayout::gemCount,
                                   &RecordLayout::uniqueSetId, &RecordLayout::magicDWORD1, &RecordLayout::bodySlot})
        EXPECT_FALSE(item.Has(f));
    item.SetQuality(7);
    item.SetCurrentDurability(9);
    item.SetQuantity(3);
    // With no gem count to raise, AddGem must refuse the gem altogether. A gem in the list with no
    // count in the record would leave the two in disagreement.
    item.AddGem(test::MakeSimpleGemRecord("gcv"));
    EXPECT_EQ(item.Raw(), record);
    EXPECT_TRUE(item.GetGems().empty());
    EXPECT_EQ(item.GetQuality(), 0u);
    EXPECT_EQ(item.GetItemType(), 0x15Au);  // hp1: Minor Healing Potion
    // CanLieAt gives beforehand the answer SetLocation returns. A refused move reports false and
    // leaves the record as it was, with no part of the location written.
    EXPECT_FALSE(item.CanLieAt(LocationKind::Equipped));
    EXPECT_FALSE(item.SetLocation(LocationKind::Equipped, bodyslot::Head, 0));
    EXPECT_EQ(item.Raw(), record);
}

TEST(ItemSetters, DefinedExamples) {
    ItemRecord r{};
    // The type number lies on bits 68 to 76: the upper half of byte 8 and the lower five bits of
    // byte 9. The start values set exactly the bits around it, so 0x1FF must turn both bytes into
    // 0xFF, and a neighbour lost on the way would show.
    r[8] = 0x0F;
    r[9] = 0xE0;
    DiabloItem item(r);
    item.SetItemType(0x1FF);
    EXPECT_EQ(item.Raw()[8], 0xFF);
    EXPECT_EQ(item.Raw()[9], 0xFF);

    // Quantity (bits 85 to 104) and the two durabilities (105 to 112 and 113 to 120) lie side by
    // side. The quantity is written last, so a spill over its upper end would spoil the 17.
    DiabloItem stack(MakeRecord(0x11D));
    stack.SetCurrentDurability(17);
    stack.SetMaxDurability(200);
    stack.SetQuantity(524287);
    EXPECT_EQ(stack.GetQuantity(), 524287u);
    EXPECT_EQ(stack.GetCurrentDurability(), 17u);
    EXPECT_EQ(stack.GetMaxDurability(), 200u);
    // 1048576 is 2^20, one more than 20 bits can hold. The value is cut to its low bits and not
    // held at the maximum, so 0 is stored.
    stack.SetQuantity(1048576);
    EXPECT_EQ(stack.GetQuantity(), 0u);
}

TEST(ItemQuality, AdjustsTheUniqueOrSetId) {
    struct Case {
        unsigned quality, idBefore, idAfter;
    };
    // Quality 7 keeps the id whole, also above 31. Quality 5 turns 0x27 into 0x07, which is 0x27
    // without bit 5. Qualities 2 and 4 bring the id to 0.
    for (const Case c :
         {Case{5, 0x27, 0x07}, Case{7, 0x27, 0x27}, Case{7, 200, 200}, Case{2, 0x27, 0}, Case{4, 9, 0}}) {
        DiabloItem item(MakeRecord(0x19));
        // The id has to be there before the quality is set, since it is SetQuality that adjusts
        // it. In the other order the id would come back just as it was given.
        item.SetUniqueSetId(c.idBefore);
        item.SetQuality(c.quality);
        EXPECT_EQ(item.GetQuality(), c.quality);
        EXPECT_EQ(item.GetUniqueSetId(), c.idAfter) << "quality " << c.quality;
    }
}

TEST(ItemGems, ConstructionClearsTheCountUntilGemsAreAttached) {
    // The record claims three gems, but none is attached yet. The constructor resets the count so
    // that it agrees with the empty list, and each AddGem then raises it again.
    DiabloItem item(MakeRecord(0x19, 3));
    EXPECT_EQ(item.GetGemCount(), 0u);
    EXPECT_TRUE(item.GetGems().empty());
    for (int i = 0; i < 3; ++i) item.AddGem(MakeGemRecordOf(0x150 + static_cast<unsigned>(i)));
    EXPECT_EQ(item.GetGemCount(), 3u);
    // Three gems fill the two-bit count at bits 53 and 54, which are the 0x60 of byte 6.
    EXPECT_EQ(item.Raw()[6] & 0x60, 0x60);

    item.RemoveGem(3);  // outside the list: nothing
    item.RemoveGem(-1);
    ASSERT_EQ(item.GetGems().size(), 3u);
    // Removing the first gem moves the others down: 0x151 takes index 0 and 0x152 index 1, and the
    // count in the record follows the list.
    item.RemoveGem(0);
    ASSERT_EQ(item.GetGems().size(), 2u);
    EXPECT_EQ(item.GetGemCount(), 2u);
    EXPECT_EQ(item.GetGems()[0]->GetItemType(), 0x151u);
    EXPECT_EQ(item.GetGems()[1]->GetItemType(), 0x152u);

    DiabloItem one(MakeRecord(0x19));
    one.AddGem(MakeGemRecordOf(0x150));
    // Index 1 is equal to the size of a list with one gem, the nearest index outside it, so
    // nothing may be removed.
    one.RemoveGem(1);
    EXPECT_EQ(one.GetGemCount(), 1u);
}

TEST(ItemGems, AGemsOwnCountIsZero) {
    ItemRecord gem = MakeGemRecordOf(0x150);
    // The gem's own record claims two gems. A gem is an item too and has nothing attached, so the
    // claim must be gone once it hangs on its host.
    SetBits(gem, field::GemCount, 2);
    DiabloItem host(MakeRecord(0x19));
    host.AddGem(gem);
    EXPECT_EQ(host.GetGems()[0]->GetGemCount(), 0u);
}

TEST(ItemEar, KeepsByteSixAndHasNoGemCount) {
    ItemRecord r = MakeEarRecord("Zed");
    // In an ordinary classic record these two bits are the gem count. An ear has no such field, so
    // neither the constructor nor SetGemCount may touch them here.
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
    // The 27-byte ear gives back all sixteen characters, while the 26-byte ear tested further down
    // stops at fifteen.
    EXPECT_EQ(DiabloItem(MakeEarRecord("ABCDEFGHIJKLMNOP")).GetEarName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(DiabloItem(MakeEarRecord("")).GetEarName(), "");
    // Bits past the name (up to 215) do not leak into it.
    EXPECT_EQ(DiabloItem(MakeEarRecord("Zed", 0xFF)).GetEarName().substr(0, 3), "Zed");
}

TEST(ItemLocation, SetThenGetRoundTrips) {
    // What is put in and what must come back. `second` is the row, or the body slot for Equipped,
    // and `third` is the column.
    struct Case {
        LocationKind kind;
        int second, third;
        LocationKind backKind;
        int backSecond, backThird;
    };
    // A corpse has no place of its own in the record: whatever row and column are given, it reads
    // back as the inventory at 0, 0.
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
        // These bits follow the eight-bit container at 203. The cube is told from other places by
        // their being clear, so the 0xFF fill must not stay in them.
        SetBits(r, {211, 5}, 0);
        DiabloItem item(r);
        // A first move to an ordinary grid place gives each case the same start, and the second
        // move then has to replace a row and a column that are not 0.
        item.SetLocation(LocationKind::Inventory, 1, 1);
        item.SetLocation(c.kind, c.second, c.third);
        const ItemLocation back = item.GetLocation();
        EXPECT_EQ(back.kind, c.backKind) << static_cast<int>(c.kind);
        EXPECT_EQ(back.row, c.backSecond) << static_cast<int>(c.kind);
        EXPECT_EQ(back.column, c.backThird) << static_cast<int>(c.kind);
        // Bit 120 is the neighbour just below the position field, which starts at 121, and the
        // fill had set it.
        EXPECT_EQ(GetBits(item.Raw(), {120, 1}), 1u) << "bit 120 is never touched";
    }
}

TEST(ItemLocation, SocketKeepsThePositionAndClearsThePlace) {
    ItemRecord r = MakeRecord(0x19);
    // The record is first made to look worn on body slot 4, with a position of alternating bits,
    // so that each of the four fields has something to lose.
    SetBits(r, field::Container, container::NotInGrid);
    SetBits(r, field::Placement, placement::Worn);
    SetBits(r, field::BodySlot, 4);
    SetBits(r, field::GridPosition, 0x55);
    DiabloItem item(r);
    // The two 9s must be ignored: the position stays 0x55, while container, placement and body
    // slot all go to 0.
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
    // An ear can be neither worn nor put in the belt. Both requests end in the inventory, but at
    // the row and column that were asked for.
    for (const Case c :
         {Case{LocationKind::Stash, LocationKind::Stash}, Case{LocationKind::Cube, LocationKind::Cube},
          Case{LocationKind::Inventory, LocationKind::Inventory}, Case{LocationKind::Equipped, LocationKind::Inventory},
          Case{LocationKind::Belt, LocationKind::Inventory}}) {
        DiabloItem ear(MakeEarRecord("Zed", 0xFF));
        const std::string name = ear.GetEarName();
        ear.SetLocation(c.kind, 2, 13);
        const ItemLocation back = ear.GetLocation();
        EXPECT_EQ(back.kind, c.back);
        EXPECT_EQ(back.row, 2);
        EXPECT_EQ(back.column, 13);
        // The fill had set this field, so a 0 shows that it was cleared on the way and not merely
        // left alone.
        EXPECT_EQ(GetBits(ear.Raw(), field::EarUnused), 0u);
        EXPECT_EQ(ear.GetEarName(), name);
    }
}

// A record of 1.04-1.06 moved anywhere it can lie reads back there, and only
// the bits of its location change: the rest of the record, with every
// uninterpreted bit set, stays as it was.
TEST(ItemLocation, NewKindsRoundTripAndChangeOnlyTheirLocationBits) {
    struct Place {
        LocationKind kind;
        int second, third;
        LocationKind backKind;
        int backSecond, backThird;
    };
    const Place grids[] = {
        {LocationKind::Stash, 7, 5, LocationKind::Stash, 3, 5},  // a row of 2 bits
        {LocationKind::Inventory, 3, 9, LocationKind::Inventory, 3, 9},
        {LocationKind::Cube, 2, 2, LocationKind::Cube, 2, 2},
        {LocationKind::Corpse, 3, 9, LocationKind::Inventory, 0, 0},
    };
    struct Kind {
        RecordKind kind;
        std::vector<BitField> locationBits;
        std::vector<Place> places;
    };
    // An extended item can be worn and lie in the belt. The simple item below gets belt places
    // only, because it has no body slot.
    std::vector<Place> extended(std::begin(grids), std::end(grids));
    extended.push_back({LocationKind::Equipped, bodyslot::Ring2, 0, LocationKind::Equipped, bodyslot::Ring2, 0});
    extended.push_back({LocationKind::Belt, 3, 2, LocationKind::Belt, 3, 2});
    std::vector<Place> simple(std::begin(grids), std::end(grids));
    simple.push_back({LocationKind::Belt, 3, 2, LocationKind::Belt, 3, 2});
    simple.push_back({LocationKind::Belt, 0, 3, LocationKind::Belt, 0, 3});
    std::vector<Place> ear(std::begin(grids), std::end(grids));
    // The corpse entry is replaced by the belt, which an ear does not have. It falls back to the
    // inventory but keeps row 1 and column 4, unlike the corpse's 0, 0.
    ear.back() = {LocationKind::Belt, 1, 4, LocationKind::Inventory, 1, 4};
    const Kind kinds[] = {
        {RecordKind::Extended, {{90, 4}, {110, 3}, {153, 7}, {235, 8}}, extended},
        {RecordKind::Simple, {{63, 3}, {66, 7}, {74, 8}}, simple},
        {RecordKind::Ear, {{66, 7}, {74, 3}}, ear},
    };
    for (const Kind& k : kinds) {
        for (const Place& p : k.places) {
            ItemRecord r = test::MakeNewKindRecord(k.kind, 0xFF);
            // As in the classic record, the cube is told by the padding after
            // the container being clear.
            if (k.kind == RecordKind::Extended) SetBits(r, {243, 5}, 0);
            DiabloItem item(r);
            item.SetLocation(LocationKind::Inventory, 1, 1);
            // Taken after the first move, so that only what the second move does is compared.
            const ItemRecord before = item.Raw();
            // A refused move leaves the record alone, and the checks below would then judge the
            // old place, so the test stops here.
            ASSERT_TRUE(item.SetLocation(p.kind, p.second, p.third));
            const ItemLocation back = item.GetLocation();
            const auto what = ::testing::Message() << "kind " << int(k.kind) << " place " << int(p.kind);
            EXPECT_EQ(item.Kind(), k.kind) << what;
            EXPECT_EQ(back.kind, p.backKind) << what;
            EXPECT_EQ(back.row, p.backSecond) << what;
            EXPECT_EQ(back.column, p.backThird) << what;
            for (unsigned bit = 0; bit < 8 * kMaxRecordSize; ++bit) {
                // A location is spread over several separate ranges. DifferingBits allows only
                // one, so each bit is looked up in the list here.
                const bool inLocation = std::any_of(k.locationBits.begin(), k.locationBits.end(), [bit](BitField f) {
                    return bit >= f.first && bit < f.first + f.width;
                });
                if (inLocation) continue;
                EXPECT_EQ(GetBits(before, {bit, 1}), GetBits(item.Raw(), {bit, 1})) << what << " bit " << bit;
            }
        }
    }
}

// The real records of 1.04-1.06: where Bow.d2s keeps its potions, scrolls,
// shield and javelins.
TEST(ItemLocation, ReadsTheRealRecordsOfTheNewKinds) {
    // Reads two hex digits for each byte up to the end of the string. No length is passed on: the
    // record's size has to follow from the bytes themselves.
    auto bytes = [](const char* hex) {
        ItemRecord r;
        for (std::size_t i = 0; hex[2 * i]; ++i)
            r[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
        return r;
    };
    struct Case {
        const char* hex;
        std::size_t length;
        const char* code;
        LocationKind kind;
        int row, column;
    };
    // In the second record byte 8 is 0x0D: bits 66 and 67 give position 3, which is belt row 0,
    // column 3. In the third, bytes 8 and 9 are 0xA4 and 0x01: bits 66 and 69 give column 1 + 8 =
    // 9, and bits 71 and 72 give row 3.
    const Case cases[] = {
        // The first potion of the belt and the identify scroll of the inventory.
        {"4A4D10003800000001FCA3C1C58000", 15, "hp1", LocationKind::Belt, 0, 0},
        {"4A4D1000380000000DFCA3C1C58000", 15, "hp1", LocationKind::Belt, 0, 3},
        {"4A4D100038000000A401A4CD8D8100", 15, "isc", LocationKind::Inventory, 3, 9},
        {"4A4D100018000088D58D811428410400001818000008A2E2C0885A9B94F907", 31, "buc", LocationKind::Equipped,
         bodyslot::Shield, 0},
        {"4A4D1000180000A885D98110AC4084070000000000903DE1256128394AFA07", 31, "jav", LocationKind::Equipped,
         bodyslot::Weapon, 0},
    };
    for (const Case& c : cases) {
        const ItemRecord r = bytes(c.hex);
        DiabloItem item(r);
        EXPECT_EQ(r.size(), c.length) << c.hex;
        EXPECT_EQ(item.GetBaseCode(), c.code) << c.hex;
        const ItemLocation at = item.GetLocation();
        EXPECT_EQ(at.kind, c.kind) << c.hex;
        EXPECT_EQ(at.row, c.row) << c.hex;
        EXPECT_EQ(at.column, c.column) << c.hex;
    }
}

// A 26-byte ear names its owner, class and level.
TEST(ItemEar, TheNewEarNamesItsOwnerClassAndLevel) {
    DiabloItem ear(test::MakeEar26Record("Rival", 4, 87, 0xFF));
    EXPECT_TRUE(ear.IsEar());
    EXPECT_EQ(ear.Raw().size(), 26u);
    EXPECT_EQ(ear.GetEarName(), "Rival");
    EXPECT_EQ(ear.GetEarClass(), 4u);
    EXPECT_EQ(ear.GetEarLevel(), 87u);
    EXPECT_EQ(ear.GetGemCount(), 0u);
    // The name starts at bit 93 with 7 bits a character. Fifteen characters and the closing 0 end
    // at bit 205 of the 208, and a sixteenth would leave no room for the 0.
    EXPECT_EQ(DiabloItem(test::MakeEar26Record("ABCDEFGHIJKLMNOP", 0, 1)).GetEarName(), "ABCDEFGHIJKLMNO")
        << "at most 15 characters";
}

TEST(ItemClone, CopiesRecordDescriptionAndGemsDeeply) {
    DiabloItem item(MakeRecord(0x19));
    item.SetSocketed(true);
    item.AddGem(MakeGemRecordOf(0x150));
    item.AddGem(MakeGemRecordOf(0x164));
    item.SetDescription("sharp");
    // A gem's description is left behind by Clone, while the host's own goes along. The last check
    // of this test relies on this text being set.
    item.GetGems()[0]->SetDescription("not copied");
    const ItemPtr copy = item.Clone();
    EXPECT_EQ(copy->Raw(), item.Raw());
    EXPECT_EQ(copy->GetDescription(), "sharp");
    ASSERT_EQ(copy->GetGems().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Equal records in different objects: if the gems were shared, a change to a gem of the
        // copy would show in the original.
        EXPECT_NE(copy->GetGems()[i].get(), item.GetGems()[i].get());
        EXPECT_EQ(copy->GetGems()[i]->Raw(), item.GetGems()[i]->Raw());
    }
    EXPECT_EQ(copy->GetGems()[0]->GetDescription(), "");
}

}  // namespace
}  // namespace tallowby
