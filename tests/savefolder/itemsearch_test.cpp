// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
// Finding items by the names of their hints.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "items/catalogue.h"
#include "savefile/characterdocument.h"
#include "savefolder/itemsearch.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;

constexpr unsigned kRing = 0x119;
constexpr unsigned kAmulet = 0x117;
constexpr unsigned kSkullCap = 0xB0;
constexpr unsigned kRuby = 0x152;  // "Normal Ruby" as a gem
constexpr unsigned kStoneOfJordan = 122;
constexpr unsigned kUnique = 7, kSet = 5, kMagic = 4, kNormal = 2;

ItemRecord Item(unsigned type, unsigned quality, unsigned id, LocationKind kind, int row, int column,
                unsigned gems = 0) {
    DiabloItem item(MakeRecord(type, gems));
    item.SetQuality(quality);
    item.SetUniqueSetId(id);
    item.SetLocation(kind, row, column);
    item.SetCurrentDurability(17);
    ItemRecord raw = item.Raw();
    SetBits(raw, field::GemCount, gems);
    return raw;
}

// The items of one character: a Stone of Jordan in the stash, a magic
// amulet worn, a set skull cap (Sigon's, id 9) with a ruby in the
// inventory, an ear in the cube, and a normal ring on the corpse.
CharacterDocument Character() {
    SaveBuilder b;
    b.SetName("Mule");
    b.groups = {{Item(kRing, kUnique, kStoneOfJordan, LocationKind::Stash, 1, 2)},
                {Item(kAmulet, kMagic, 0, LocationKind::Equipped, bodyslot::Amulet, 0)},
                {Item(kSkullCap, kSet, 9, LocationKind::Inventory, 0, 0, 1), MakeGemRecordOf(kRuby)},
                {MakeEarRecord("Zoe")}};
    SetBits(b.groups[3][0], field::EarContainer, 3);  // the cube
    b.corpse = true;
    b.corpseGroups = {{Item(kRing, kNormal, 0, LocationKind::Equipped, bodyslot::Ring1, 0)}};
    CharacterDocument document("mule.d2s", false);
    document.LoadFromBytes(b.Build());
    return document;
}

std::vector<std::string> Found(const CharacterDocument& document, const ItemQuery& query) {
    std::vector<std::string> places;
    for (const FoundItem& f : ItemSearch(query).Find(document, "mule.d2s"))
        places.push_back((f.onCorpse ? "corpse " : "items ") + std::to_string(f.index));
    return places;
}

TEST(ItemSearch, MatchingRules) {
    const CharacterDocument document = Character();
    ASSERT_EQ(document.Items().size(), 4u);
    ASSERT_EQ(document.CorpseItems().size(), 1u);
    using V = std::vector<std::string>;
    const struct {
        ItemQuery query;
        V found;
    } cases[] = {
        {{"stone of jordan"}, {"items 0"}},
        {{"JORDAN stone"}, {"items 0"}},       // any order, any case
        {{"jor"}, {"items 0"}},                // part of a word
        {{"ring"}, {"items 0", "corpse 0"}},   // the base type
        {{"  ring \t unique "}, {"items 0"}},  // the quality's words
        {{"sigon"}, {"items 2"}},              // a set's name
        {{"ruby"}, {"items 2"}},               // a gem set in it
        {{"zOE"}, {"items 3"}},                // an ear's owner
        {{"durability"}, {}},                  // the durability is no name
        {{"stash"}, {}},                       // nor the place
        {{"jordan amulet"}, {}},               // every word in the same item
        {{""}, {"items 0", "items 1", "items 2", "items 3", "corpse 0"}},
        {{"", kUnique}, {"items 0"}},
        {{"ring", kNormal}, {"corpse 0"}},
        {{"", std::nullopt, LocationKind::Equipped}, {"items 1"}},
        {{"", std::nullopt, LocationKind::Corpse}, {"corpse 0"}},
        {{"", std::nullopt, LocationKind::Cube}, {"items 3"}},
        {{"", kNormal, LocationKind::Cube}, {}},  // an ear has no quality
    };
    for (const auto& c : cases) EXPECT_EQ(Found(document, c.query), c.found) << "'" << c.query.text << "'";
}

TEST(ItemSearch, MatchesTheNamesInTheWordsTheHintsShow) {
    // A window in another language searches the quality and grade names it
    // shows, as its hints word them.
    const CharacterDocument document = Character();
    ItemHintWords words;
    words.qualities[kUnique] = "Einzigartig";
    words.gemGrades[2] = "Normal-Edel";
    std::vector<std::string> found;
    for (const std::string text : {"einzigartig", "unique", "normal-edel"}) {
        const auto items = ItemSearch(ItemQuery{text}, words).Find(document, "mule.d2s");
        found.push_back(text + ": " + std::to_string(items.size()));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"einzigartig: 1", "unique: 0", "normal-edel: 1"}));
}

TEST(ItemSearch, FoldsLatin1Capitals) {
    EXPECT_EQ(ItemSearch::FoldCase("\xC3\x80Z\xC3\x9E\xC3\x97\xC3\x9F\xC3\xA9"),
              "\xC3\xA0z\xC3\xBE\xC3\x97\xC3\x9F\xC3\xA9");
}

TEST(ItemSearch, WhatAFoundItemTells) {
    const CharacterDocument document = Character();
    const auto found = ItemSearch(ItemQuery{"ring"}).Find(document, "mule.d2s");
    ASSERT_EQ(found.size(), 2u);
    const FoundItem& stash = found[0];
    EXPECT_EQ(stash.file, "mule.d2s");
    EXPECT_EQ(stash.character, "Mule");
    EXPECT_EQ(stash.place, "Stash, row 2, column 3");
    EXPECT_EQ(stash.hint, "Ring; Quality: Unique Item (gold name); Unique: The Stone of Jordan; Durability: 17 / 0");
    EXPECT_EQ(stash.type, kRing);
    EXPECT_EQ(stash.typeText, "Ring (0x119):1x1");
    EXPECT_EQ(stash.location.kind, LocationKind::Stash);
    EXPECT_EQ(stash.location.row, 1);
    EXPECT_EQ(stash.location.column, 2);
    EXPECT_EQ(stash.raw, Bytes(document.Items()[0]->Raw().begin(), document.Items()[0]->Raw().end()));
    EXPECT_EQ(found[1].place, "Corpse, row 1");
    EXPECT_TRUE(found[1].onCorpse);
}

// The search looks words up in names it prepares once; over records of
// every kind with random bytes and gems, and in another language's words,
// it finds exactly what the hint's names of each item, made afresh, hold.
TEST(ItemSearch, PreparedNamesFindWhatTheHintsNamesHold) {
    std::minstd_rand random(7);
    ItemHintWords german;
    german.qualities[kUnique] = "Einzigartig";
    german.gemGrades[1] = "Angeschlagen";
    german.gemName = "%2 (%1)";
    const std::vector<std::string> queries = {"ring",   "of",      "a",   "RUBY chipped", "unique",      "set",
                                              "sup",    "cracked", "e",   "jordan",       "einzigartig", "angeschl",
                                              "(",      "stone",   "xyz", "Mag ring",     "normal",      "'s ear",
                                              "potion", "gem",     "amu", "skull",        "rare",        "of the"};
    auto randomRecord = [&] {
        ItemRecord r;
        for (std::size_t i = 0; i < kMaxRecordSize; ++i) r[i] = static_cast<std::uint8_t>(random());
        return r;
    };
    int checked = 0;
    for (const ItemHintWords& words : {ItemHintWords{}, german}) {
        std::vector<ItemSearch> searches;
        searches.reserve(queries.size());
        for (const std::string& q : queries) searches.emplace_back(ItemQuery{q}, words);
        for (int n = 0; n < 3000; ++n) {
            DiabloItem item(randomRecord());
            for (unsigned g = 0; g < random() % 4; ++g) item.AddGem(randomRecord());
            const ItemHintNames names(item, words);
            std::string all =
                names.earName + "\n" + names.type + "\n" + names.quality + "\n" + names.unique + "\n" + names.set;
            for (const std::string& gem : names.gems) all += "\n" + gem;
            all = ItemSearch::FoldCase(all);
            for (std::size_t q = 0; q < queries.size(); ++q) {
                bool expected = true;
                std::istringstream words_(queries[q]);
                for (std::string word; words_ >> word;)
                    expected = expected && all.find(ItemSearch::FoldCase(word)) != std::string::npos;
                ASSERT_EQ(searches[q].Matches(item, false), expected) << queries[q] << " in " << all;
                checked += expected;
            }
        }
    }
    EXPECT_GT(checked, 1000) << "the queries find something";
}

}  // namespace
}  // namespace tallowby
