// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Where each field of each record kind lies, written out as numbers from the
// description of the records (docs/FORMAT.md) and never taken from the layouts
// the program reads (items/itemrecord.h): a field the program puts one bit off,
// or makes wider than it is over a bit it must carry, writes other bits than
// these tables name, and a test here fails. Records are made by hand from
// their bytes, not by the builders, which write through the same layouts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "items/diabloitem.h"

namespace tallowby {
namespace {

// The kinds the tests make: the four record kinds and the ear of the 27-byte record.
enum class Made { Classic, ClassicEar, Simple, Ear, Extended };

// A record of `made` with every byte `fill`, but for the bits of byte 4 that
// say the kind: bit 32 the ear, bits 35-36 the mark of a record of 1.04-1.06,
// bit 37 the simple item.
ItemRecord Record(Made made, std::uint8_t fill) {
    ItemRecord r;
    r.fill(fill);
    const std::uint8_t kindBits = made == Made::Classic      ? 0x00
                                  : made == Made::ClassicEar ? 0x01
                                  : made == Made::Simple     ? 0x38
                                  : made == Made::Ear        ? 0x19
                                                             : 0x18;
    const std::uint8_t kindMask = made == Made::Classic || made == Made::ClassicEar ? 0x19 : 0x39;
    r[4] = static_cast<std::uint8_t>((r[4] & ~kindMask) | kindBits);
    return r;
}

std::size_t LengthOf(Made made) {
    return made == Made::Simple ? 15 : made == Made::Ear ? 26 : made == Made::Extended ? 31 : 27;
}

// The bits [first, first + width) of a record, read here bit by bit, least
// significant first.
std::uint32_t BitsAt(const ItemRecord& r, unsigned first, unsigned width) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>((r[(first + i) / 8] >> ((first + i) % 8)) & 1) << i;
    return value;
}

struct Span {
    unsigned first, width;
    bool Holds(unsigned bit) const { return bit >= first && bit < first + width; }
};

// The bits of a record's length that differ between `a` and `b` outside `allowed`.
std::vector<unsigned> ChangedOutside(const ItemRecord& a, const ItemRecord& b, std::size_t length,
                                     const std::vector<Span>& allowed) {
    std::vector<unsigned> changed;
    for (unsigned bit = 0; bit < 8 * length; ++bit) {
        bool inside = false;
        for (const Span& s : allowed) inside = inside || s.Holds(bit);
        if (!inside && BitsAt(a, bit, 1) != BitsAt(b, bit, 1)) changed.push_back(bit);
    }
    return changed;
}

std::string Bits(const std::vector<unsigned>& bits) {
    std::string text;
    for (unsigned b : bits) text += std::to_string(b) + " ";
    return text.empty() ? "none" : text;
}

const char* NameOf(Made made) {
    switch (made) {
    case Made::Classic: return "27-byte record";
    case Made::ClassicEar: return "27-byte ear";
    case Made::Simple: return "15-byte simple item";
    case Made::Ear: return "26-byte ear";
    case Made::Extended: return "31-byte extended item";
    }
    return "";
}

// Each value is set from a record of all ones (where a stray write clears a
// bit) and of all zeros (where it sets one); 0x55555555 and 0xAAAAAAAA set
// every other bit, so a field one bit off reads back another value.
constexpr std::uint8_t kFills[] = {0xFF, 0x00};
constexpr std::uint32_t kValues[] = {0x55555555u, 0xAAAAAAAAu, 0u, 0xFFFFFFFFu};

struct ValueField {
    const char* name;
    Span bits;
    void (*set)(DiabloItem&, std::uint32_t);
    std::uint32_t (*get)(const DiabloItem&);
    Span also{};  // a field the setter changes beside its own (the quality's unique or set id)
};

#define TALLOWBY_VALUE(Name)                                \
    [](DiabloItem& i, std::uint32_t v) { i.Set##Name(v); }, \
        [](const DiabloItem& i) { return static_cast<std::uint32_t>(i.Get##Name()); }
#define TALLOWBY_FLAG(Name)                                            \
    [](DiabloItem& i, std::uint32_t v) { i.Set##Name((v & 1) != 0); }, \
        [](const DiabloItem& i) { return static_cast<std::uint32_t>(i.Is##Name()); }

// The flags every kind shares (bits 0-47).
std::vector<ValueField> Flags() {
    return {
        {"Identified", {20, 1}, TALLOWBY_FLAG(Identified)},
        {"Socketed", {27, 1}, TALLOWBY_FLAG(Socketed)},
        {"Newbie", {33, 1}, TALLOWBY_FLAG(Newbie)},
    };
}

TEST(RecordBits, EveryValueOfEveryKindLiesOnItsBits) {
    std::vector<ValueField> classic = Flags();
    classic.insert(classic.end(), {
                                      {"GemCount", {53, 2}, TALLOWBY_VALUE(GemCount)},
                                      {"MagicStrength", {56, 7}, TALLOWBY_VALUE(MagicStrength)},
                                      {"ItemType", {68, 9}, TALLOWBY_VALUE(ItemType)},
                                      {"Quality", {81, 3}, TALLOWBY_VALUE(Quality), {129, 8}},
                                      {"Quantity", {85, 20}, TALLOWBY_VALUE(Quantity)},
                                      {"CurrentDurability", {105, 8}, TALLOWBY_VALUE(CurrentDurability)},
                                      {"MaxDurability", {113, 8}, TALLOWBY_VALUE(MaxDurability)},
                                      {"UniqueSetId", {129, 8}, TALLOWBY_VALUE(UniqueSetId)},
                                      {"MagicDWORD1", {139, 32}, TALLOWBY_VALUE(MagicDWORD1)},
                                      {"MagicDWORD2", {171, 32}, TALLOWBY_VALUE(MagicDWORD2)},
                                  });
    std::vector<ValueField> extended = Flags();
    extended.insert(extended.end(), {
                                        {"GemCount", {95, 3}, TALLOWBY_VALUE(GemCount)},
                                        {"MagicStrength", {98, 8}, TALLOWBY_VALUE(MagicStrength)},
                                        {"Quality", {113, 4}, TALLOWBY_VALUE(Quality), {161, 8}},
                                        {"Quantity", {117, 9}, TALLOWBY_VALUE(Quantity)},
                                        {"CurrentDurability", {137, 8}, TALLOWBY_VALUE(CurrentDurability)},
                                        {"MaxDurability", {145, 8}, TALLOWBY_VALUE(MaxDurability)},
                                        {"UniqueSetId", {161, 8}, TALLOWBY_VALUE(UniqueSetId)},
                                        {"MagicDWORD1", {171, 32}, TALLOWBY_VALUE(MagicDWORD1)},
                                        {"MagicDWORD2", {203, 32}, TALLOWBY_VALUE(MagicDWORD2)},
                                    });
    const std::pair<Made, std::vector<ValueField>> kinds[] = {
        {Made::Classic, classic},
        {Made::Extended, extended},
        {Made::Simple, Flags()},
        {Made::Ear, Flags()},
    };
    for (const auto& [made, fields] : kinds) {
        for (const ValueField& f : fields) {
            for (const std::uint8_t fill : kFills) {
                for (const std::uint32_t value : kValues) {
                    SCOPED_TRACE(std::string(NameOf(made)) + " " + f.name + " set to " + std::to_string(value) +
                                 (fill ? " from all ones" : " from all zeros"));
                    DiabloItem item(Record(made, fill));
                    const ItemRecord before = item.Raw();
                    f.set(item, value);
                    const std::uint32_t low = f.bits.width == 32 ? value : value & ((1u << f.bits.width) - 1);
                    EXPECT_EQ(BitsAt(item.Raw(), f.bits.first, f.bits.width), low);
                    EXPECT_EQ(f.get(item), low);
                    EXPECT_EQ(Bits(ChangedOutside(before, item.Raw(), LengthOf(made), {f.bits, f.also})), "none");
                }
            }
        }
    }
}

// A type number sets the 27-byte record's 9 bits at 68; a record of 1.04-1.06
// takes the number's base code instead, four 8-bit letters ("hax ", "hp1 ")
// at 58 in the extended item and at 82 in the simple item.
TEST(RecordBits, TheTypeLiesOnItsBitsInEveryKind) {
    struct Case {
        Made made;
        unsigned type;
        Span bits;
        std::uint32_t stored;
    };
    const Case cases[] = {
        {Made::Classic, 0x155, {68, 9}, 0x155},
        {Made::Classic, 0x0AA, {68, 9}, 0x0AA},
        {Made::Extended, 0x000, {58, 32}, 0x20786168},  // "hax "
        {Made::Simple, 0x15A, {82, 32}, 0x20317068},    // "hp1 "
    };
    for (const Case& c : cases) {
        for (const std::uint8_t fill : kFills) {
            SCOPED_TRACE(std::string(NameOf(c.made)) + " type " + std::to_string(c.type) +
                         (fill ? " from all ones" : " from all zeros"));
            DiabloItem item(Record(c.made, fill));
            const ItemRecord before = item.Raw();
            item.SetItemType(c.type);
            EXPECT_EQ(BitsAt(item.Raw(), c.bits.first, c.bits.width), c.stored);
            EXPECT_EQ(item.GetItemType(), c.type);
            EXPECT_EQ(Bits(ChangedOutside(before, item.Raw(), LengthOf(c.made), {c.bits})), "none");
        }
    }
}

// Each place an item of each kind can be put: the values the location's
// fields then hold, and no bit outside those fields changed. Rows and columns
// of alternating bits (1 and 2, 5, 10 and 21) show a field one bit off.
TEST(RecordBits, EveryLocationOfEveryKindLiesOnItsBits) {
    struct Value {
        Span bits;
        std::uint32_t value;
    };
    struct Place {
        LocationKind kind;
        int second, third;
        std::vector<Value> values;
    };
    struct Kind {
        Made made;
        std::vector<Span> location;  // every bit a location may change
        std::vector<Place> places;
    };
    const Kind kinds[] = {
        {Made::Classic,
         {{48, 4}, {78, 3}, {121, 7}, {203, 8}},
         {
             {LocationKind::Stash, 1, 10, {{{121, 5}, 10}, {{126, 2}, 1}, {{78, 3}, 0}, {{48, 4}, 0}, {{203, 8}, 4}}},
             {LocationKind::Inventory, 2, 21, {{{121, 5}, 21}, {{126, 2}, 2}, {{78, 3}, 0}, {{203, 8}, 0}}},
             {LocationKind::Cube, 1, 5, {{{121, 5}, 5}, {{126, 2}, 1}, {{78, 3}, 0}, {{203, 8}, 3}}},
             {LocationKind::Belt, 2, 1, {{{121, 2}, 1}, {{123, 2}, 2}, {{125, 3}, 0}, {{78, 3}, 2}, {{203, 8}, 0xFF}}},
             {LocationKind::Belt, 1, 2, {{{121, 2}, 2}, {{123, 2}, 1}, {{125, 3}, 0}, {{78, 3}, 2}, {{203, 8}, 0xFF}}},
             {LocationKind::Equipped, 5, 0, {{{48, 4}, 5}, {{78, 3}, 1}, {{121, 7}, 0}, {{203, 8}, 0xFF}}},
             {LocationKind::Equipped, 10, 0, {{{48, 4}, 10}, {{78, 3}, 1}, {{121, 7}, 0}, {{203, 8}, 0xFF}}},
             {LocationKind::Socket, 0, 0, {{{48, 4}, 0}, {{78, 3}, 0}, {{203, 8}, 0}}},
         }},
        {Made::Extended,
         {{90, 4}, {110, 3}, {153, 7}, {235, 8}},
         {
             {LocationKind::Stash, 1, 10, {{{153, 5}, 10}, {{158, 2}, 1}, {{110, 3}, 0}, {{90, 4}, 0}, {{235, 8}, 4}}},
             {LocationKind::Inventory, 2, 21, {{{153, 5}, 21}, {{158, 2}, 2}, {{110, 3}, 0}, {{235, 8}, 0}}},
             {LocationKind::Cube, 1, 5, {{{153, 5}, 5}, {{158, 2}, 1}, {{235, 8}, 3}}},
             {LocationKind::Belt, 2, 1, {{{153, 2}, 1}, {{155, 2}, 2}, {{157, 3}, 0}, {{110, 3}, 2}, {{235, 8}, 0xFF}}},
             {LocationKind::Equipped, 5, 0, {{{90, 4}, 5}, {{110, 3}, 1}, {{153, 7}, 0}, {{235, 8}, 0xFF}}},
             {LocationKind::Equipped, 10, 0, {{{90, 4}, 10}, {{110, 3}, 1}, {{153, 7}, 0}, {{235, 8}, 0xFF}}},
         }},
        {Made::Simple,
         {{63, 3}, {66, 7}, {74, 8}},
         {
             {LocationKind::Stash, 1, 10, {{{66, 5}, 10}, {{71, 2}, 1}, {{63, 3}, 0}, {{74, 8}, 4}}},
             {LocationKind::Inventory, 2, 21, {{{66, 5}, 21}, {{71, 2}, 2}, {{63, 3}, 0}, {{74, 8}, 0}}},
             {LocationKind::Cube, 1, 5, {{{66, 5}, 5}, {{71, 2}, 1}, {{74, 8}, 3}}},
             // In the belt the column holds belt column + 4 x belt row.
             {LocationKind::Belt, 2, 1, {{{66, 7}, 9}, {{63, 3}, 2}, {{74, 8}, 0xFF}}},
             {LocationKind::Belt, 1, 2, {{{66, 7}, 6}, {{63, 3}, 2}, {{74, 8}, 0xFF}}},
         }},
        {Made::Ear,
         {{66, 7}, {74, 3}},
         {
             {LocationKind::Stash, 1, 10, {{{66, 5}, 10}, {{71, 2}, 1}, {{74, 3}, 4}}},
             {LocationKind::Inventory, 2, 21, {{{66, 5}, 21}, {{71, 2}, 2}, {{74, 3}, 0}}},
             {LocationKind::Cube, 1, 5, {{{66, 5}, 5}, {{71, 2}, 1}, {{74, 3}, 3}}},
         }},
        {Made::ClassicEar,
         {{66, 7}, {84, 3}},
         {
             // Bit 70, between column and row, is cleared.
             {LocationKind::Stash, 1, 10, {{{66, 4}, 10}, {{70, 1}, 0}, {{71, 2}, 1}, {{84, 3}, 4}}},
             {LocationKind::Inventory, 2, 5, {{{66, 4}, 5}, {{70, 1}, 0}, {{71, 2}, 2}, {{84, 3}, 0}}},
             {LocationKind::Cube, 1, 5, {{{66, 4}, 5}, {{70, 1}, 0}, {{71, 2}, 1}, {{84, 3}, 3}}},
         }},
    };
    for (const Kind& k : kinds) {
        for (const Place& p : k.places) {
            for (const std::uint8_t fill : kFills) {
                SCOPED_TRACE(std::string(NameOf(k.made)) + " to place " + std::to_string(static_cast<int>(p.kind)) +
                             " " + std::to_string(p.second) + " " + std::to_string(p.third) +
                             (fill ? " from all ones" : " from all zeros"));
                DiabloItem item(Record(k.made, fill));
                const ItemRecord before = item.Raw();
                ASSERT_TRUE(item.SetLocation(p.kind, p.second, p.third));
                for (const Value& v : p.values)
                    EXPECT_EQ(BitsAt(item.Raw(), v.bits.first, v.bits.width), v.value) << "bits at " << v.bits.first;
                EXPECT_EQ(Bits(ChangedOutside(before, item.Raw(), LengthOf(k.made), k.location)), "none");
            }
        }
    }
}

// An ear of 26 bytes made by hand from its bits: "JM", identified (bit 20),
// ear and mark (bits 32, 35, 36); column 66-70, row 71-72, container 74-76;
// the owner's class at 82-84 and level at 85-92; the name in 7-bit characters
// from bit 93, ended by a 0 character.
ItemRecord FromHex(const char* hex) {
    ItemRecord r;
    for (std::size_t i = 0; hex[2 * i] != '\0'; ++i)
        r[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    return r;
}

TEST(RecordBits, AnEarOf26BytesMadeByHandReadsAsItsOwner) {
    struct Case {
        const char* hex;
        const char* name;
        unsigned ownerClass, level;
        LocationKind kind;
        int row, column;
    };
    const Case cases[] = {
        // Rival, a Barbarian (4) of level 87, in the inventory at column 3, row 1.
        {"4A4D1000190000008C00F04A9AB687D900000000000000000000", "Rival", 4, 87, LocationKind::Inventory, 1, 3},
        // A name of the 15 characters an ear holds, a Sorceress (1) of level 99, in the stash at column 5, row 2.
        {"4A4D1000190000001411642C281C128BC62332A95C329BCE2700", "ABCDEFGHIJKLMNO", 1, 99, LocationKind::Stash, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemRecord record = FromHex(c.hex);
        ASSERT_EQ(record.Kind(), RecordKind::Ear);
        ASSERT_EQ(record.size(), 26u);
        const DiabloItem ear(record);
        EXPECT_TRUE(ear.IsEar());
        EXPECT_EQ(ear.GetEarName(), c.name);
        EXPECT_EQ(ear.GetEarClass(), c.ownerClass);
        EXPECT_EQ(ear.GetEarLevel(), c.level);
        const ItemLocation at = ear.GetLocation();
        EXPECT_EQ(at.kind, c.kind);
        EXPECT_EQ(at.row, c.row);
        EXPECT_EQ(at.column, c.column);
        EXPECT_EQ(ear.GetGemCount(), 0u);
    }
}

}  // namespace
}  // namespace tallowby
