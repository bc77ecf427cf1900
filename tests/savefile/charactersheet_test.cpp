// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/charactersheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "base/scripteddialogs.h"
#include "savefile/numberconversion.h"
#include "savefile/questtables.h"
#include "savefile/skilltables.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using Box = CharacterSheet::PanelBox;
using QF = QuestTables::QuestFlag;
namespace presence = test::statbit;

// Checks how typed text and picked list entries become bytes of a character save, and what the
// user is shown or told in return. Conversion, rule and table tests call static functions
// directly; the rest run on a fixture that joins a document, a dialog recorder and the sheet under
// test. Such a test loads a patterned save, acts through the sheet, then reads the result back
// from the document, often comparing whole header blocks to catch stray writes. Within one test
// the document, its modified mark and the recorded dialogs carry over from case to case until they
// are reset, so the order of steps matters.
constexpr std::uint32_t Bit(unsigned n) { return 1u << n; }

// Presence bits the sheet does not own, set in every test file so that a
// rebuild that clears them is caught.
constexpr std::uint32_t kForeignPresenceBits = 0x80000FFFu;

// A character whose carried header bytes (quest data and waypoints among
// them) and vitals bytes all hold a pattern, so that a write outside its field
// shows.
SaveBuilder PatternedCharacter() {
    SaveBuilder b;
    // Byte i gets the low 8 bits of 7i + 3, so byte 38 holds 269 - 256 = 13 and each neighbour
    // differs by 7. A value written one byte off therefore changes something a comparison can see.
    for (std::size_t i = 38; i < layout::StatPresence.offset; ++i) b.header[i] = static_cast<std::uint8_t>(i * 7 + 3);
    WriteLE(b.header.data(), layout::StatPresence, kForeignPresenceBits);
    // Life, maximum life, mana, maximum mana, stamina, maximum stamina: A3A2A1A0, A7A6A5A4 and so on.
    for (unsigned k = 0; k < 6; ++k) b.Present(presence::Life + k, 0xA3A2A1A0u + 0x04040404u * k);
    return b;
}

// Gives each test a fresh patterned document, with nothing marked as modified and no dialog
// recorded. Tests that need another starting point call Load again in the body.
class Sheet : public ::testing::Test {
protected:
    Sheet() { Load(PatternedCharacter()); }

    // Replaces the document in place, so the sheet's link to it stays valid. Table tests call this
    // per case when leftovers from the previous case would blur the result.
    void Load(const SaveBuilder& save) {
        doc.LoadFromBytes(save.Build());
        // Drops the modified mark but keeps the loaded bytes. Without it a later check of Modified
        // could not tell the sheet's own change from the setup.
        doc.DiscardChanges();
        dialogs.shown.clear();
    }

    // Builds the line that ScriptedDialogs::Messages gives for a rejected integer: dialog title, a
    // colon and a space, then the text. The typed text goes in unchanged, spaces included.
    std::string IntegerError(const std::string& text) const {
        return kApplicationTitle.English() + ": '" + text + "' is not a valid integer value";
    }
    // Counterpart of IntegerError for fields that accept fractions; in these tests that is the
    // experience box.
    std::string NumberError(const std::string& text) const {
        return kApplicationTitle.English() + ": '" + text + "' is not a valid floating point value";
    }

    CharacterDocument doc{"sheet.d2s", false};
    ScriptedDialogs dialogs;
    // Declared after doc and dialogs because it is built from both: members are constructed in
    // this order and destroyed in reverse, so the sheet never outlives what it uses.
    CharacterSheet sheet{doc, dialogs};
};

// --- Conversions ---------------------------------------------------------------

TEST(NumberConversion, IntegersAreSignedDecimal32BitNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Blanks around the number are accepted, blanks inside it are not. The range ends are exact:
    // 2147483647 converts, while 2147483648 is refused instead of wrapping to a negative number.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  42\t", 42},
        {"+7", 7},
        {"-1", -1},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"$FF", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToInteger(c.text), c.value);
    }
}

TEST(NumberConversion, NumbersTakeFractionsAndExponentsAndStayFinite) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A point needs a digit on at least one side, so "+.5" and "5." convert and "." does not. The
    // two range failures differ: 1e-400 is too small for a double and becomes 0, while 1e400 would
    // be infinite and is refused.
    const Case cases[] = {
        {"500", 500.0},
        {"1e6", 1e6},
        {"1E6", 1e6},
        {" -2.5e-3 ", -2.5e-3},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"1e20", 1e20},
        {"1e-400", 0.0},
        {"-1", -1.0},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares doubles exactly, with no tolerance, so the conversion has to give the same
        // nearest double as the compiler does for the literal.
        EXPECT_EQ(ToNumber(c.text), c.value);
    }
}

TEST(NumberConversion, ErrorTextsQuoteTheTextAsTyped) {
    // The leading blank must survive in the message, although the conversion itself skips blanks
    // around a number.
    EXPECT_EQ(InvalidIntegerText(" x1").English(), "' x1' is not a valid integer value");
    EXPECT_EQ(InvalidNumberText("abc").English(), "'abc' is not a valid floating point value");
}

// --- Experience, level and gold rules --------------------------------------------

TEST(SheetRules, ExperienceTableRisesFromZeroToItsLastBand) {
    // Entry n is the highest experience that still belongs to level n: with t[1] = 500, a level 1
    // character stays at level 1 with 500 and reaches level 2 with 501.
    const auto& t = CharacterSheet::ExperienceTable();
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[1], 500u);
    EXPECT_EQ(t[9], 57715u);
    EXPECT_EQ(t[10], 72144u);
    EXPECT_EQ(t[21], 839864u);
    EXPECT_EQ(t[22], 1049830u);
    // The last two entries are above 2147483647, so experience has to be handled as an unsigned
    // 32-bit number; a signed one would turn them negative.
    EXPECT_EQ(t[98], 3520485254u);
    EXPECT_EQ(t[99], 3837739017u);
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    // is_sorted accepts equal neighbours, so this second check rules them out. Together they prove
    // the table strictly rising, which means no level has an empty band.
    EXPECT_EQ(std::adjacent_find(t.begin(), t.end()), t.end());
}

TEST(SheetRules, TruncationKeepsTheLow32BitsOfAnyFiniteNumber) {
    struct Case {
        double value;
        std::uint32_t low;
    };
    // The fraction is dropped towards zero first and the rest is taken modulo 2^32: -1.9 becomes
    // -1 and then 4294967295, and 4294967297 becomes 1. A plain cast would not do, since C++
    // leaves converting a double outside the target's range undefined.
    const Case cases[] = {
        {0.0, 0},
        {-0.5, 0},
        {1500.9, 1500},
        {-1.0, 4294967295u},
        {-1.9, 4294967295u},
        {4294967295.9, 4294967295u},
        {4294967296.0, 0},
        {4294967297.0, 1},
        {1e20, 1661992960u},   // 10^20 mod 2^32, far beyond a 64-bit integer
        {-1e20, 2632974336u},  // 2^32 - (10^20 mod 2^32)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CharacterSheet::TruncateToLow32Bits(c.value), c.low);
    }
}

TEST(SheetRules, GoldLimitGrowsEveryFiveLevels) {
    struct Case {
        std::uint32_t level, limit;
    };
    // The limit is 50000 * (level / 5 + 1) with integer division: level 9 gives 50000 * 2 = 100000
    // and level 10 gives 150000. The pairs 4 and 5, and 9 and 10, sit on either side of a step.
    const Case cases[] = {{0, 50000}, {4, 50000}, {5, 100000}, {9, 100000}, {10, 150000}, {95, 1000000}, {99, 1000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CharacterSheet::GoldLimit(c.level), c.limit);
    }
}

// --- Name, lists, select-screen level -----------------------------------------

TEST_F(Sheet, NameKeepsTheBytesAfterItsNul) {
    sheet.SetName("ABCDEFGHIJKLMNO");
    // A reference, not a copy: the checks below read h again after later SetName calls and expect
    // to see the new bytes. Tests that need a snapshot take HeaderBlock by value instead.
    const auto& h = doc.HeaderBlock();
    EXPECT_EQ(std::string(h.begin() + 8, h.begin() + 23), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(h[23], 0);
    EXPECT_TRUE(doc.Modified());

    sheet.SetName("Bob");
    EXPECT_EQ(doc.GetCharName(), "Bob");
    // The name field is bytes 8 to 23. "Bob" fills 8 to 10 and its NUL goes to 11, over the old D,
    // so the old letters from E on remain at 12 to 22.
    EXPECT_EQ(h[11], 0);
    EXPECT_EQ(std::string(h.begin() + 12, h.begin() + 23), "EFGHIJKLMNO");

    // Sixteen letters would leave no room for the NUL in the 16-byte field, so the last one is cut
    // and 15 are stored.
    sheet.SetName("SixteenLetters!!");
    EXPECT_EQ(doc.GetCharName(), "SixteenLetters!");
    EXPECT_EQ(h[24], PatternedCharacter().header[24]);  // StatusFlags untouched
}

TEST_F(Sheet, DifficultySetsBitsZeroTwoAndThreeOnly) {
    struct Case {
        int index;
        std::uint8_t before, after;
    };
    // The three bits form the mask 0x0D, and bit 1 keeps its old value. Index 2 stores 0x08: from
    // 0xFF, clearing the mask leaves 0xF2 and adding 0x08 gives 0xFA, whereas from 0x00 the result
    // is just 0x08.
    const Case cases[] = {
        {0, 0xFF, 0xF2}, {1, 0xFF, 0xF7}, {2, 0xFF, 0xFA}, {3, 0xFF, 0xFF},
        {0, 0x00, 0x00}, {1, 0x00, 0x05}, {2, 0x00, 0x08}, {3, 0x00, 0x0D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " from " << int(c.before));
        doc.Change([&](CharacterEdit& set) { set.SetProgression(c.before); });
        // Clears the mark left by the setup edit while the progression byte stays, so the Modified
        // check at the end of the case speaks for SetDifficulty alone.
        doc.DiscardChanges();
        sheet.SetDifficulty(c.index);
        EXPECT_EQ(doc.GetProgression(), c.after);
        EXPECT_EQ(sheet.DifficultyIndex(), c.index);
        // The difficulty list has four entries but the act pages know three difficulties, so index
        // 3 shares the last page, Hell, with index 2.
        EXPECT_EQ(sheet.ActDifficultyIndex(), std::min(c.index, 2));
        // Holds even where the byte ends as it began, as with index 3 on 0xFF: a pick from the
        // list counts as a change whatever was stored before.
        EXPECT_TRUE(doc.Modified());
    }
}

TEST_F(Sheet, HardcoreSetsBitsTwoAndThreeOnly) {
    struct Case {
        int index;
        std::uint8_t before, after;
    };
    // The mask is 0x0C: index 1 sets bit 2 and index 2 sets bits 2 and 3. Choosing index 1 on 0xFF
    // must also clear bit 3, which gives 0xF7.
    const Case cases[] = {
        {0, 0xFF, 0xF3}, {1, 0xFF, 0xF7}, {2, 0xFF, 0xFF}, {0, 0x00, 0x00}, {1, 0x00, 0x04}, {2, 0x00, 0x0C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " from " << int(c.before));
        doc.Change([&](CharacterEdit& set) { set.SetStatusFlags(c.before); });
        doc.DiscardChanges();
        sheet.SetHardcore(c.index);
        EXPECT_EQ(doc.GetStatusFlags(), c.after);
        EXPECT_EQ(sheet.HardcoreIndex(), c.index);
        EXPECT_TRUE(doc.Modified());
    }
    doc.Change(
        [&](CharacterEdit& set) { set.SetStatusFlags(0x08); });  // died without being hardcore: shown as not hardcore
    // Bit 3 means something here only together with bit 2, so 0x08 alone reads as index 0 and not
    // as index 2.
    EXPECT_EQ(sheet.HardcoreIndex(), 0);
}

TEST_F(Sheet, ListIndexesOutsideTheListsChangeNothing) {
    // Taken by value, so it keeps the old bytes for the comparison after the calls.
    const auto before = doc.HeaderBlock();
    // Valid indexes are 0 to 3 for difficulty and 0 to 2 for hardcore, so these calls try one past
    // each end and a negative one, the usual value for no selection.
    sheet.SetDifficulty(4);
    sheet.SetDifficulty(-1);
    sheet.SetHardcore(3);
    EXPECT_EQ(doc.HeaderBlock(), before);
    EXPECT_FALSE(doc.Modified());
}

TEST_F(Sheet, SelectScreenLevelKeepsItsLow16Bits) {
    struct Case {
        const char* text;
        std::uint16_t stored;
    };
    // The result is reduced modulo 65536: 70000 - 65536 = 4464, and -1 becomes 65535. The caller
    // gets back the stored number, not the typed one, so that the box can show what the save
    // holds.
    const Case cases[] = {{"37", 37}, {"-1", 65535}, {"70000", 4464}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sheet.SetSelectLevel(c.text), c.stored);
        EXPECT_EQ(doc.GetSelectLevel(), c.stored);
        // The select-screen level is a field of its own; editing it must leave the real level, and
        // with it the gold limit and experience, alone.
        EXPECT_EQ(doc.GetLevel(), 1u);
    }
    EXPECT_EQ(sheet.SetSelectLevel("x"), std::nullopt);
    EXPECT_EQ(doc.GetSelectLevel(), 4464);
    // One message in total, which also shows that the wrapped values above were accepted without a
    // word.
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{IntegerError("x")});
}

// --- The attributes panel ----------------------------------------------------------

TEST_F(Sheet, PanelStoresEachValueInItsFieldsWidth) {
    const CharacterSheet::PanelTexts texts{"-5", "2147483647", "0",        "25",    "16777216",
                                           "-1", "100",        "16777215", "70000", "40000"};
    std::array<std::uint32_t, 6> wordsBefore{};
    // Saves the six raw words, stats 6 to 11 in the order life to maximum stamina, before the
    // panel writes them. The getters drop the fraction bits, so the raw words are needed to check
    // those.
    for (unsigned k = 0; k < 6; ++k) wordsBefore[k] = doc.StatWord(static_cast<layout::Stat>(6 + k));
    const auto update = sheet.SetPanelValues(texts);
    ASSERT_TRUE(update.Complete());
    // Life and mana values hold 24 bits: 16777216 is 2^24 and becomes 0, and -1 becomes 16777215.
    // Stamina values hold 16 signed bits: 70000 becomes 4464, and 40000 becomes 40000 - 65536 =
    // -25536.
    const std::array<std::int64_t, CharacterSheet::kPanelBoxCount> shown{-5,       2147483647, 0,        25,   0,
                                                                         16777215, 100,        16777215, 4464, -25536};
    EXPECT_EQ(update.shown, shown);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(sheet.PanelValue(static_cast<Box>(i)), shown[i]) << "box " << i;
    EXPECT_EQ(doc.GetStrength(), -5);
    EXPECT_EQ(doc.GetLife(), 0u);
    EXPECT_EQ(doc.GetMaxLife(), 16777215u);
    EXPECT_EQ(doc.GetStamina(), 4464);
    EXPECT_EQ(doc.GetMaxStamina(), -25536);
    // The fraction bytes (and the top byte of stamina) keep their values.
    const std::array<std::uint32_t, 6> carried{0xFF, 0xFF, 0xFF, 0xFF, 0xFF0000FF, 0xFF0000FF};
    // Each mask picks the bits the panel must not write: the low byte for life and mana, and both
    // the low and the top byte for stamina, whose value sits in bits 8 to 23.
    for (unsigned k = 0; k < 6; ++k)
        EXPECT_EQ(doc.StatWord(static_cast<layout::Stat>(6 + k)) & carried[k], wordsBefore[k] & carried[k])
            << "value " << k;
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Sheet, PanelStopsAtTheFirstBoxThatDoesNotConvert) {
    struct Case {
        Box bad;
        std::size_t committed;
    };
    // Boxes are committed in order and the count equals the index of the failing box. With Mana
    // bad, boxes 0 to 5 keep their new values and boxes 6 to 9 their old ones; nothing is rolled
    // back.
    const Case cases[] = {{Box::Strength, 0}, {Box::Mana, 6}, {Box::MaxStamina, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bad));
        // Starts each case from the same values and an empty dialog list, as the boxes committed
        // in one case would otherwise become the old values of the next.
        Load(PatternedCharacter());
        CharacterSheet::PanelTexts texts{"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
        texts[static_cast<std::size_t>(c.bad)] = "12x";
        std::array<std::int64_t, CharacterSheet::kPanelBoxCount> before{};
        for (std::size_t i = 0; i < before.size(); ++i) before[i] = sheet.PanelValue(static_cast<Box>(i));

        const auto update = sheet.SetPanelValues(texts);
        EXPECT_EQ(update.committed, c.committed);
        for (std::size_t i = 0; i < CharacterSheet::kPanelBoxCount; ++i) {
            // The texts run from "11" upwards, so box i holds 11 + i once committed.
            const std::int64_t expected = i < c.committed ? static_cast<std::int64_t>(11 + i) : before[i];
            EXPECT_EQ(sheet.PanelValue(static_cast<Box>(i)), expected) << "box " << i;
            // The shown value is checked for committed boxes alone; update.committed tells the
            // caller how many entries to use.
            if (i < c.committed) {
                EXPECT_EQ(update.shown[i], expected) << "box " << i;
            }
        }
        // Exactly one message: conversion stops at the bad box, so the ones after it are not even
        // tried.
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{IntegerError("12x")});
    }
}

TEST_F(Sheet, EditCommitsAreChangesAndTextsThatDoNotConvertAreNone) {
    // Each commit, on its own, marks the document modified; one whose text
    // does not convert changes nothing, Modified included.
    const std::function<void()> commits[] = {
        [&] {
            sheet.SetPanelValues({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        },
        [&] { sheet.SetStatPoints("3"); },
        [&] { sheet.SetExperience("600"); },
        [&] { sheet.SetLevel("4"); },
        [&] { sheet.SetGoldOnPerson("10"); },
        [&] { sheet.SetSelectLevel("4"); },
        [&] { sheet.SetSkillLevel(2, "7"); },
    };
    for (const auto& commit : commits) {
        // Wipes the mark of the commit before, so each one has to set it by itself. The values
        // matter too: stat points start at 0 and count as changed only when different, so typing
        // "0" there would leave the document unmodified.
        doc.DiscardChanges();
        commit();
        EXPECT_TRUE(doc.Modified());
    }
    doc.DiscardChanges();
    // Compares the whole saved file instead of single fields, so a partial write by any of the
    // seven rejected edits would show.
    const Bytes before = doc.SaveToBytes();
    sheet.SetPanelValues({"x", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    sheet.SetStatPoints("3x");
    sheet.SetExperience("six");
    sheet.SetLevel("");
    sheet.SetGoldOnPerson("1e");
    sheet.SetSelectLevel("-");
    sheet.SetSkillLevel(2, "x");
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.SaveToBytes(), before);
}

// --- Unspent points --------------------------------------------------------------

TEST_F(Sheet, UnspentPointsArePresentWhenAboveZeroAndOnlyChangeWhenDifferent) {
    // Holds member pointers so that stat points and skill points run through the same steps. Both
    // follow one rule: a value above 0 is present, and 0 or less is absent.
    struct Field {
        const char* name;
        std::optional<std::int32_t> (CharacterSheet::*commit)(std::string_view);
        std::int32_t (CharacterDocument::*value)() const;
        bool (CharacterDocument::*present)() const;
        unsigned bit;
    };
    const Field fields[] = {
        {"stat points", &CharacterSheet::SetStatPoints, &CharacterDocument::GetStatPoints,
         &CharacterDocument::HasStatPoints, presence::StatPoints},
        {"skill points", &CharacterSheet::SetSkillPoints, &CharacterDocument::GetSkillPoints,
         &CharacterDocument::HasSkillPoints, presence::SkillPoints},
    };
    struct Step {
        const char* text;
        std::int32_t value;
        bool present;
    };
    // From absent: 0 changes nothing, 5 makes the value present, 0 absent
    // again, a negative value is stored but absent.
    const Step steps[] = {{"0", 0, false}, {"5", 5, true}, {" 5", 5, true}, {"0", 0, false}, {"-2", -2, false}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        Load(PatternedCharacter());
        for (const auto& s : steps) {
            SCOPED_TRACE(s.text);
            EXPECT_EQ((sheet.*f.commit)(s.text), s.value);
            EXPECT_EQ((doc.*f.value)(), s.value);
            EXPECT_EQ((doc.*f.present)(), s.present);
            EXPECT_EQ((doc.GetStatPresence() & Bit(f.bit)) != 0, s.present);
            // The presence word is shared by many values; switching one bit must keep those the
            // sheet does not own.
            EXPECT_EQ(doc.GetStatPresence() & kForeignPresenceBits, kForeignPresenceBits);
        }
        EXPECT_EQ((sheet.*f.commit)("five"), std::nullopt);
        // The value of the last step is still there, because a text that does not convert is
        // dropped before anything is written.
        EXPECT_EQ((doc.*f.value)(), -2);
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{IntegerError("five")});
    }
}

TEST_F(Sheet, UnchangedPointsKeepAPresentZero) {
    SaveBuilder save = PatternedCharacter();
    // The file itself marks stat points as present with value 0, a state the sheet would not
    // produce by an edit of its own.
    save.Present(presence::StatPoints, 0);
    Load(save);
    ASSERT_TRUE(doc.HasStatPoints());
    // The typed 0 equals the stored 0, so the commit writes nothing and the presence bit survives.
    // Rewriting it would apply the above-zero rule and clear the bit.
    EXPECT_EQ(sheet.SetStatPoints("0"), 0);
    EXPECT_TRUE(doc.HasStatPoints());
}

// --- Experience and level --------------------------------------------------------

TEST_F(Sheet, LevelFollowsTheExperience) {
    struct Case {
        std::uint32_t level;
        const char* text;
        std::uint32_t experience;
        std::int32_t newLevel;
    };
    // Neighbouring bands share a border, so the old level matters: 500 is the top of level 1 and
    // also allowed at level 2, and both levels stay. Otherwise the level moves to the band that
    // holds the number: 1000000 lies above t[21] = 839864 and not above t[22] = 1049830, giving
    // 22. Level 0 stays 0 with no experience, while level 5 drops to 1.
    const Case cases[] = {
        {1, "500", 500, 1},
        {2, "500", 500, 2},
        {1, "501", 501, 2},
        {5, "0", 0, 1},
        {0, "0", 0, 0},
        {1, "1e6", 1000000, 22},
        {1, "-1", 4294967295u, 99},
        {1, "4000000000", 4000000000u, 99},
        {1, "3837739017", 3837739017u, 99},
        {99, "57716", 57716, 10},
        {250, "57716", 57716, 10},  // a level above 99 from the file counts as 99
        {1, "1e20", 1661992960u, 90},
        {1, "1500.99", 1500, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at level " << c.level);
        // Sets the starting level through the document, not the sheet, because SetLevel on the
        // sheet would adjust the experience as well.
        doc.Change([&](CharacterEdit& set) { set.SetLevel(c.level); });
        const auto shown = sheet.SetExperience(c.text);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->experience, c.experience);
        EXPECT_EQ(shown->level, c.newLevel);
        EXPECT_EQ(doc.GetExperience(), c.experience);
        EXPECT_EQ(doc.GetLevel(), static_cast<std::uint32_t>(c.newLevel));
        // Experience is present exactly when it is not 0. The document is reused between cases, so
        // the bit has to be switched both on and off along the way.
        EXPECT_EQ(doc.HasExperience(), c.experience != 0);
        EXPECT_EQ((doc.GetStatPresence() & Bit(presence::Experience)) != 0, c.experience != 0);
        EXPECT_EQ(doc.GetStatPresence() & kForeignPresenceBits, kForeignPresenceBits);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Sheet, ExperienceThatIsNotANumberChangesNothing) {
    doc.Change([&](CharacterEdit& set) { set.SetLevel(7); });
    // Level 7 has to suit 23000 experience already; otherwise this commit would move the level and
    // the checks for 7 below would fail.
    sheet.SetExperience("23000");
    for (const char* text : {"abc", "inf", "nan", "1e400", "12 000"}) {
        SCOPED_TRACE(text);
        // Each text must raise its own single message, so the one from the previous round is
        // removed first.
        dialogs.shown.clear();
        EXPECT_EQ(sheet.SetExperience(text), std::nullopt);
        EXPECT_EQ(doc.GetExperience(), 23000u);
        EXPECT_EQ(doc.GetLevel(), 7u);
        EXPECT_TRUE(doc.HasExperience());
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{NumberError(text)});
    }
}

TEST_F(Sheet, ExperienceFollowsTheLevel) {
    struct Case {
        std::uint32_t experience;
        const char* text;
        std::int32_t level;
        std::uint32_t newExperience;
    };
    // Experience inside the band of the new level is kept, borders included, as with 500 at level
    // 2. Below the band it rises to one above the previous level's top: level 10 gives 57715 + 1 =
    // 57716. Above the band it falls to the top, so 100000 becomes 72144. Levels over 99 end at
    // 99, and so does -3.
    const Case cases[] = {
        {1234, "0", 0, 0},
        {0, "1", 1, 0},
        {500, "2", 2, 500},
        {0, "10", 10, 57716},
        {100000, "10", 10, 72144},
        {60000, "10", 10, 60000},
        {0, "100", 99, 3520485255u},
        {0, "-3", 99, 3520485255u},
        {4000000000u, "-3", 99, 3837739017u},
        {3600000000u, "99", 99, 3600000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.text << " with " << c.experience);
        doc.Change([&](CharacterEdit& set) { set.SetExperience(c.experience); });
        const auto shown = sheet.SetLevel(c.text);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->level, c.level);
        EXPECT_EQ(shown->experience, c.newExperience);
        EXPECT_EQ(doc.GetLevel(), static_cast<std::uint32_t>(c.level));
        EXPECT_EQ(doc.GetExperience(), c.newExperience);
        EXPECT_EQ(doc.HasExperience(), c.newExperience != 0);
        EXPECT_EQ((doc.GetStatPresence() & Bit(presence::Experience)) != 0, c.newExperience != 0);
    }
    // Changes the level behind the sheet's back, so level 12 and 3600000000 experience do not
    // match. The rejected text must leave both as they are and not bring them into line.
    doc.Change([&](CharacterEdit& set) { set.SetLevel(12); });
    // Levels need whole numbers, unlike experience, where "1500.99" is accepted and cut.
    EXPECT_EQ(sheet.SetLevel("1.5"), std::nullopt);
    EXPECT_EQ(doc.GetLevel(), 12u);
    EXPECT_EQ(doc.GetExperience(), 3600000000u);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{IntegerError("1.5")});
}

// --- Gold --------------------------------------------------------------------------

TEST_F(Sheet, GoldIsCutToTheLimitOfTheLevel) {
    enum Where { Person, Stash };
    struct Case {
        Where where;
        std::uint32_t level;
        const char* text;
        std::int32_t stored;
        bool message;
    };
    // The limit itself is allowed: 50000 at level 4 passes in silence, and 60000 passes at level
    // 5, where the limit is 100000. A negative amount counts as too high, so -1 ends at the limit
    // with the message.
    const Case cases[] = {
        {Person, 4, "60000", 50000, true},
        {Person, 5, "60000", 60000, false},
        {Person, 4, "-1", 50000, true},
        {Person, 4, "50000", 50000, false},
        {Person, 4, "0", 0, false},
        {Stash, 4, "60000", 50000, true},
        {Stash, 99, "1000001", 1000000, true},
        {Stash, 95, "1000000", 1000000, false},
        {Stash, 0, "0", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.where == Person ? "person " : "stash ") << c.text << " at level "
                                        << c.level);
        SaveBuilder save = PatternedCharacter();
        // Both amounts start present and different, so writing to the wrong one, or clearing its
        // presence, shows in the checks of the other field.
        save.Present(presence::Gold, 777).Present(presence::StashGold, 888);
        Load(save);
        // Must come before the commit, since the limit is taken from the level the document holds
        // at that moment.
        doc.Change([&](CharacterEdit& set) { set.SetLevel(c.level); });
        const auto shown = c.where == Person ? sheet.SetGoldOnPerson(c.text) : sheet.SetGoldInStash(c.text);
        EXPECT_EQ(shown, c.stored);
        const std::uint32_t stored = c.where == Person ? doc.GetGold() : doc.GetStashGold();
        const std::uint32_t other = c.where == Person ? doc.GetStashGold() : doc.GetGold();
        EXPECT_EQ(stored, static_cast<std::uint32_t>(c.stored));
        EXPECT_EQ(other, c.where == Person ? 888u : 777u);
        const bool present = c.where == Person ? doc.HasGold() : doc.HasStashGold();
        // An amount of 0 is stored as absent, even though the field was present with 777 or 888
        // before.
        EXPECT_EQ(present, c.stored != 0);
        EXPECT_TRUE(c.where == Person ? doc.HasStashGold() : doc.HasGold());
        const unsigned bit = c.where == Person ? presence::Gold : presence::StashGold;
        EXPECT_EQ((doc.GetStatPresence() & Bit(bit)) != 0, c.stored != 0);
        EXPECT_EQ(doc.GetStatPresence() & kForeignPresenceBits, kForeignPresenceBits);
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string>{"Gold amount too high: Amount of gold can't be raised above max for "
                                                 "your level or the game will zero it"}
                      : std::vector<std::string>{};
        EXPECT_EQ(dialogs.Messages(), expected);
        EXPECT_EQ(doc.GetLevel(), c.level);
    }
}

// A rejected text leaves both the amount and its presence bit; it is not treated as 0, which would
// have removed the gold.
TEST_F(Sheet, GoldThatIsNotAnIntegerChangesNothing) {
    SaveBuilder save = PatternedCharacter();
    save.Present(presence::Gold, 777);
    Load(save);
    EXPECT_EQ(sheet.SetGoldOnPerson("lots"), std::nullopt);
    EXPECT_EQ(doc.GetGold(), 777u);
    EXPECT_TRUE(doc.HasGold());
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{IntegerError("lots")});
}

// --- Class and skills --------------------------------------------------------------

TEST(SkillNames, EveryClassHasThirtyNamesShownLetterForLetter) {
    ASSERT_EQ(SkillTables::ClassNames().size(), 5u);
    for (int c = 0; c < SkillTables::kClassCount; ++c) {
        const auto names = SkillTables::SkillNames(c);
        ASSERT_EQ(names.size(), 30u) << SkillTables::ClassNames()[static_cast<std::size_t>(c)];
        // Copies the names into std::string so that the set compares letters; a set of the bare
        // pointers could hold two entries with equal text.
        std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), 30u) << SkillTables::ClassNames()[static_cast<std::size_t>(c)];
    }
    struct Case {
        int charClass, slot;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "Magic Arrow"}, {0, 29, "Lightning Fury"}, {1, 0, "Fire Bolt"},       {1, 7, "Telekenesis"},
        {1, 12, "Nova"},       {1, 21, "Thunder Strom"},  {2, 8, "Corpe Explosion"}, {2, 29, "Revive"},
        {3, 15, "Vengence"},   {3, 28, "Redemtion"},      {4, 24, "Grim Wand"},      {4, 29, "Battle Command"},
    };
    // EXPECT_STREQ compares the characters and not the pointers, so a changed letter or a shifted
    // slot in the tables fails here.
    for (const auto& c : cases)
        EXPECT_STREQ(SkillTables::SkillNames(c.charClass)[static_cast<std::size_t>(c.slot)], c.name);
    // A class index outside 0 to 4 yields an empty list, which callers can test instead of
    // checking the index first.
    EXPECT_TRUE(SkillTables::SkillNames(5).empty());
    EXPECT_TRUE(SkillTables::SkillNames(-1).empty());
    EXPECT_STREQ(SkillTables::ClassNames()[2], "Necro");
    EXPECT_STREQ(SkillTables::DifficultyNames()[3], "Hell (Baron/Baroness/King/Queen)");
    EXPECT_STREQ(SkillTables::HardcoreNames()[2], "Dead hardcore");
}

TEST_F(Sheet, ClassChangeRenamesTheSkillsAndKeepsTheirLevels) {
    // Gives slot 0 a level that is not 0, so that keeping the levels can be told apart from
    // clearing them.
    doc.Change([&](CharacterEdit& set) { set.SetSkillLevel(0, 5); });
    // Collects all skill levels into an array by value, so the state before and after the class
    // change can be compared in one step.
    const auto levels = [this] {
        std::array<unsigned, CharacterDocument::kSkillCount> out{};
        for (int i = 0; i < CharacterDocument::kSkillCount; ++i)
            out[static_cast<std::size_t>(i)] = doc.GetSkillLevel(i);
        return out;
    };
    const auto before = levels();
    const auto statsBefore = doc.GetStrength();
    const auto names = sheet.SetClass(1);
    // Stops the test if the list is short, because the next line reads names[0].
    ASSERT_EQ(names.size(), 30u);
    EXPECT_STREQ(names[0], "Fire Bolt");
    EXPECT_EQ(doc.GetCharClass(), 1);
    EXPECT_EQ(sheet.ClassIndex(), 1);
    EXPECT_EQ(sheet.SkillLevel(0), 5u);
    EXPECT_EQ(levels(), before);
    EXPECT_EQ(doc.GetStrength(), statsBefore);
    EXPECT_TRUE(doc.Modified());
}

TEST_F(Sheet, AClassOutsideTheListSurvivesUntilTheUserPicksOne) {
    // Class 7 is beyond the five known ones, as a file might hold it. ClassIndex then reports no
    // selection instead of a wrong entry.
    doc.Change([&](CharacterEdit& set) { set.SetCharClass(7); });
    EXPECT_EQ(sheet.ClassIndex(), std::nullopt);
    EXPECT_TRUE(sheet.SetClass(-1).empty());  // the loader's call: no selection
    // The unknown number must outlive the call with no selection, so that opening and saving such
    // a file does not change its class.
    EXPECT_EQ(doc.GetCharClass(), 7);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(sheet.SetClass(4).size(), 30u);
    EXPECT_EQ(doc.GetCharClass(), 4);
}

TEST_F(Sheet, SkillLevelStoresItsLow8BitsAndShowsTheNumberTyped) {
    struct Case {
        const char* text;
        std::int32_t shown;
        std::uint8_t stored;
    };
    // The box keeps the typed number while the save keeps its low 8 bits: 256 is shown as 256 but
    // stored as 0, and -1 is stored as 255.
    const Case cases[] = {{"25", 25, 25}, {"-1", -1, 255}, {"256", 256, 0}, {"0", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sheet.SetSkillLevel(3, c.text), c.shown);
        EXPECT_EQ(doc.GetSkillLevel(3), c.stored);
        EXPECT_EQ(sheet.SkillLevel(3), c.stored);
        // Skill levels lie next to each other as single bytes, so a store wider than 8 bits would
        // spill into another slot.
        for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot)
            if (slot != 3) {
                EXPECT_EQ(doc.GetSkillLevel(slot), 0) << "slot " << slot;
            }
    }
    EXPECT_TRUE(doc.Modified());

    EXPECT_EQ(sheet.SetSkillLevel(3, "x"), std::nullopt);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{IntegerError("x")});
    // With no skill selected nothing is converted, so nothing is reported.
    dialogs.shown.clear();
    // The slot is checked before the text is converted, which is why "x" raises no message here
    // although it did for slot 3.
    EXPECT_EQ(sheet.SetSkillLevel(-1, "x"), std::nullopt);
    EXPECT_EQ(sheet.SetSkillLevel(-1, "9"), std::nullopt);
    EXPECT_EQ(sheet.SkillLevel(-1), std::nullopt);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(doc.GetSkillLevel(3), 0);
}

TEST_F(Sheet, MaxSkillsRaisesEverySkillToTwenty) {
    SaveBuilder save = PatternedCharacter();
    // Spreads the old levels on both sides of 20: slot 2 holds 18 and slot 3 holds 27. Levels
    // above 20 are therefore brought down to it as well.
    for (std::size_t i = 0; i < save.skills.size(); ++i) save.skills[i] = static_cast<std::uint8_t>(i * 9);
    save.Present(presence::SkillPoints, 4);
    Load(save);
    sheet.MaxAllSkills();
    for (int slot = 0; slot < CharacterDocument::kSkillCount; ++slot) EXPECT_EQ(doc.GetSkillLevel(slot), 20);
    // Raising the skills costs nothing: the unspent points stay at 4.
    EXPECT_EQ(doc.GetSkillPoints(), 4);
    EXPECT_TRUE(doc.Modified());
}

// --- Acts, waypoints and quests ----------------------------------------------------

TEST(QuestTablesTest, FlagsNamesAndImage) {
    const auto flags = QuestTables::QuestFlags();
    // Bit number of each flag in table order. Position and bit part ways after bit 6, where the
    // next box stands for bit 10.
    const unsigned bits[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 15};
    for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i].bits.Mask(), Bit(bits[i])) << flags[i].caption;
    // Bits 0 to 6 give 0x007F, bits 10 to 12 give 0x1C00 and bit 15 gives 0x8000, together 0x9C7F.
    // The bits outside this mask have no box.
    EXPECT_EQ(QuestTables::QuestFlagMask(), 0x9C7F);
    EXPECT_STREQ(QuestTables::Info(QF::Stage5).checkBoxName, "Stage5CheckBox");
    EXPECT_STREQ(QuestTables::Info(QF::Reward).caption, "Return for reward (free imbues and hirelings:)");

    EXPECT_EQ(QuestTables::ActNames().size(), 4u);
    EXPECT_STREQ(QuestTables::ActDifficultyNames()[2], "Hell");
    const int quests[] = {6, 6, 6, 3};
    // The counts add up to 30, matching the 30 low bits that are set when all waypoints are given.
    const int waypoints[] = {9, 9, 9, 3};
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(QuestTables::QuestCount(a), quests[a]);
        EXPECT_EQ(QuestTables::WaypointCount(a), waypoints[a]);
    }
    EXPECT_STREQ(QuestTables::QuestNames(0)[3], "The Search for Cain");
    EXPECT_STREQ(QuestTables::QuestNames(3)[2], "Hell's Forge");
    EXPECT_STREQ(QuestTables::WaypointNames(1)[6], "Pallace Cellar");
    EXPECT_STREQ(QuestTables::WaypointNames(3)[2], "River of Flame");
    EXPECT_TRUE(QuestTables::QuestNames(4).empty());
}

TEST_F(Sheet, ActPageShowsTheActsWaypointsAndQuests) {
    // The acts follow each other in the word at 9 bits apiece. Bits 9 and 17 are the first and
    // last of act II, bit 27 is the first of act IV, and bit 30 lies past its three waypoints.
    doc.Change([&](CharacterEdit& set) { set.SetWaypointWord(1, Bit(9) | Bit(17) | Bit(27) | Bit(30)); });
    doc.Change([&](CharacterEdit& set) { set.SetActOpenByte(1, 1, 0); });
    doc.Change([&](CharacterEdit& set) { set.SetActOpenByte(1, 0, 0); });
    // A byte without bit 0 still counts as open: anything other than 0 does.
    doc.Change([&](CharacterEdit& set) { set.SetActOpenByte(1, 3, 0x40); });
    doc.DiscardChanges();  // as read from a file: the queries below change nothing

    const auto act2 = sheet.PageOfAct(1, 1);
    EXPECT_FALSE(act2.open);
    EXPECT_EQ(act2.waypointCount, 9);
    EXPECT_EQ(act2.waypoints,
              (CharacterSheet::WaypointBoxes{true, false, false, false, false, false, false, false, true}));
    EXPECT_STREQ(act2.waypointNames[0], "Lut Gholein");
    EXPECT_STREQ(act2.questNames[0], "Radament's Lair");

    EXPECT_TRUE(sheet.PageOfAct(1, 0).open);  // act I is always open

    const auto act4 = sheet.PageOfAct(1, 3);
    EXPECT_TRUE(act4.open);
    EXPECT_EQ(act4.waypointCount, 3);
    EXPECT_EQ(act4.waypointNames.size(), 3u);
    EXPECT_EQ(act4.questNames.size(), 3u);
    // Boxes 4 and 5 mirror bits 30 and 31; there is nothing beyond bit 31.
    EXPECT_EQ(act4.waypoints,
              (CharacterSheet::WaypointBoxes{true, false, false, true, false, false, false, false, false}));
    // Reading pages must not mark the document, or merely looking at an act would make it count as
    // edited.
    EXPECT_FALSE(doc.Modified());
}

TEST_F(Sheet, WaypointBoxesWriteTheirActsBitsOnly) {
    struct Case {
        int difficulty, act, box;
        unsigned bit;
    };
    // The bit is 9 * act + box - 1, with acts from 0 and boxes from 1: act 2, box 1 is bit 18, and
    // act 3, box 3 is bit 29.
    const Case cases[] = {{0, 0, 9, 8}, {0, 2, 1, 18}, {0, 3, 3, 29}, {1, 1, 1, 9}, {2, 3, 1, 27}};
    // Starting from 0 the flipped box sets its bit, and from all ones it clears it. The third
    // start has just bits 30 and 31 set, which belong to no waypoint and have to survive.
    for (const std::uint32_t start : {0u, 0xFFFFFFFFu, 0xC0000000u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "bit " << c.bit << " from " << start);
            Load(PatternedCharacter());
            for (int d = 0; d < 3; ++d) doc.Change([&](CharacterEdit& set) { set.SetWaypointWord(d, start); });
            const auto before = doc.HeaderBlock();
            auto boxes = sheet.PageOfAct(c.difficulty, c.act).waypoints;
            auto& box = boxes[static_cast<std::size_t>(c.box - 1)];
            box = !box;
            if (c.act == 3) boxes[3] = boxes[4] = false;  // the hidden boxes do not write bits 30 and 31
            sheet.SetWaypoints(c.difficulty, c.act, boxes);
            EXPECT_EQ(doc.GetWaypointWord(c.difficulty), start ^ Bit(c.bit));
            for (int d = 0; d < 3; ++d)
                if (d != c.difficulty) {
                    EXPECT_EQ(doc.GetWaypointWord(d), start);
                }
            auto after = doc.HeaderBlock();
            // Puts the starting word back into the copy, so that equality with the old header
            // proves every other byte untouched.
            WriteLE(after.data(), layout::WaypointWord(static_cast<std::size_t>(c.difficulty)), start);
            EXPECT_EQ(after, before);
            EXPECT_TRUE(doc.Modified());
        }
    }
}

TEST_F(Sheet, EnabledOpensAndClosesActsTwoToFour) {
    struct Case {
        int act;
        std::uint8_t before;
        bool ticked;
        std::uint8_t after;
    };
    const Case cases[] = {
        {1, 0x00, true, 0x01},  {1, 0x10, true, 0x11},  {2, 0x2B, false, 0x00},
        {3, 0x01, false, 0x00}, {0, 0x2A, false, 0x2A}, {0, 0x00, true, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "act " << c.act << " ticked " << c.ticked);
        doc.Change([&](CharacterEdit& set) { set.SetActOpenByte(2, c.act, c.before); });
        doc.DiscardChanges();
        const auto others = doc.QuestBlock(1);
        // Copied into a vector so that the old bytes are held apart from the document while it is
        // edited.
        const std::vector<std::uint8_t> nightmare(others.begin(), others.end());
        sheet.SetActOpen(2, c.act, c.ticked);
        EXPECT_EQ(doc.GetActOpenByte(2, c.act), c.after);
        EXPECT_EQ(sheet.PageOfAct(2, c.act).open, c.act == 0 || c.ticked);
        EXPECT_TRUE(std::equal(nightmare.begin(), nightmare.end(), doc.QuestBlock(1).begin()));
        EXPECT_TRUE(doc.Modified());
    }
}

TEST_F(Sheet, QuestBoxesShowAndWriteTheElevenFlags) {
    doc.Change([&](CharacterEdit& set) { set.SetQuestWord(0, 2, 4, 0x8401); });
    doc.DiscardChanges();
    // Boxes are indexed by QuestFlag, not by bit number. The word 0x8401 has bits 0, 10 and 15,
    // which are the three boxes expected below.
    auto boxes = sheet.QuestFlags(0, 2, 4);
    CharacterSheet::QuestBoxes expected{};
    expected[static_cast<std::size_t>(QF::CompletionFlag1)] = true;
    expected[static_cast<std::size_t>(QF::Stage5)] = true;
    expected[static_cast<std::size_t>(QF::MultiplayerDone)] = true;
    EXPECT_EQ(boxes, expected);
    EXPECT_FALSE(doc.Modified());

    struct Case {
        std::uint16_t before;
        QF ticked;
        std::uint16_t after;
    };
    // Ticking "Stage 5" sets bit 10; the bits without a box (7, 8, 9, 13, 14) stay.
    const Case cases[] = {{0x0000, QF::Stage5, 0x0400}, {0x6380, QF::Stage5, 0x6780}, {0x0001, QF::Stage6, 0x0801}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        doc.Change([&](CharacterEdit& set) { set.SetQuestWord(1, 0, 2, c.before); });
        doc.DiscardChanges();
        // Starts from the boxes as they are and ticks one more, because SetQuestFlags writes all
        // eleven: a box left out would be cleared.
        auto b = sheet.QuestFlags(1, 0, 2);
        b[static_cast<std::size_t>(c.ticked)] = true;
        sheet.SetQuestFlags(1, 0, 2, b);
        EXPECT_EQ(doc.GetQuestWord(1, 0, 2), c.after);
        EXPECT_TRUE(doc.Modified());
    }
    doc.Change([&](CharacterEdit& set) { set.SetQuestWord(1, 0, 2, 0xFFFF); });
    sheet.SetQuestFlags(1, 0, 2, CharacterSheet::QuestBoxes{});
    // With every box empty, the eleven mapped bits go and bits 7, 8, 9, 13 and 14 remain: 0xFFFF
    // without 0x9C7F is 0x6380.
    EXPECT_EQ(doc.GetQuestWord(1, 0, 2), 0x6380);
    // The neighbouring quest keeps its word.
    EXPECT_EQ(doc.GetQuestWord(1, 0, 1), ReadLE(PatternedCharacter().header.data(), layout::QuestWord(1, 0, 1)));
}

TEST_F(Sheet, SetAllWaypointsTouchesTheChosenDifficultyOnly) {
    for (const std::uint32_t start : {0u, 0xC0000000u}) {
        SCOPED_TRACE(start);
        Load(PatternedCharacter());
        doc.Change([&](CharacterEdit& set) { set.SetWaypointWord(0, start); });
        for (int a = 1; a < 4; ++a)
            doc.Change([&](CharacterEdit& set) { set.SetActOpenByte(0, a, a == 1 ? 0x00 : 0x20); });
        auto expected = doc.HeaderBlock();
        // The low 30 bits, one per waypoint, are added to the word, so bits 30 and 31 keep
        // whatever they held.
        WriteLE(expected.data(), layout::WaypointWord(0), start | 0x3FFFFFFF);
        for (std::size_t a = 1; a < 4; ++a) expected[layout::ActOpenByte(0, a).offset] |= 0x01;

        sheet.SetAllWaypoints(0);
        EXPECT_EQ(doc.GetWaypointWord(0), start | 0x3FFFFFFF);
        EXPECT_EQ(doc.GetActOpenByte(0, 1), 0x01);
        EXPECT_EQ(doc.GetActOpenByte(0, 2), 0x21);
        EXPECT_EQ(doc.HeaderBlock(), expected);  // quests and the other difficulties unchanged
        EXPECT_TRUE(doc.Modified());
    }
}

TEST_F(Sheet, CompleteAllQuestsWritesTheFirst58BytesOfTheBlock) {
    const auto before = doc.HeaderBlock();
    sheet.CompleteAllQuests(2);
    // Expected contents of one act in the quest block: two single bytes, a 16-bit word, then one
    // word per quest. With six quests this makes 16 bytes, the distance between acts; act IV ends
    // after 48 + 4 + 3 * 2 = 58.
    struct ActImage {
        std::uint8_t open, byte1;
        std::uint16_t word2;
        std::vector<std::uint16_t> quests;
    };
    const ActImage acts[] = {
        {0x2A, 0x01, 0x0001, {0x1001, 0x101D, 0x900D, 0x900D, 0x1055, 0x101D}},
        {0x01, 0x00, 0x0001, {0x101D, 0x1C79, 0x100D, 0x0181, 0x1005, 0x1025}},
        {0x01, 0x00, 0x0001, {0x1001, 0x10FD, 0x13F9, 0x1001, 0x1009, 0x1381}},
        {0x01, 0x00, 0x0001, {0x1001, 0x1C8D, 0x1C0D}},
    };
    const auto block = doc.QuestBlock(2);
    for (int a = 0; a < 4; ++a) {
        SCOPED_TRACE(a);
        const auto& act = acts[a];
        EXPECT_EQ(doc.GetActOpenByte(2, a), act.open);
        EXPECT_EQ(block[16 * static_cast<std::size_t>(a) + 1], act.byte1);
        EXPECT_EQ(ReadLE(block.data(), {16 * static_cast<std::size_t>(a) + 2, 2}), act.word2);
        for (std::size_t q = 0; q < act.quests.size(); ++q)
            EXPECT_EQ(doc.GetQuestWord(2, a, static_cast<int>(q)), act.quests[q]) << "quest " << q;
    }
    // Everything outside bytes 0-57 of the Hell block is as it was.
    auto after = doc.HeaderBlock();
    const std::size_t hell = layout::QuestBlockOffset(2);
    // Copies the 58 old bytes over the new ones, so the comparison covers everything the call must
    // leave alone, the end of the Hell block included.
    std::copy(before.begin() + static_cast<std::ptrdiff_t>(hell),
              before.begin() + static_cast<std::ptrdiff_t>(hell + 58),
              after.begin() + static_cast<std::ptrdiff_t>(hell));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(doc.Modified());
}

TEST_F(Sheet, CowLevelSetsItsFlagsOnTheChosenDifficulty) {
    struct Case {
        std::uint16_t before;  // of all three quest words
        std::uint16_t bosses, cain;
    };
    // The two boss words gain 0x1001 and lose nothing. The third loses 0x0C71 and gains 0x900E:
    // 0x0F70 is cut to 0x0300 and then becomes 0x930E.
    const Case cases[] = {{0x0000, 0x1001, 0x900E}, {0xFFFF, 0xFFFF, 0xF38E}, {0x0F70, 0x1F71, 0x930E}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Load(PatternedCharacter());
        // Act and quest numbers count from 0: the second and third quest of act IV, and the fourth
        // of act I.
        for (const auto& [act, quest] : {std::pair{3, 1}, std::pair{3, 2}, std::pair{0, 3}}) {
            // A lambda of C++20 may name a structured binding; clang 14 cannot yet.
            const int a = act, q = quest;
            doc.Change([&](CharacterEdit& set) { set.SetQuestWord(1, a, q, c.before); });
        }
        // Prepared before the call, with just the three words replaced, so the full comparison
        // later catches a write to any other header byte.
        auto expected = doc.HeaderBlock();
        WriteLE(expected.data(), layout::QuestWord(1, 3, 1), c.bosses);
        WriteLE(expected.data(), layout::QuestWord(1, 3, 2), c.bosses);
        WriteLE(expected.data(), layout::QuestWord(1, 0, 3), c.cain);

        const auto page = sheet.OpenCowLevel(1);
        // The returned page names the act and quest to show afterwards; it is empty for a
        // difficulty out of range, so it is checked before use.
        ASSERT_TRUE(page);
        EXPECT_EQ(page->act, 0);
        EXPECT_STREQ(QuestTables::QuestNames(page->act)[static_cast<std::size_t>(page->quest)], "The Search for Cain");
        EXPECT_EQ(doc.GetQuestWord(1, 3, 1), c.bosses);
        EXPECT_EQ(doc.GetQuestWord(1, 3, 2), c.bosses);
        EXPECT_EQ(doc.GetQuestWord(1, 0, 3), c.cain);
        EXPECT_EQ(doc.HeaderBlock(), expected);  // Normal, Hell and every other Nightmare byte unchanged
        EXPECT_TRUE(doc.Modified());
    }
}

TEST_F(Sheet, ActOperationsOutsideTheirRangesChangeNothing) {
    const auto before = doc.HeaderBlock();
    sheet.SetActOpen(3, 1, true);
    sheet.SetActOpen(0, 4, true);
    // Passes ticked boxes, so that a call which ignored the bad difficulty would have something to
    // write.
    sheet.SetWaypoints(-1, 0, CharacterSheet::WaypointBoxes{true, true});
    sheet.SetQuestFlags(0, 3, 3, CharacterSheet::QuestBoxes{true});  // act IV has three quests
    sheet.SetAllWaypoints(3);
    sheet.CompleteAllQuests(-1);
    EXPECT_EQ(sheet.OpenCowLevel(3), std::nullopt);
    // Queries outside the ranges answer with empty boxes or a count of 0 and raise no error.
    EXPECT_EQ(sheet.QuestFlags(0, 3, 3), CharacterSheet::QuestBoxes{});
    EXPECT_EQ(sheet.PageOfAct(0, 4).waypointCount, 0);
    EXPECT_EQ(doc.HeaderBlock(), before);
    EXPECT_FALSE(doc.Modified());
}

}  // namespace
}  // namespace tallowby
