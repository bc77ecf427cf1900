// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The stats section of the real saves made as the game writes a wounded,
// dead, drained (no mana) or tired (no stamina) character: each value read
// as the game means it, the items unchanged, the file written back byte for
// byte and nothing the game refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/scripteddialogs.h"
#include "base/wholefile.h"
#include "check/gamecheck.h"
#include "savefile/characterdocument.h"
#include "savefile/charactersheet.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Real saves whose stats section begins at the same offset. The tests read them by fixed offsets,
// so a file added here must have the presence word that the first test asserts.
const char* const kSaves[] = {"Amazon.d2s", "Amazona.d2s", "Amazond.d2s", "Barbariana.d2s", "Bow.d2s"};

// A file that cannot be read is recorded as a failure and comes back as empty bytes rather than
// ending the test, so a caller that goes on to read offsets needs the size to be right first.
Bytes RealSave(const std::string& name) {
    const auto bytes = ReadWholeFile(TALLOWBY_SOURCE_DIR "/tests/data/v71/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : Bytes{};
}

// Reads four bytes, lowest first: 66 CF 1F 00 gives 0x001FCF66. Each byte is widened to unsigned
// before its shift, because a byte promoted to int could overflow when shifted by 24. Nothing
// checks the range, so offset + 3 must lie inside the bytes.
std::uint32_t Word(const Bytes& b, std::size_t offset) {
    return std::uint32_t{b[offset]} | std::uint32_t{b[offset + 1]} << 8 | std::uint32_t{b[offset + 2]} << 16 |
           std::uint32_t{b[offset + 3]} << 24;
}
// The inverse of Word: it overwrites four bytes in place, lowest first, and never changes the
// size, so the offsets of other values stay valid.
void PutWord(Bytes& b, std::size_t offset, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Where the real saves hold their values: the presence word 0x001FCF66 at
// 561, then strength, energy, dexterity, vitality at 565-580, current life
// 581, maximum life 585, current mana 589, maximum mana 593, current stamina
// 597, maximum stamina 601, level 605; the skills marker "if" at 609.
constexpr std::size_t kPresence = 561, kLife = 581, kMaxLife = 585, kMana = 589, kMaxMana = 593, kStamina = 597,
                      kMaxStamina = 601, kLevel = 605, kSkillsMarker = 609;

// The order is that of the file, and ValuesOf fills the members by position, so moving one here
// without moving it there would swap values silently.
struct Values {
    std::int64_t strength, energy, dexterity, vitality, life, maxLife, mana, maxMana, stamina, maxStamina, level;
};

// The values of an untouched real save, read by their literal offsets.
Values ValuesOf(const Bytes& b) {
    // The cast through a signed 32-bit type keeps the sign when the value is widened: 0xFFFFFFFF
    // becomes -1, not 4294967295.
    auto i32 = [&](std::size_t o) { return static_cast<std::int64_t>(static_cast<std::int32_t>(Word(b, o))); };
    // The lowest byte is a fraction of a point and is dropped: 0x00003240 gives 0x32, which is 50
    // points.
    auto points24 = [&](std::size_t o) { return static_cast<std::int64_t>(Word(b, o) >> 8); };
    // Stamina takes only the two bytes above the fraction, as a signed number, and ignores the top
    // byte: 0x00005400 gives 84, and 0x00FFFF00 would give -1.
    auto points16 = [&](std::size_t o) {
        return static_cast<std::int64_t>(static_cast<std::int16_t>((Word(b, o) >> 8) & 0xFFFF));
    };
    return {i32(565),           i32(569),        i32(573),           i32(577),           points24(kLife),
            points24(kMaxLife), points24(kMana), points24(kMaxMana), points16(kStamina), points16(kMaxStamina),
            i32(kLevel)};
}

// Each value is a bit of its own, so changes combine with | into one unsigned. Wounded and Dead
// are not meant to go together: Dead removes the very life that Wounded writes.
enum Change : unsigned { Wounded = 1, Dead = 2, Drained = 4, Tired = 8 };

// The real save as the game writes it after the changes: wounded, current
// life 20; dead, a hardcore character that died (status bits 2 and 3) whose
// current life is left out (bit 14 and its four bytes); drained and tired,
// current mana (bit 16) and current stamina (bit 18) left out.
Bytes Made(Bytes b, unsigned changes) {
    // The presence word is gathered in a local copy and written once at the end. It lies before
    // every value that can be erased, so its own offset never moves.
    std::uint32_t presence = Word(b, kPresence);
    // Only the whole points are replaced. 20 << 8 is 0x1400, and the low byte keeps the fraction
    // the save already had.
    if (changes & Wounded) PutWord(b, kLife, (20u << 8) | (Word(b, kLife) & 0xFF));
    // Clears the bit and erases the four bytes together, since the word tells which values follow
    // it. One without the other would make every later value be read from the wrong place.
    auto leaveOut = [&](unsigned bit, std::size_t offset) {
        presence &= ~(1u << bit);
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(offset), b.begin() + static_cast<std::ptrdiff_t>(offset) + 4);
    };
    // From the back, so that the offsets before stay where they are.
    if (changes & Tired) leaveOut(18, kStamina);
    // Were life erased first, mana would have slid from 589 to 585, and this call would cut out
    // the maximum mana instead.
    if (changes & Drained) leaveOut(16, kMana);
    if (changes & Dead) {
        leaveOut(14, kLife);
        // Sets both bits and leaves the other status bits as they were. Byte 24 lies before the
        // erased values, so it has not moved.
        b[24] |= 0x0C;
    }
    PutWord(b, kPresence, presence);
    return b;
}

// Each save is changed by Made in eleven ways, then loaded, compared with values read directly
// from the untouched bytes, and written back. The expected values come from ValuesOf and not from
// the document, so an error in the document's reading cannot hide itself.
TEST(RealSaveStats, EveryValueReadsAsTheGameMeansItWhateverIsLeftOut) {
    const unsigned combinations[] = {0,
                                     Wounded,
                                     Dead,
                                     Drained,
                                     Tired,
                                     Wounded | Drained,
                                     Dead | Drained,
                                     Dead | Tired,
                                     Drained | Tired,
                                     Wounded | Drained | Tired,
                                     Dead | Drained | Tired};
    for (const char* name : kSaves) {
        const Bytes original = RealSave(name);
        // Stops the test before any literal offset is read from an empty or short file.
        ASSERT_GT(original.size(), kSkillsMarker + 2);
        // The literal offsets hold only for this set of present values; with another set, they
        // would point at other values. The mask leaves out the top byte, which is byte 564.
        ASSERT_EQ(Word(original, kPresence) & 0x00FFFFFFu, 0x001FCF66u) << name;  // byte 564 is carried
        // The marker standing right after the level confirms that the eleven values fill 565 to
        // 608 exactly.
        ASSERT_EQ(original[kSkillsMarker], 'i');
        const Values v = ValuesOf(original);
        CharacterDocument reference("ref", false);
        reference.LoadFromBytes(original);

        for (const unsigned changes : combinations) {
            SCOPED_TRACE(testing::Message() << name << ", changes " << changes);
            const Bytes bytes = Made(original, changes);
            CharacterDocument doc("x.d2s", false);
            const LoadNotes notes = doc.LoadFromBytes(bytes);

            // Dead is tested before Wounded because a value left out reads as 0 whatever was
            // written there before.
            const std::int64_t life = changes & Dead ? 0 : changes & Wounded ? 20 : v.life;
            const std::int64_t got[] = {doc.GetStrength(), doc.GetEnergy(),     doc.GetDexterity(), doc.GetVitality(),
                                        doc.GetLife(),     doc.GetMaxLife(),    doc.GetMana(),      doc.GetMaxMana(),
                                        doc.GetStamina(),  doc.GetMaxStamina(), doc.GetLevel()};
            const std::int64_t expected[] = {v.strength,
                                             v.energy,
                                             v.dexterity,
                                             v.vitality,
                                             life,
                                             v.maxLife,
                                             changes & Drained ? 0 : v.mana,
                                             v.maxMana,
                                             changes & Tired ? 0 : v.stamina,
                                             v.maxStamina,
                                             v.level};
            for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(got[i], expected[i]) << "value " << i;
            // The getters give 0 for a value left out, so Has is what tells a missing value from a
            // stored 0.
            EXPECT_EQ(doc.Has(layout::Stat::Life), (changes & Dead) == 0);
            EXPECT_EQ(doc.Has(layout::Stat::Mana), (changes & Drained) == 0);
            EXPECT_EQ(doc.Has(layout::Stat::Stamina), (changes & Tired) == 0);
            // Index 2 is a hardcore character that died. The other changes leave the status byte
            // alone, so the index must be that of the untouched save.
            EXPECT_EQ(CharacterSheet::HardcoreIndex(doc),
                      changes & Dead ? 2 : CharacterSheet::HardcoreIndex(reference));

            // The items are those of the untouched save, record for record.
            ASSERT_EQ(doc.Items().size(), reference.Items().size());
            // With values left out, what follows the stats lies up to 12 bytes earlier in the
            // file. Equal records show that the loader followed the shift.
            for (std::size_t i = 0; i < doc.Items().size(); ++i) {
                EXPECT_TRUE(std::ranges::equal(doc.Items()[i]->Raw().Bytes(), reference.Items()[i]->Raw().Bytes()))
                    << "item " << i;
                EXPECT_EQ(doc.Items()[i]->GetGems().size(), reference.Items()[i]->GetGems().size());
            }
            // A missing value must stay missing: writing it back as a stored 0 would add four
            // bytes and set its bit.
            EXPECT_EQ(doc.SaveToBytes(), bytes) << "written back byte for byte";
            EXPECT_FALSE(CharacterDocument::CompareWriteBack(bytes, doc.SaveToBytes(), notes));
            EXPECT_FALSE(doc.VitalsLookModified());
            const auto findings = GameCheck::Run(doc);
            EXPECT_TRUE(
                std::ranges::none_of(findings, [](const Finding& f) { return f.kind == FindingKind::DamagedFile; }));
            // The counts are compared with the untouched save's, not with zero, because a real
            // save may have findings of its own that these changes did not cause.
            EXPECT_EQ(findings.size(), GameCheck::Run(reference).size()) << "nothing the untouched save has not";
        }
    }
}

// Starts from a save without current life, sets the status to alive and types a life of 30. The
// value, its presence bit and its four bytes must all return, and nothing after them may differ
// from the original.
TEST(RealSaveStats, ADeadHardcoreCharacterIsBroughtBackByTypingALife) {
    for (const char* name : kSaves) {
        SCOPED_TRACE(name);
        const Bytes original = RealSave(name);
        const Bytes dead = Made(original, Dead);
        CharacterDocument doc("x.d2s", false);
        doc.LoadFromBytes(dead);
        ScriptedDialogs dialogs;
        CharacterSheet sheet(doc, dialogs);
        sheet.SetHardcore(1);  // hardcore, alive
        CharacterSheet::PanelTexts texts{};
        std::vector<std::string> shown;
        // SetPanelValues takes the texts of all the boxes at once, so each is filled with the
        // value it already shows. Only the box replaced below is then an edit.
        for (std::size_t i = 0; i < CharacterSheet::kPanelBoxCount; ++i)
            shown.push_back(std::to_string(sheet.PanelValue(static_cast<CharacterSheet::PanelBox>(i))));
        shown[static_cast<std::size_t>(CharacterSheet::PanelBox::Life)] = "30";
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = shown[i];
        ASSERT_TRUE(sheet.SetPanelValues(texts).Complete());

        const Bytes saved = doc.SaveToBytes();
        ASSERT_EQ(saved.size(), dead.size() + 4) << "the current life is back in the file";
        // The mask picks the two status bits: 0x04 is bit 2 set and bit 3 cleared.
        EXPECT_EQ(saved[24] & 0x0C, 0x04) << "hardcore, not dead";
        EXPECT_EQ(Word(saved, kPresence), Word(original, kPresence));
        // The low byte is 0: the dead save held no life, so there was no fraction to carry over.
        EXPECT_EQ(Word(saved, kLife), 30u << 8);
        EXPECT_EQ(Word(saved, kMaxLife), Word(original, kMaxLife));
        // Every byte after the current life is the untouched save's.
        EXPECT_TRUE(std::equal(saved.begin() + kMaxLife, saved.end(), original.begin() + kMaxLife, original.end()));
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// Each case types one value into an otherwise unchanged panel and checks the presence word, the
// size of the file and the stored word.
TEST(RealSaveStats, AnEditedValueKeepsOrLosesItsBitByItsRule) {
    const Bytes original = RealSave("Amazon.d2s");
    struct Case {
        const char* name;
        CharacterSheet::PanelBox box;
        const char* typed;
        // A cleared bit goes with a file four bytes shorter; 0 here means that the presence word
        // and the size stay the same.
        std::uint32_t cleared;  // the bit the edit clears
        std::size_t size;       // of the saved file
        // 0 means that the value has left the file, so there is no word to compare.
        std::size_t offset;     // where the typed value lies
        std::uint32_t word;
    };
    const std::size_t n = original.size();
    const Case cases[] = {
        // Current values leave the file at 0.
        {"current life 0", CharacterSheet::PanelBox::Life, "0", 1u << 14, n - 4, 0, 0},
        {"current mana 0", CharacterSheet::PanelBox::Mana, "0", 1u << 16, n - 4, 0, 0},
        {"current stamina 0", CharacterSheet::PanelBox::Stamina, "0", 1u << 18, n - 4, 0, 0},
        // The maxima and the attributes keep their bits at 0.
        {"maximum life 0", CharacterSheet::PanelBox::MaxLife, "0", 0, n, kMaxLife, 0},
        {"strength 0", CharacterSheet::PanelBox::Strength, "0", 0, n, 565, 0},
        // A typed maximum raises the maximum, not the current value.
        {"maximum life 500", CharacterSheet::PanelBox::MaxLife, "500", 0, n, kMaxLife, 500u << 8},
        {"maximum mana 300", CharacterSheet::PanelBox::MaxMana, "300", 0, n, kMaxMana, 300u << 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterDocument doc("x.d2s", false);
        doc.LoadFromBytes(original);
        ScriptedDialogs dialogs;
        CharacterSheet sheet(doc, dialogs);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < CharacterSheet::kPanelBoxCount; ++i)
            shown.push_back(std::to_string(sheet.PanelValue(static_cast<CharacterSheet::PanelBox>(i))));
        shown[static_cast<std::size_t>(c.box)] = c.typed;
        CharacterSheet::PanelTexts texts{};
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = shown[i];
        ASSERT_TRUE(sheet.SetPanelValues(texts).Complete());
        const Bytes saved = doc.SaveToBytes();
        EXPECT_EQ(Word(saved, kPresence), Word(original, kPresence) & ~c.cleared);
        ASSERT_EQ(saved.size(), c.size);
        // When a value is gone, the ones after it have moved by four bytes and the fixed offsets
        // no longer fit. The presence word and the size checked above cover those cases.
        if (c.offset != 0) {
            // Strength, at 565, is a plain number without a fraction. A maximum keeps the low byte
            // it had: typing 500 over a word ending in 0x40 stores 0x1F440.
            const std::uint32_t fraction = c.offset == 565 ? 0 : Word(original, c.offset) & 0xFF;
            EXPECT_EQ(Word(saved, c.offset), c.word | fraction) << "a fraction byte is carried";
            // This holds for the maximum life of 0 too: the current life is not cut down to the
            // new maximum when the value is typed.
            EXPECT_EQ(Word(saved, kLife), Word(original, kLife)) << "current life untouched";
        }
        // Loaded again, every item is there.
        CharacterDocument again("y.d2s", false);
        again.LoadFromBytes(saved);
        EXPECT_EQ(again.Items().size(), doc.Items().size());
        EXPECT_EQ(again.SaveToBytes(), saved);
    }
}

// Builds small saves instead of changing real ones, so that each case differs from a character
// with full values only in what it sets, and the complete list of findings can be compared.
TEST(StatNotes, CurrentAboveMaximumAndAliveWithoutLifeAreNotes) {
    namespace bit = test::statbit;
    struct Case {
        const char* name;
        std::function<void(test::SaveBuilder&)> make;
        std::vector<std::string> notes;  // kind: line
    };
    // The common start: every current value equals its maximum, which must give no note. Cases
    // call this first and then override single values, so a later Points or Absent for the same
    // bit has to win.
    auto full = [](test::SaveBuilder& b) {
        b.Points(bit::Life, 50).Points(bit::MaxLife, 50).Points(bit::Mana, 10).Points(bit::MaxMana, 10);
        b.Points(bit::Stamina, 80).Points(bit::MaxStamina, 80);
    };
    const Case cases[] = {
        {"full", full, {}},
        {"wounded, drained and tired",
         [&](test::SaveBuilder& b) {
             full(b);
             // Missing mana and stamina are ordinary, and a life of 1 is enough, so no note is
             // expected. Only a missing life can raise one.
             b.Points(bit::Life, 1).Absent(bit::Mana).Absent(bit::Stamina);
         },
         {}},
        {"life above its maximum",
         [&](test::SaveBuilder& b) {
             full(b);
             // The note still gives the life as 80 with 0x40 passed as the third argument.
             b.Points(bit::Life, 80, 0x40);
         },
         {"above-maximum: Life 80 is above MaxLife 50 (the game cuts it to the maximum on loading), character sheet"}},
        {"mana and stamina above theirs",
         [&](test::SaveBuilder& b) {
             full(b);
             // Each is one point above its maximum, the smallest whole excess. The two notes are
             // expected with mana first.
             b.Points(bit::Mana, 11).Points(bit::Stamina, 81);
         },
         {"above-maximum: Mana 11 is above MaxMana 10 (the game cuts it to the maximum on loading), character sheet",
          "above-maximum: Stamina 81 is above MaxStamina 80 (the game cuts it to the maximum on loading), character "
          "sheet"}},
        {"a dead hardcore character",
         [&](test::SaveBuilder& b) {
             full(b);
             // Hardcore and died together explain the missing life, so there is no note. The next
             // two cases set only one of the bits each, and the character counts as alive.
             b.header[24] = 0x0C;
             b.Absent(bit::Life);
         },
         {}},
        {"a living hardcore character without life",
         [&](test::SaveBuilder& b) {
             full(b);
             b.header[24] = 0x04;
             b.Absent(bit::Life);
         },
         {"no-current-life: the character is alive but has no current life (the game starts it with 1 life), "
          "character sheet"}},
        {"a softcore character without life",
         [&](test::SaveBuilder& b) {
             full(b);
             b.header[24] = 0x08;  // died, but not hardcore: the game ignores the bit
             b.Absent(bit::Life);
         },
         {"no-current-life: the character is alive but has no current life (the game starts it with 1 life), "
          "character sheet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SaveBuilder b;
        b.Level(1);
        c.make(b);
        CharacterDocument doc("x.d2s", false);
        doc.LoadFromBytes(b.Build());
        std::vector<std::string> notes;
        for (const Finding& f : GameCheck::Run(doc)) {
            // The findings are not filtered here, so the built save must be free of anything
            // graver than a note.
            EXPECT_EQ(f.severity(), Severity::Note) << f.Line();
            notes.push_back(std::string(GameCheck::KindName(f.kind)) + ": " + f.Line());
        }
        // The whole lists are compared, so an extra note, a missing one or a changed order fails
        // the case.
        EXPECT_EQ(notes, c.notes);
    }
}

}  // namespace
}  // namespace tallowby
