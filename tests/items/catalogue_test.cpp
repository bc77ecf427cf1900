// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "items/catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

// Checks the item catalogue by feeding tables of expected values to its lookups, then sweeping
// whole index ranges so that a shifted or missing entry shows up. Base type texts come first,
// because footprints are read from the same entries and the later tests use them as failure
// messages. Uniques and gems are then tested as mappings to and from those base types. Functions
// that take a whole item are given records built from kNewItemTemplate or by the save builder
// helpers, wrapped in DiabloItem. The tests keep no state between them, so they can run in any
// order.
constexpr unsigned kLastNamedType = 0x168;

// Works on a copy of the template and overwrites just the ItemType bits, so the result is still an
// identified, normal-quality item in a socket whatever type is asked for.
ItemRecord RecordOfType(unsigned type) {
    ItemRecord record = kNewItemTemplate;
    SetBits(record, field::ItemType, type);
    return record;
}

// ---- Base type texts --------------------------------------------------------

struct TypeTextCase {
    unsigned type;
    std::string_view text;
};

TEST(CatalogueItemTypes, SpotEntriesReadLetterForLetter) {
    const TypeTextCase cases[] = {
        {0x000, "Hand Axe (0x00):3x1"},
        {0x00A, "Wand (0x0a):2x1"},
        {0x0B4, "Crown (0xb4):2x2"},
        {0x0C3, "Ancient Armor(0xC3):3x2"},
        {0x0EA, "Mesh Armor(0xEA):3x2"},
        {0x0FE, "Demonhide boots (0xfe):2x2"},
        {0x10B, "Elixir of Mana (0x10B):1x1"},
        {0x10C, "\"Not translated\" (0x10C):1x1"},
        {0x10F, "\"Not translated\" (0x10F):1x1"},
        {0x113, "Full Rejuvenation potion (0x113):1x1"},
        {0x14E, "Flawless Emerald(0x14E):1x1"},
        {0x168, "Perfect Skull (0x168):1x1"},
        {0x169, "Unknown (0x169)"},
        {0x1AB, "Unknown (0x1AB)"},
        {0x1FF, "Unknown (0x1FF)"},
    };
    for (const auto& c : cases) {
        // The hex setting belongs to this assertion's own message and does not carry over to the
        // next one.
        EXPECT_EQ(ItemTypeText(c.type), c.text) << "type 0x" << std::hex << c.type;
    }
}

// Each named entry carries its own code as a label; reading it back from every
// entry catches a missing, doubled or shifted entry anywhere in the table.
TEST(CatalogueItemTypes, EveryNamedEntryIsLabelledWithItsPosition) {
    std::vector<unsigned> withoutSpace;
    for (unsigned type = 0; type <= kLastNamedType; ++type) {
        const std::string& text = ItemTypeText(type);
        const auto open = text.find("(0x");
        // This runs before open has been checked. A search that starts at npos simply yields npos,
        // so a text without a label reaches the asserts below instead of misbehaving here.
        const auto close = text.find(')', open);
        // These two are fatal because the substr arithmetic below is meaningless with npos in
        // either position.
        ASSERT_NE(open, std::string::npos) << text;
        ASSERT_NE(close, std::string::npos) << text;
        // Skips the three characters "(0x" and takes what stands before the bracket. In "Hand Axe
        // (0x00):3x1" open is 9 and close is 14, so substr(12, 2) gives "00". Base 16 reads both
        // 0x0b4 and 0xC3 styles, so the case of the digits does not matter.
        const unsigned long label = std::stoul(text.substr(open + 3, close - open - 3), nullptr, 16);
        EXPECT_EQ(label, type) << text;
        EXPECT_EQ(text.find(':'), close + 1) << text;
        // With close at 14 the Hand Axe entry must be 19 characters long. Rows and columns
        // therefore have one digit each, and nothing may follow them.
        EXPECT_EQ(text.size(), close + 5) << text;  // "):RxC" ends the entry
        // The test on open keeps text[open - 1] from reading before the string when an entry
        // begins with its label.
        if (open > 0 && text[open - 1] != ' ') {
            withoutSpace.push_back(type);
        }
    }
    // Three entries are written without the space before the code.
    EXPECT_EQ(withoutSpace, (std::vector<unsigned>{0x0C3, 0x0EA, 0x14E}));
}

// Covers the numbers after 0x168 up to the end of the table. Without a colon there is no size to
// parse, and the footprint tests expect one cell for such types.
TEST(CatalogueItemTypes, UnknownEntriesHaveNoFootprint) {
    for (unsigned type = kLastNamedType + 1; type < kItemTypeCount; ++type) {
        const std::string& text = ItemTypeText(type);
        EXPECT_EQ(text.rfind("Unknown (0x", 0), 0u) << text;
        // Equal length together with the fixed prefix means three hex digits, a closing bracket
        // and nothing more.
        EXPECT_EQ(text.size(), std::string_view("Unknown (0x169)").size()) << text;
        EXPECT_EQ(text.find(':'), std::string::npos) << text;
    }
}

// A base type's name stands alone where users read it (the hints, Find
// Items); the name and number for the check's findings; the known types are
// the game's, not the unused "Not translated" numbers nor those past 0x168.
TEST(CatalogueItemTypes, NamesStandAloneAndTheKnownTypesAreTheGames) {
    struct Case {
        unsigned type;
        const char* name;
        const char* numbered;
        bool known;
    };
    // The rows pick out the awkward forms: a name with no space before its code, a quoted name,
    // and unknown types, whose number stays in the bare name because they have nothing else to
    // show.
    const Case cases[] = {
        {0x000, "Hand Axe", "Hand Axe (0x00)", true},
        {0x117, "Amulet", "Amulet (0x117)", true},
        {0x0C3, "Ancient Armor", "Ancient Armor(0xC3)", true},
        {0x10C, "\"Not translated\"", "\"Not translated\" (0x10C)", false},
        {0x168, "Perfect Skull", "Perfect Skull (0x168)", true},
        {0x169, "Unknown (0x169)", "Unknown (0x169)", false},
        {0x1FF, "Unknown (0x1FF)", "Unknown (0x1FF)", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemTypeName(c.type), c.name) << c.type;
        EXPECT_EQ(ItemTypeNameAndNumber(c.type), c.numbered) << c.type;
        EXPECT_EQ(IsKnownType(c.type), c.known) << c.type;
        // rfind with position 0 can match only at the very start, so this is a prefix test. For an
        // unknown type the prefix is the whole entry.
        EXPECT_EQ(ItemTypeText(c.type).rfind(c.numbered, 0), 0u) << "the list entry starts with the name and number";
    }
    // Extended records carry a letter code instead of a number. "zzz" matches no catalogue entry,
    // so the code itself appears in the text, while "amu" leads to 0x117 and its ordinary name.
    EXPECT_EQ(ItemTypeNameOf(DiabloItem(test::MakeExtendedRecord("zzz"))), "Unknown (zzz)");
    EXPECT_EQ(ItemTypeNameOf(DiabloItem(test::MakeExtendedRecord("amu"))), "Amulet");
}

TEST(CatalogueItemTypes, TypeIsTakenFromItsLowNineBits) {
    // Comparing addresses shows that both calls reach the same table entry, not just equal text.
    // 0x200 keeps none of its bits under the mask 0x1FF and becomes 0, and 0x3FF becomes 0x1FF.
    // The lookup has to go on returning a reference for this to hold.
    EXPECT_EQ(&ItemTypeText(0x200), &ItemTypeText(0x000));
    EXPECT_EQ(&ItemTypeText(0x3FF), &ItemTypeText(0x1FF));
    EXPECT_EQ(CatalogueFootprint(0x208), CatalogueFootprint(0x008));
}

// ---- Footprints -------------------------------------------------------------

struct FootprintCase {
    unsigned type;
    Footprint expected;
};

// Asks for each shape twice, once from the function and once from the table, so the two cannot
// drift apart. The Sash, one row by two columns, sits beside the three by one Hand Axe so that
// swapped rows and columns are noticed. The table is indexed directly, so each type here must lie
// below kItemTypeCount.
TEST(CatalogueFootprint, ReadsRowsThenColumnsFromTheEntry) {
    const FootprintCase cases[] = {
        {0x000, {3, 1}},                                    // Hand Axe: three rows tall, one column wide
        {0x008, {4, 2}},                                    // Great Axe
        {0x0D5, {1, 2}},                                    // Sash: one row, two columns
        {0x0C3, {3, 2}},                                    // no space before the code
        {0x10C, {1, 1}},                                    // quoted name
        {0x11B, {2, 2}}, {0x168, {1, 1}}, {0x169, {1, 1}},  // Unknown: no footprint
        {0x1FF, {1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogueFootprint(c.type), c.expected) << ItemTypeText(c.type);
        EXPECT_EQ(FootprintTable()[c.type], c.expected) << ItemTypeText(c.type);
    }
}

// Sweeps unknown types too. The lower bound of one matters as much as the upper: an item with zero
// rows or columns would cover no cell at all.
TEST(CatalogueFootprint, EveryEntryFitsTheLargestItemShape) {
    const auto& table = FootprintTable();
    for (unsigned type = 0; type < kItemTypeCount; ++type) {
        EXPECT_EQ(table[type], CatalogueFootprint(type)) << ItemTypeText(type);
        EXPECT_GE(table[type].rows, 1) << ItemTypeText(type);
        EXPECT_LE(table[type].rows, 4) << ItemTypeText(type);
        EXPECT_GE(table[type].columns, 1) << ItemTypeText(type);
        EXPECT_LE(table[type].columns, 2) << ItemTypeText(type);
    }
}

// The second argument asks for every item to be shown in a single cell, which overrides the
// catalogue shape.
TEST(CatalogueFootprint, ItemFootprintFollowsTheDisplayOptionAndEars) {
    const DiabloItem greatAxe(RecordOfType(0x008));
    EXPECT_EQ(ItemFootprint(greatAxe, false), (Footprint{4, 2}));
    EXPECT_EQ(ItemFootprint(greatAxe, true), (Footprint{1, 1}));

    const DiabloItem sash(RecordOfType(0x0D5));
    EXPECT_EQ(ItemFootprint(sash, false), (Footprint{1, 2}));

    // An ear's ItemType bits belong to its position; whatever they hold, the ear
    // covers one cell.
    ItemRecord earRecord = RecordOfType(0x008);
    SetBits(earRecord, field::IsEar, 1);
    const DiabloItem ear(earRecord);
    // Without this the one-cell checks below could not be put down to the ear rule.
    ASSERT_TRUE(ear.IsEar());
    EXPECT_EQ(ItemFootprint(ear, false), (Footprint{1, 1}));
    EXPECT_EQ(ItemFootprint(ear, true), (Footprint{1, 1}));
}

// ---- Qualities and sets -----------------------------------------------------

TEST(CatalogueNames, QualitiesInListOrder) {
    const std::string_view expected[] = {
        "Cracked",
        "Damaged",
        "Normal",
        "Superior",
        "Magic (blue name)",
        "Set item (green name)",
        "Rare item (yellow name)",
        "Unique Item (gold name)",
    };
    // Ties the list to the catalogue's own count, so the loop cannot read past expected and a
    // newly added quality stops the build until it is listed here.
    static_assert(std::size(expected) == kQualityCount);
    // The index is the quality number an item reports, so the order is part of the contract: 2 is
    // Normal, the value the new item template carries.
    for (unsigned q = 0; q < kQualityCount; ++q) {
        EXPECT_EQ(QualityText(q), expected[q]) << q;
    }
}

// The position is the set's number, and names are compared letter for letter, so a respelled or
// reordered name fails.
TEST(CatalogueNames, SetList) {
    const std::string_view expected[] = {
        "Civerb", "Hsaru",    "Clegaw", "Iratha", "Isenhart", "Vidala", "Milabrega", "Cathan", "Tancred",
        "Sigon",  "Infernal", "Bersek", "Death",  "Angelic",  "Arctic", "Arcanna",   "",
    };
    static_assert(std::size(expected) == kSetListSize);
    for (unsigned i = 0; i < kSetListSize; ++i) {
        EXPECT_EQ(SetName(i), expected[i]) << i;
    }
}

// ---- Unique items -----------------------------------------------------------

struct UniqueCase {
    unsigned index;
    std::string_view name;
    unsigned baseType;
};

TEST(CatalogueUniques, SpotEntries) {
    // The entries around 42 and 43 mark where index and base type part: 42 goes with 0x02A, which
    // is 42, but 43 goes with 0x034, which is 52. Further on the types do not even rise with the
    // index, as 75 has 0x0DA and 76 has 0x0B3. The base type has to be looked up, not computed.
    const UniqueCase cases[] = {
        {0, "The Gnasher", 0x000},        {21, "The Generals Tan Do Li Ga", 0x015},
        {42, "Irices Shard", 0x02A},      {43, "The Dragon Chang", 0x034},  // the throwing weapons have no uniques
        {75, "Wormskull", 0x0DA},         {76, "Howltusk", 0x0B3},
        {117, "Nokozan Relic", 0x117},    {122, "The Stone of Jordan", 0x119},
        {124, "Staff of Kings", 0x05C},   {127, "KhalimFlail", 0x015},
        {128, "SuperKhalimFlail", 0x015},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UniqueName(c.index), c.name) << c.index;
        EXPECT_EQ(UniqueBaseType(c.index), c.baseType) << c.index;
    }
    EXPECT_EQ(UniqueName(kNotAUniqueIndex), "Not a unique item");
    // The "Not a unique item" line is the last entry of the name list, so a list built from
    // kUniqueListSize ends with it.
    EXPECT_EQ(kUniqueListSize, kNotAUniqueIndex + 1);
}

// The bound keeps each unique on a named base type, so none of them can turn into an "Unknown"
// item.
TEST(CatalogueUniques, EveryUniqueHasANameAndANamedBaseType) {
    for (unsigned i = 0; i < kUniqueCount; ++i) {
        EXPECT_FALSE(UniqueName(i).empty()) << i;
        EXPECT_LE(UniqueBaseType(i), kLastNamedType) << UniqueName(i);
    }
}

// The start index is itself a candidate, and an empty expected value means that no unique has the
// type.
struct FindUniqueCase {
    unsigned type;
    unsigned start;
    std::optional<unsigned> expected;
};

TEST(CatalogueUniques, FindUniqueOfTypeSearchesOnwardAndWrapsAround) {
    // Traced through the wrap: from 124 the search passes 128, goes on at 0 and stops at 117. A
    // start of 151 is 22 modulo 129, and the next Flail unique from there is 127. A start of 255
    // becomes 126, which again runs round to 117. A type without a unique must end the search
    // after one round instead of looping on.
    const FindUniqueCase cases[] = {
        {0x117, 0, 117},         // Amulet: Nokozan Relic
        {0x117, 118, 118},       // the current unique matches itself
        {0x117, 124, 117},       // past 128, continues from 0
        {0x015, 0, 21},          // Flail: The Generals Tan Do Li Ga
        {0x015, 22, 127},        // KhalimFlail
        {0x015, 128, 128},       // SuperKhalimFlail
        {0x015, 129 + 22, 127},  // a start above 128 counts modulo 129
        {0x117, 255, 117},
        {0x02B, 0, std::nullopt},  // Throwing Knife has no unique
        {0x02B, 200, std::nullopt},
        {0x169, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // std::dec switches back after the type, so the start index prints in decimal as it is
        // written in the table.
        EXPECT_EQ(FindUniqueOfType(c.type, c.start), c.expected)
            << "type 0x" << std::hex << c.type << std::dec << " from " << c.start;
    }
}

// Turning an item into a unique from the list and then reading its quality back
// must keep the chosen index, whichever uniques share its base type.
TEST(CatalogueUniques, EveryUniqueIsFoundFromItsOwnIndex) {
    for (unsigned i = 0; i < kUniqueCount; ++i) {
        // This holds only because the search includes its starting index. Beginning one further on
        // would turn 127, KhalimFlail, into 128, SuperKhalimFlail, since both are built on 0x015.
        EXPECT_EQ(FindUniqueOfType(UniqueBaseType(i), i), i) << UniqueName(i);
    }
}

// ---- Gems -------------------------------------------------------------------

TEST(CatalogueGems, KindsGradesAndQualities) {
    const std::string_view kinds[] = {"None", "Amethyst", "Topaz", "Saphirre", "Emerald", "Ruby", "Diamond", "Skull"};
    // The first six gems follow each other five numbers apart, one per grade. Skull breaks the
    // pattern: Diamond ends at 0x159, and ten other numbers lie between it and 0x164, so a base
    // cannot be worked out from the kind alone.
    const unsigned bases[] = {0, 0x13C, 0x141, 0x146, 0x14B, 0x150, 0x155, 0x164};
    static_assert(std::size(kinds) == kGemKindCount && std::size(bases) == kGemKindCount);
    for (unsigned k = 0; k < kGemKindCount; ++k) {
        EXPECT_EQ(GemKindText(k), kinds[k]) << k;
        EXPECT_EQ(GemBaseType(k), bases[k]) << k;
    }

    const std::string_view grades[] = {"Chipped", "Flawed", "Normal", "Flawless", "Perfect"};
    static_assert(std::size(grades) == kGemGradeCount);
    for (unsigned g = 0; g < kGemGradeCount; ++g) {
        EXPECT_EQ(GemGradeText(g), grades[g]) << g;
    }

    const std::string_view qualities[] = {"Cracked", "Damaged", "Normal", "Superior"};
    static_assert(std::size(qualities) == kGemQualityCount);
    for (unsigned q = 0; q < kGemQualityCount; ++q) {
        EXPECT_EQ(GemQualityText(q), qualities[q]) << q;
    }
}

// Every gem kind and grade names a base type whose catalogue entry is that gem,
// and decodes back to the same kind and grade.
TEST(CatalogueGems, EveryKindAndGradeRoundTripsThroughTheBaseTypes) {
    // Kind 0 is "None" with base 0, so its types would be ordinary low catalogue numbers and not
    // gems.
    for (unsigned k = 1; k < kGemKindCount; ++k) {
        for (unsigned g = 0; g < kGemGradeCount; ++g) {
            // The type is the kind's base plus the grade: Ruby is kind 5 and Perfect is grade 4,
            // giving 0x150 + 4 = 0x154.
            const unsigned type = GemItemType(k, g);
            const std::string& text = ItemTypeText(type);
            // The kind text has to be spelled as in the catalogue entry, so changing one spelling
            // means changing both.
            EXPECT_NE(text.find(GemKindText(k)), std::string::npos) << text;
            if (g != 2) {  // a normal-grade gem is named by its kind alone
                EXPECT_EQ(text.rfind(GemGradeText(g) + " ", 0), 0u) << text;
            }
            EXPECT_EQ(DecodeGem(type), (DecodedGem{k, g})) << text;
        }
    }
}

struct DecodeCase {
    unsigned itemType;
    DecodedGem expected;
};

// Decoding takes the last kind whose base is not above the type and returns the distance from that
// base as the grade. 0x163 falls under Diamond at 0x155 and gives 14. The grade is not limited to
// the five named ones, so a caller must check it before treating the type as a gem.
TEST(CatalogueGems, DecodeGem) {
    const DecodeCase cases[] = {
        {0x13C, {1, 0}},     {0x13E, {1, 2}},
        {0x140, {1, 4}},     {0x141, {2, 0}},
        {0x159, {6, 4}},     {0x15A, {6, 5}},  // a potion after Diamond: kind 6, a grade no list shows
        {0x163, {6, 14}},    {0x164, {7, 0}},
        {0x168, {7, 4}},     {0x1FF, {7, 0x1FF - 0x164}},  // never beyond the last kind
        {0x13B, {0, 0x13B}},                               // below the first gem: kind 0
    };
    for (const auto& c : cases) {
        const DecodedGem got = DecodeGem(c.itemType);
        EXPECT_EQ(got.kind, c.expected.kind) << "0x" << std::hex << c.itemType;
        EXPECT_EQ(got.grade, c.expected.grade) << "0x" << std::hex << c.itemType;
    }
}

// ---- New items --------------------------------------------------------------

TEST(CatalogueNewItems, TemplateIsANormalPerfectSkullInASocket) {
    const DiabloItem item(kNewItemTemplate);
    // Wrapping a record in DiabloItem and reading it back must not alter a byte.
    EXPECT_EQ(item.Raw(), kNewItemTemplate);
    EXPECT_EQ(item.Raw()[0], 'J');
    EXPECT_EQ(item.Raw()[1], 'M');
    EXPECT_FALSE(item.IsEar());
    EXPECT_TRUE(item.IsIdentified());
    EXPECT_FALSE(item.IsSocketed());
    EXPECT_FALSE(item.IsNewbie());
    EXPECT_EQ(item.GetGemCount(), 0u);
    EXPECT_EQ(item.GetLocation().kind, LocationKind::Socket);
    EXPECT_FALSE(item.GetLocation().hasPosition);
    EXPECT_EQ(item.GetItemType(), 0x168u);
    EXPECT_EQ(item.GetQuality(), 2u);
    EXPECT_EQ(item.GetUniqueSetId(), 0u);
    EXPECT_EQ(item.GetQuantity(), 0u);
    EXPECT_EQ(item.GetCurrentDurability(), 0u);
    EXPECT_EQ(item.GetMaxDurability(), 0u);
    EXPECT_EQ(item.GetMagicStrength(), 23u);
    EXPECT_EQ(item.GetMagicDWORD1(), 0xB687DC9Au);
    EXPECT_EQ(item.GetMagicDWORD2(), 0xA15E4AEEu);
    EXPECT_EQ(GetBits(kNewItemTemplate, {211, 5}), 0u);
}

// The seconds value is the only source of variation, which makes the result repeatable. Zero is
// included because it must work as a seed like any other.
TEST(CatalogueNewItems, PotionChangesOnlyStrengthTypeAndMagic) {
    for (const std::time_t seconds : {std::time_t{0}, std::time_t{1}, std::time_t{1700000000}}) {
        const ItemPtr potion = MakeNewPotion(seconds);
        ASSERT_NE(potion, nullptr);
        const ItemRecord& raw = potion->Raw();
        // Bytes 0 to 16 are fixed: three have set values and the rest equal the template. Bytes 17
        // to 24 are left out of the comparison, and the type is checked through its getter
        // instead.
        for (std::size_t i = 0; i <= 16; ++i) {
            switch (i) {
            case 7: EXPECT_EQ(raw[i], 0x63) << "byte 7, seconds " << seconds; break;
            case 8: EXPECT_EQ(raw[i], 0x30) << "byte 8, seconds " << seconds; break;
            case 9: EXPECT_EQ(raw[i], 0x91) << "byte 9, seconds " << seconds; break;
            default: EXPECT_EQ(raw[i], kNewItemTemplate[i]) << "byte " << i << ", seconds " << seconds;
            }
        }
        EXPECT_EQ(raw[26], kNewItemTemplate[26]);
        // Starts at bit 203 because byte 25 is only partly fixed: its first three bits, 200 to
        // 202, may differ, while bits 203 to 215 must match the template.
        EXPECT_EQ(GetBits(raw, {203, 13}), GetBits(kNewItemTemplate, {203, 13})) << "container and the bits after it";
        EXPECT_EQ(potion->GetItemType(), 0x113u);
        EXPECT_EQ(potion->GetMagicStrength(), 99u);
        EXPECT_EQ(potion->GetLocation().kind, LocationKind::Socket);
        EXPECT_TRUE(potion->IsIdentified());
        EXPECT_EQ(potion->GetQuality(), 2u);

        EXPECT_EQ(MakeNewPotion(seconds)->Raw(), raw) << "same seconds, same potion";
    }
    // A generator that ignored its seed would pass every check in the loop and fail only here.
    EXPECT_NE(MakeNewPotion(1)->Raw(), MakeNewPotion(2)->Raw());
}

TEST(CatalogueNewItems, GemRecordChangesOnlyItsRandomBytes) {
    for (const std::time_t seconds : {std::time_t{0}, std::time_t{1}, std::time_t{1700000000}}) {
        const ItemRecord gem = MakeGemRecord(seconds);
        for (std::size_t i = 0; i < kItemRecordSize; ++i) {
            // Only bytes 18 to 24 may differ, seven in all; everything on either side stays as in
            // the template.
            if (i < 18 || i > 24) {
                EXPECT_EQ(gem[i], kNewItemTemplate[i]) << "byte " << i << ", seconds " << seconds;
            }
        }
        EXPECT_EQ(MakeGemRecord(seconds), gem) << "same seconds, same gem";
        EXPECT_EQ(DiabloItem(gem).GetLocation().kind, LocationKind::Socket);
    }
    EXPECT_NE(MakeGemRecord(1), MakeGemRecord(2));

    // No seed is given here, so the random bytes cannot be predicted and just the part before them
    // is compared.
    const ItemRecord now = MakeGemRecord();
    for (std::size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(now[i], kNewItemTemplate[i]) << i;
    }
}

// ---- Out-of-range lookups ---------------------------------------------------

TEST(CatalogueRange, IndicesPastATableGiveEmptyTextOrZero) {
    struct TextCase {
        const char* name;
        // The signature returns a reference, so each function listed must hand back a string that
        // outlives the call, even for an index outside its table. One that returned by value would
        // leave a dangling reference here.
        std::function<const std::string&(unsigned)> lookup;
        unsigned firstOutside;
    };
    const TextCase texts[] = {
        {"QualityText", QualityText, kQualityCount},
        {"UniqueName", UniqueName, kUniqueListSize},
        {"SetName", SetName, kSetListSize},
        {"GemKindText", GemKindText, kGemKindCount},
        {"GemGradeText", GemGradeText, kGemGradeCount},
        {"GemQualityText", GemQualityText, kGemQualityCount},
    };
    for (const auto& c : texts) {
        // The first index outside catches a bound that is off by one; the largest unsigned value
        // below catches an index that is converted to a signed type or has something added before
        // the check.
        EXPECT_EQ(c.lookup(c.firstOutside), "") << c.name;
        EXPECT_EQ(c.lookup(0xFFFFFFFFu), "") << c.name;
    }

    // The bound differs from UniqueName's: base types stop at kUniqueCount, names at
    // kUniqueListSize.
    EXPECT_EQ(UniqueBaseType(kUniqueCount), 0u);
    EXPECT_EQ(UniqueBaseType(0xFFFFFFFFu), 0u);
    EXPECT_EQ(GemBaseType(kGemKindCount), 0u);
    EXPECT_EQ(GemBaseType(0xFFFFFFFFu), 0u);
    // An unknown kind contributes a base of 0, so only the grade remains: 0 + 3 = 3.
    EXPECT_EQ(GemItemType(kGemKindCount, 3), 3u);
}

// The base codes of the game's own item tables, by catalogue number, and
// back; a record of 1.04-1.06 takes its entry (name, footprint, gem kind)
// from its code, and an unknown code reads as an unknown type.
TEST(CatalogueBaseCodes, CodesAndNumbersAgree) {
    struct Case {
        unsigned type;
        const char* code;
    };
    for (const Case c : {Case{0x000, "hax"}, Case{0x008, "gax"}, Case{0x0C5, "buc"}, Case{0x117, "amu"},
                         Case{0x13C, "gcv"}, Case{0x15A, "hp1"}, Case{0x168, "skz"}}) {
        EXPECT_EQ(BaseCodeOfType(c.type), c.code);
        EXPECT_EQ(TypeOfBaseCode(c.code), c.type) << c.code;
        // A record stores the code padded to four characters, so one trailing space is accepted.
        // Any other fourth character is not, as "hax!" shows below.
        EXPECT_EQ(TypeOfBaseCode(std::string(c.code) + " "), c.type) << "as a record holds it: " << c.code;
    }
    EXPECT_EQ(BaseCodeOfType(0x169), "");
    EXPECT_EQ(TypeOfBaseCode("zzz"), std::nullopt);
    EXPECT_EQ(TypeOfBaseCode("hax!"), std::nullopt);
    // Since each number comes back from its own code, no two types up to 0x168 can share one and
    // none can lack one.
    for (unsigned type = 0; type < 0x169; ++type) EXPECT_EQ(TypeOfBaseCode(BaseCodeOfType(type)), type) << type;

    const DiabloItem axe(test::MakeExtendedRecord("gax"));
    EXPECT_EQ(ItemFootprint(axe, false), (Footprint{4, 2}));
    EXPECT_EQ(ItemTypeTextOf(axe), "Great Axe (0x08):4x2");
    const DiabloItem gem(test::MakeSimpleGemRecord("gpr"));
    // GetItemType has already turned the code into a catalogue number, 0x154, so DecodeGem needs
    // no knowledge of codes.
    EXPECT_EQ(DecodeGem(gem.GetItemType()), (DecodedGem{5, 4}));  // Perfect Ruby
    const DiabloItem unknown(test::MakeExtendedRecord("zzz"));
    EXPECT_EQ(unknown.CatalogueType(), std::nullopt);
    EXPECT_EQ(ItemTypeTextOf(unknown), "Unknown (zzz)");
    EXPECT_EQ(ItemFootprint(unknown, false), (Footprint{1, 1}));
    // Whatever number GetItemType reports for an unknown code, it must not be one that a unique is
    // built on, or the item would be offered that unique.
    EXPECT_EQ(FindUniqueOfType(unknown.GetItemType(), 0), std::nullopt);
}

}  // namespace
}  // namespace tallowby
