// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/characterjson.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "items/catalogue.h"
#include "tests/cli/jsonvalue.h"
#include "tests/support/savebuilder.h"

namespace tallowby::cli {
namespace {

using test::JsonValue;
using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;

// Writes two upper-case digits a byte, the form `raw` has in the JSON, so a 27-byte record gives
// 54 characters. The buffer has room for two digits and the terminating zero.
std::string HexOf(const ItemRecord& r) {
    std::string out;
    char two[3];
    for (const auto byte : r) {
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned>(byte));
        out += two;
    }
    return out;
}

// Clears the whole field first, so nothing of the builder's own name is left behind a shorter one
// and the name ends in zeros. The copy does not check the length: the name must fit the width of
// the field.
void SetName(SaveBuilder& b, const std::string& name) {
    std::fill_n(b.header.begin() + layout::CharName.offset, layout::CharName.width, 0);
    std::copy(name.begin(), name.end(), b.header.begin() + layout::CharName.offset);
}

// Takes the way of the real output, from bytes through the document to the JSON text, and parses
// that back. The save is loaded from memory; no file of that name is needed.
JsonValue JsonOf(const std::vector<std::uint8_t>& bytes) {
    CharacterDocument document("fixture.d2s", false);
    document.LoadFromBytes(bytes);
    return JsonValue::Parse(CharacterJson::Write(document));
}

// A record outside the grids: its last byte is not 0, so it does not read as a cube item.
ItemRecord OutsideGrid(unsigned type, std::uint32_t placementValue) {
    ItemRecord r = MakeRecord(type, 0, 0x11);
    // With the container saying that the item is in no grid, its placement decides between socket,
    // worn and belt, the three kinds made with this function.
    SetBits(r, field::Container, container::NotInGrid);
    SetBits(r, field::Placement, placementValue);
    return r;
}

// A character with every kind of value the object reports: a Latin-1 name,
// values that show signed, presence bits, a gemmed unique item, an ear, items
// in a socket, worn, on the belt and in the cube, a corpse item and a trailer.
struct Fixture {
    SaveBuilder b;
    // The second argument is the number of gems. It has to agree with the gem records that follow
    // the item in its group: two for the sword, one for the corpse item.
    ItemRecord sword = MakeRecord(0x10, 2);
    ItemRecord gem1 = MakeGemRecordOf(0x140);
    ItemRecord gem2 = MakeGemRecordOf(0x141);
    ItemRecord ear = MakeEarRecord("Foe");
    ItemRecord socketed = OutsideGrid(0x168, placement::Socket);
    ItemRecord worn = OutsideGrid(0x20, placement::Worn);
    ItemRecord belt = OutsideGrid(0x113, placement::Belt);
    ItemRecord cube = MakeRecord(0x30);
    ItemRecord corpseItem = MakeRecord(0x31, 1);
    ItemRecord corpseGem = MakeGemRecordOf(0x13C);

    Fixture() {
        SetName(b, "\xC6rwyn");
        WriteLE(b.header.data(), layout::CharClass, 3);
        // 0x0D is 0x01 + 0x04 + 0x08. The hardcore and dead bits together show as 2 in the JSON,
        // and the carried bit 0x01 must make no difference.
        WriteLE(b.header.data(), layout::StatusFlags, 0x0D);  // hardcore, dead, and a carried bit
        // The difficulty is in bits 2 and 3: 0x0B shifted right by 2 is 2, and the two low bits
        // are dropped.
        WriteLE(b.header.data(), layout::Progression, 0x0B);  // difficulty 2 and carried bits
        WriteLE(b.header.data(), layout::SelectLevel, 42);
        WriteLE(b.header.data(), layout::WaypointWord(0), 0x3FFFFFFF);
        WriteLE(b.header.data(), layout::WaypointWord(1), 1);
        // Only the top bit is set. The value has to come out as 2147483648; read as a signed
        // number it would be negative.
        WriteLE(b.header.data(), layout::WaypointWord(2), 0x80000000u);
        b.header[561] = 0x66;  // the "f" of "gf"; the builder sets the game's bits 8-11 and 14-20
        namespace bit = test::statbit;
        // Attributes show signed: the 32 bits of -5 come back as -5, and 0x80000000 for the
        // dexterity as -2147483648, the lowest value there is.
        b.Present(bit::Strength, static_cast<std::uint32_t>(-5)).Present(bit::Energy, 10);
        b.Present(bit::Dexterity, 0x80000000u).Present(bit::Vitality, 25);
        // The whole part fills all 24 bits above the fraction and shows as 16777215, so life is
        // not taken as signed.
        b.Points(bit::Life, 0xFFFFFF, 0x7F);  // the fraction byte is not part of the value shown
        b.Points(bit::MaxLife, 300).Points(bit::Mana, 20).Points(bit::MaxMana, 40);
        // Bits 8 to 23 hold FFFF, which as a signed 16-bit number is -1. The 12 above them must
        // not reach the value, or it would be a large positive one.
        b.Present(bit::Stamina, 0x12FFFF00);  // stamina is bits 8-23
        b.Points(bit::MaxStamina, 500).Level(0xFFFFFFFF);
        // Experience is unsigned, so 4000000000 stays as it is although it is beyond the signed
        // 32-bit range, while the gold of all ones shows as -1. Skill points are left out on
        // purpose: they are the one value whose presence bit stays clear.
        b.Present(test::statbit::StatPoints, 7)
            .Present(test::statbit::Experience, 4000000000u)
            .Present(test::statbit::Gold, 0xFFFFFFFF)
            .Present(test::statbit::StashGold, 0);
        // Thirty different values, 0 to 87, so a skill in the wrong place shows up.
        for (std::size_t i = 0; i < b.skills.size(); ++i) b.skills[i] = static_cast<std::uint8_t>(3 * i);

        // Rows and columns differ in the items that are in a grid or on the belt, so a mix-up of
        // the two can't pass.
        SetBits(sword, field::GridRow, 1);
        SetBits(sword, field::GridColumn, 3);
        SetBits(sword, field::Quality, 7);
        SetBits(sword, field::UniqueSetId, 12);
        SetBits(sword, field::CurrentDurability, 30);
        SetBits(sword, field::MaxDurability, 40);
        SetBits(gem2, field::Quality, 3);
        SetBits(ear, field::EarStashBit, 1);
        SetBits(ear, field::EarRow, 2);
        SetBits(ear, field::EarColumn, 5);
        SetBits(worn, field::BodySlot, bodyslot::Weapon);
        SetBits(belt, field::BeltRow, 0);
        SetBits(belt, field::BeltColumn, 2);
        SetBits(belt, field::Quantity, 3);
        SetBits(cube, field::Container, container::Cube);
        SetBits(cube, field::GridRow, 3);
        SetBits(cube, field::GridColumn, 2);
        // Each inner list is one item followed by the gems set in it. The fields above have to be
        // set first, because the records are copied here and later changes to the members would
        // not reach the save.
        b.groups = {{sword, gem1, gem2}, {ear}, {socketed}, {worn}, {belt}, {cube}};
        b.corpse = true;
        b.corpseGroups = {{corpseItem, corpseGem}};
        b.trailer = {0xAA, 0xBB, 0xCC};
    }
};

TEST(CharacterJson, HasExactlyTheContractKeysInOrder) {
    const JsonValue json = JsonOf(Fixture().b.Build());
    const std::vector<std::string> keys = {
        "name",       "class",      "hardcore",      "difficulty", "selectLevel", "level",   "experience", "strength",
        "energy",     "dexterity",  "vitality",      "life",       "maxLife",     "mana",    "maxMana",    "stamina",
        "maxStamina", "statPoints", "skillPoints",   "gold",       "stashGold",   "present", "skills",     "waypoints",
        "itemCount",  "corpse",     "trailerLength", "items",      "corpseItems"};
    // Compares the keys as an ordered list, so a key that is added, missing or moved fails the
    // test, even if its value is right.
    EXPECT_EQ(json.keys(), keys);
    EXPECT_EQ(json["present"].keys(),
              (std::vector<std::string>{"strength", "energy", "dexterity", "vitality", "statPoints", "skillPoints",
                                        "life", "maxLife", "mana", "maxMana", "stamina", "maxStamina", "level",
                                        "experience", "gold", "stashGold"}));
    // Only an ear has `earName`, and it comes straight after `ear`; the other keys are the same
    // for any item.
    auto expectedItemKeys = [](bool ear) {
        std::vector<std::string> k = {"raw", "ear"};
        if (ear) k.push_back("earName");
        for (const char* rest : {"length", "code", "type", "typeText", "quality", "uniqueSetId", "quantity",
                                 "durability", "location", "gems"})
            k.push_back(rest);
        return k;
    };
    for (const auto& item : json["items"].array()) {
        EXPECT_EQ(item.keys(), expectedItemKeys(item["ear"].boolean()));
        EXPECT_EQ(item["location"].keys(), (std::vector<std::string>{"kind", "row", "column"}));
        // Gems carry a shorter set of keys than items: no location, durability or gems of their
        // own.
        for (const auto& gem : item["gems"].array())
            EXPECT_EQ(gem.keys(), (std::vector<std::string>{"raw", "length", "code", "type", "quality"}));
    }
}

TEST(CharacterJson, ShowsTheSheetValuesInTheirSignAndWidth) {
    const JsonValue json = JsonOf(Fixture().b.Build());
    EXPECT_EQ(json["name"].string(), "\xC3\x86rwyn");  // Latin-1 0xC6 as UTF-8
    const std::pair<const char*, double> numbers[] = {
        {"class", 3},         {"hardcore", 2},    {"difficulty", 2},
        {"selectLevel", 42},  {"level", -1},      {"experience", 4e9},
        {"strength", -5},     {"energy", 10},     {"dexterity", -2147483648.0},
        {"vitality", 25},     {"life", 16777215}, {"maxLife", 300},
        {"mana", 20},         {"maxMana", 40},    {"stamina", -1},
        {"maxStamina", 500},  {"statPoints", 7},  {"skillPoints", 0},
        {"gold", -1},         {"stashGold", 0},   {"itemCount", 6},
        {"trailerLength", 3},
    };
    for (const auto& [key, value] : numbers) EXPECT_EQ(json[key].number(), value) << key;
    // Skill points are the one value not marked present, yet the number above is still reported,
    // as 0. A reader needs `present` to tell that from a stored 0 such as the stash gold.
    for (const auto& key : json["present"].keys())
        EXPECT_EQ(json["present"][key].boolean(), key != "skillPoints") << key;
    ASSERT_EQ(json["skills"].array().size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(json["skills"][i].number(), 3.0 * static_cast<double>(i)) << i;
    ASSERT_EQ(json["waypoints"].array().size(), 3u);
    EXPECT_EQ(json["waypoints"][0].number(), 0x3FFFFFFF);
    EXPECT_EQ(json["waypoints"][1].number(), 1);
    EXPECT_EQ(json["waypoints"][2].number(), 2147483648.0);
}

TEST(CharacterJson, NamesTheCorpseSectionAndCountsTheBytesAfterIt) {
    // `block` makes the builder write a corpse section of its own, `items` puts a record in it,
    // and `after` is appended as it stands.
    struct Case {
        const char* name;
        bool block;
        bool items;
        std::vector<std::uint8_t> after;
        const char* corpse;
        double trailerLength;
    };
    // In the second case the builder writes no corpse section and `after` holds 12 bytes. The
    // first 4 are read as an empty corpse section, so it says "empty" and 8 bytes are left for the
    // trailer. In the last two the builder writes the section, and all 8 bytes of `after` count.
    const Case cases[] = {
        {"no corpse section", false, false, {}, "none", 0},
        {"the game's empty corpse and hireling",
         false,
         false,
         {0x4A, 0x4D, 0, 0, 0x4A, 0x4D, 0, 0, 0, 0, 0, 0},
         "empty",
         8},
        {"a corpse block without items", true, false, {0x4A, 0x4D, 0, 0, 0, 0, 0, 0}, "empty", 8},
        {"a corpse with an item", true, true, {0x4A, 0x4D, 0, 0, 0, 0, 0, 0}, "items", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBuilder b;
        b.corpse = c.block;
        if (c.items) b.corpseGroups = {{MakeRecord(0x20)}};
        b.trailer = c.after;
        const JsonValue json = JsonOf(b.Build());
        EXPECT_EQ(json["corpse"].string(), c.corpse);
        EXPECT_EQ(json["trailerLength"].number(), c.trailerLength);
    }
}

TEST(CharacterJson, DescribesEachItemWithItsGemsAndLocation) {
    // Kept for the whole test because the expected hex is made from its records, which hold the
    // fields set in the constructor.
    const Fixture f;
    const JsonValue json = JsonOf(f.b.Build());
    const auto& items = json["items"].array();
    ASSERT_EQ(items.size(), 6u);

    const JsonValue& sword = items[0];
    EXPECT_EQ(sword["raw"].string(), HexOf(f.sword));
    // 27 bytes at two digits each.
    EXPECT_EQ(sword["raw"].string().size(), 54u);
    EXPECT_FALSE(sword["ear"].boolean());
    EXPECT_EQ(sword["type"].number(), 0x10);
    EXPECT_EQ(sword["typeText"].string(), ItemTypeText(0x10));
    EXPECT_EQ(sword["quality"].number(), 7);
    EXPECT_EQ(sword["uniqueSetId"].number(), 12);
    EXPECT_EQ(sword["durability"][0].number(), 30);
    EXPECT_EQ(sword["durability"][1].number(), 40);
    const auto& gems = sword["gems"].array();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0]["raw"].string(), HexOf(f.gem1));
    EXPECT_EQ(gems[0]["type"].number(), 0x140);
    EXPECT_EQ(gems[1]["raw"].string(), HexOf(f.gem2));
    EXPECT_EQ(gems[1]["type"].number(), 0x141);
    EXPECT_EQ(gems[1]["quality"].number(), 3);

    EXPECT_TRUE(items[1]["ear"].boolean());
    EXPECT_EQ(items[1]["earName"].string(), "Foe");
    EXPECT_EQ(items[1]["raw"].string(), HexOf(f.ear));
    EXPECT_EQ(items[4]["quantity"].number(), 3);

    // An equipped item gives its body slot as the row, with column 0. The ear's own stash bit is
    // what makes its kind "stash".
    const struct {
        std::size_t index;
        const char* kind;
        int row, column;  // -1: null
    } locations[] = {
        {0, "inventory", 1, 3}, {1, "stash", 2, 5}, {2, "socket", -1, -1}, {3, "equipped", bodyslot::Weapon, 0},
        {4, "belt", 0, 2},      {5, "cube", 3, 2},
    };
    for (const auto& l : locations) {
        const JsonValue& location = items[l.index]["location"];
        EXPECT_EQ(location["kind"].string(), l.kind) << l.index;
        if (l.row < 0) {
            // Null and not 0, since 0 is a real position: the belt item above is in row 0.
            EXPECT_TRUE(location["row"].isNull()) << l.index;
            EXPECT_TRUE(location["column"].isNull()) << l.index;
        } else {
            EXPECT_EQ(location["row"].number(), l.row) << l.index;
            EXPECT_EQ(location["column"].number(), l.column) << l.index;
        }
    }

    const auto& corpse = json["corpseItems"].array();
    ASSERT_EQ(corpse.size(), 1u);
    EXPECT_EQ(corpse[0]["type"].number(), 0x31);
    // The gem of a corpse item is listed under that item, as with the items carried, and does not
    // count as a second corpse item.
    ASSERT_EQ(corpse[0]["gems"].array().size(), 1u);
    EXPECT_EQ(corpse[0]["gems"][0]["raw"].string(), HexOf(f.corpseGem));
}

TEST(CharacterJson, HardcoreAndDifficultyAsTheListsShowThem) {
    // Hardcore is 0 without bit 0x04, 1 with it, and 2 when 0x08 is set as well; 0x08 alone gives
    // 0, so death counts only for a hardcore character. Difficulty is bits 2 and 3: 0x0C shifted
    // right by 2 is 3. The rows with F in the high digit set the other bits too, which must change
    // nothing: 0xF7 gives 1 for both, like 0x04.
    const struct {
        std::uint8_t status, progression;
        int hardcore, difficulty;
    } cases[] = {
        {0x00, 0x00, 0, 0}, {0x04, 0x04, 1, 1}, {0x0C, 0x08, 2, 2}, {0x08, 0x0C, 0, 3},
        {0xF3, 0xF3, 0, 0}, {0xF7, 0xF7, 1, 1}, {0xFF, 0xFF, 2, 3},
    };
    for (const auto& c : cases) {
        SaveBuilder b;
        b.header[layout::StatusFlags.offset] = c.status;
        b.header[layout::Progression.offset] = c.progression;
        const JsonValue json = JsonOf(b.Build());
        EXPECT_EQ(json["hardcore"].number(), c.hardcore) << int{c.status};
        EXPECT_EQ(json["difficulty"].number(), c.difficulty) << int{c.progression};
    }
}

TEST(CharacterJson, EscapesNamesAndEarNames) {
    const struct {
        std::string name;      // as the file holds it (Latin-1; an ear name holds 7-bit codes)
        std::string expected;  // as it parses back (UTF-8)
        const char* fragment;  // how it must appear in the text
    } cases[] = {
        {"say \"hi\"", "say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", "back\\slash", R"("back\\slash")"},
        {"tab\tbell\x07", "tab\tbell\x07", R"("tab\u0009bell\u0007")"},
        {"\x1F\x7F", "\x1F\x7F", "\"\\u001F\x7F\""},
    };
    for (const auto& c : cases) {
        SaveBuilder b;
        SetName(b, c.name);
        // The same text goes in as the ear's name, so both fields are held to the same escaping.
        b.groups = {{MakeEarRecord(c.name)}};
        CharacterDocument document("fixture.d2s", false);
        document.LoadFromBytes(b.Build());
        const std::string text = CharacterJson::Write(document);
        // Searches the text itself, since parsing would give the same string for any valid escape.
        // The key is part of the search, so the name and the ear name can't stand in for each
        // other.
        EXPECT_NE(text.find(std::string("\"name\":") + c.fragment), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\"earName\":") + c.fragment), std::string::npos) << text;
        const JsonValue json = JsonValue::Parse(text);
        EXPECT_EQ(json["name"].string(), c.expected);
        EXPECT_EQ(json["items"][0]["earName"].string(), c.expected);
    }
}

TEST(CharacterJson, NameBytesAbove127AreLatin1) {
    SaveBuilder b;
    SetName(b, "\xC6\xE9\xFF");
    const JsonValue json = JsonOf(b.Build());
    // Each byte becomes two in UTF-8: C6 gives C3 86, E9 gives C3 A9 and FF gives C3 BF.
    EXPECT_EQ(json["name"].string(), "\xC3\x86\xC3\xA9\xC3\xBF");
}

// Each item and gem names its record's length and base code; `raw` holds the
// record at its own length; `type` is null for a code the catalogue does not
// know.
TEST(CharacterJson, NamesEachRecordsLengthAndBaseCode) {
    ItemRecord host = test::MakeExtendedRecord("lsd", 0);
    DiabloItem sword(host);
    // The gem is added through the item class, and the records for the save are then taken from
    // `sword`, not from `host`, so that they are the ones AddGem() left behind.
    sword.AddGem(test::MakeSimpleGemRecord("gcv"));
    SaveBuilder b;
    b.groups = {{sword.Raw(), sword.GetGems()[0]->Raw()}, {MakeRecord(0x19)},
                {test::MakeSimpleRecord("hp1")},          {test::MakeEar26Record("Rival", 1, 9)},
                {test::MakeExtendedRecord("zzz")},        {MakeRecord(0x170)}};
    const JsonValue json = JsonOf(b.Build());
    const auto& items = json["items"].array();
    ASSERT_EQ(items.size(), 6u);
    struct Expected {
        double length;
        const char* code;  // null: none
        double type;       // -1: null
        const char* typeText;
    };
    // The lengths differ by kind of record: 31, 27, 15 and 26 bytes. A 27-byte record holds the
    // type number itself, so 0x170 still has a type although it has no code. The unknown code
    // "zzz" is the other way round: it keeps its code, and its type is null.
    const Expected expected[] = {
        {31, "lsd", 0x1F, "Long Sword (0x1f):3x2"},
        {27, "ssd", 0x19, "Short Sword (0x19):3x1"},
        {15, "hp1", 0x15A, "Minor Healing Potion (0x15A):1x1"},
        {26, "ear", 0x13B, "Ear (0x13B):1x1"},
        {31, "zzz", -1, "Unknown (zzz)"},
        {27, nullptr, 0x170, "Unknown (0x170)"},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JsonValue& item = items[i];
        const Expected& e = expected[i];
        EXPECT_EQ(item["length"].number(), e.length) << i;
        // `raw` has two digits a byte, so its size proves that the record was written at its own
        // length: 62 digits for the long sword, 30 for the potion.
        EXPECT_EQ(item["raw"].string().size(), 2 * static_cast<std::size_t>(e.length)) << i;
        if (e.code) {
            EXPECT_EQ(item["code"].string(), e.code) << i;
        } else {
            EXPECT_TRUE(item["code"].isNull()) << i;
        }
        if (e.type < 0) {
            EXPECT_TRUE(item["type"].isNull()) << i;
        } else {
            EXPECT_EQ(item["type"].number(), e.type) << i;
            EXPECT_EQ(item["typeText"].string(), e.typeText) << i;
        }
    }
    // A gem keeps its own record length too: 15 bytes inside an item of 31.
    const JsonValue& gem = items[0]["gems"].array().at(0);
    EXPECT_EQ(gem["length"].number(), 15);
    EXPECT_EQ(gem["code"].string(), "gcv");
    EXPECT_EQ(gem["type"].number(), 0x13C);
    EXPECT_EQ(gem["raw"].string(), HexOf(test::MakeSimpleGemRecord("gcv")));
}

}  // namespace
}  // namespace tallowby::cli
