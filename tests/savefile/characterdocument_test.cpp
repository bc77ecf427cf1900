// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "savefile/characterdocument.h"

#include <gtest/gtest.h>

#include "base/safefilewriter.h"
#include "base/scripteddialogs.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;
namespace presence = test::statbit;

// A character with every optional value, gemmed items, an ear, a corpse and a trailer.
SaveBuilder FullCharacter() {
    // Present stores the raw word, so the vitals below are given in their fixed-point form. The
    // order of the calls does not set the order in the file: experience is given here before the
    // vitals, yet Build places it after them, at offset 617.
    SaveBuilder b;
    b.Present(presence::StatPoints, 7)
        .Present(presence::SkillPoints, 3)
        .Present(presence::Experience, 123456)
        .Present(presence::Gold, 4321)
        .Present(presence::StashGold, 98765);
    // The bytes step by 7 and wrap at 256: index 38 holds 266 - 256 = 10, index 39 holds 17.
    // Neighbours differ, so a carried block that comes back shifted by a byte or blanked fails the
    // byte comparison.
    for (std::size_t i = 0; i < b.header.size(); ++i)
        if (i >= 38 && i < 561) b.header[i] = static_cast<std::uint8_t>(i * 7);  // carried and quest bytes
    // A vitals word counts 256ths of a point, with the fraction in its low byte: 0x3701 is 0x37 =
    // 55 points and 1/256, 0x3202 is 50 points and 2/256. Current life is above maximum life, so a
    // reader that swaps the two is noticed.
    b.Present(presence::Life, 0x3701).Present(presence::MaxLife, 0x3202);
    b.Present(presence::Mana, 0x0A00).Present(presence::MaxMana, 0x0900);
    // Stamina keeps its points in the middle 16 bits only: 0x04005C03 is top byte 4, 0x005C = 92
    // points and fraction 3. The nonzero top bytes let the setter test see whether they survive a
    // write.
    b.Present(presence::Stamina, 0x04005C03).Present(presence::MaxStamina, 0x06005A05).Level(12);
    for (std::size_t i = 0; i < b.skills.size(); ++i) b.skills[i] = static_cast<std::uint8_t>(i);
    // Gem records stand directly behind their host. The host's second argument, 2, is the gem
    // count it announces, and it has to match the gems that follow for the file to count as
    // intact.
    b.groups.push_back({MakeRecord(0x19, 2, 0xA5), MakeGemRecordOf(0x150), MakeGemRecordOf(0x164)});
    ItemRecord ear = MakeEarRecord("Zed");
    ear[6] |= 0x60;  // an ear's gem count bits announce nothing
    b.groups.push_back({ear});
    b.groups.push_back({MakeRecord(0x113)});
    b.corpse = true;
    b.corpseGroups.push_back({MakeRecord(0x008, 1), MakeGemRecordOf(0x155)});
    b.trailer = {1, 2, 3, 4, 5};
    return b;
}

// Builds each save, loads it into a fresh document and writes it back. The cases vary what follows
// the items, since the reader has to tell a corpse section from a plain trailer by the bytes left
// there.
TEST(SaveLayout, IntactFilesRoundTripByteForByte) {
    struct Case {
        const char* name;
        SaveBuilder save;
    };
    SaveBuilder bare;
    SaveBuilder shortTrailer;
    shortTrailer.trailer = {0x4A, 0x4D, 0, 0, 0, 0, 0, 0};
    SaveBuilder emptyCorpse = FullCharacter();
    // The corpse flag stays true, so the section is still written, with a count of zero. That must
    // come back as a section without items, not as a character without the section.
    emptyCorpse.corpseGroups.clear();
    SaveBuilder longTrailer = FullCharacter();
    longTrailer.trailer.assign(300, 0xEE);
    SaveBuilder gemsPastCount;  // a record with three gems takes them even when the count is reached
    gemsPastCount.groups.push_back(
        {MakeRecord(0x19, 3), MakeGemRecordOf(0x150), MakeGemRecordOf(0x151), MakeGemRecordOf(0x152)});
    const Case cases[] = {{"full", FullCharacter()},
                          {"bare", bare},
                          {"15 bytes after the items",
                           [] {
                               SaveBuilder s;
                               s.trailer.assign(15, 9);
                               return s;
                           }()},
                          {"short trailer", shortTrailer},
                          {"empty corpse section", emptyCorpse},
                          {"long trailer", longTrailer},
                          {"gems past the count", gemsPastCount}};
    for (const auto& c : cases) {
        const auto bytes = c.save.Build();
        CharacterDocument doc("x.d2s", false);
        const LoadNotes notes = doc.LoadFromBytes(bytes);
        EXPECT_FALSE(notes.notEarlySignature) << c.name;
        // Equal bytes alone are not enough: CompareWriteBack also looks at the load notes, and its
        // empty result means that there is nothing to report about either.
        EXPECT_EQ(doc.SaveToBytes(), bytes) << c.name;
        EXPECT_FALSE(CharacterDocument::CompareWriteBack(bytes, doc.SaveToBytes(), notes)) << c.name;
    }
}

// An optional value that is absent takes no bytes at all, so the place of everything behind it
// depends on which presence bits are set. Reading at fixed offsets would work for one of these two
// saves and fail for the other.
TEST(SaveLayout, OptionalValuesMoveTheSectionsAfterThem) {
    SaveBuilder none;
    // Points takes whole points where Present takes the raw word, so 77 here reads back as 77
    // without shifting past the fraction byte.
    none.Points(presence::MaxLife, 77);
    CharacterDocument a("a", false);
    a.LoadFromBytes(none.Build());
    EXPECT_EQ(a.GetMaxLife(), 77u);
    // An absent value reads as zero, so the getter alone cannot tell absent from a stored zero;
    // HasExperience can.
    EXPECT_EQ(a.GetExperience(), 0u);
    EXPECT_FALSE(a.HasExperience());

    const auto bytes = FullCharacter().Build();
    // The two points values take four bytes each, which moves the vitals from 581 to 589. Life is
    // stored low byte first as 01 37, so its 55 points are at offset 590.
    EXPECT_EQ(bytes[589 + 1], 55);  // vitals follow the two points values
    // Six vitals and the level, four bytes each, lie between: 589 + 7 * 4 = 617.
    EXPECT_EQ(ReadLE(bytes.data(), {617, 4}), 123456u);
    CharacterDocument b("b", false);
    b.LoadFromBytes(bytes);
    EXPECT_EQ(b.GetStatPoints(), 7);
    EXPECT_EQ(b.GetSkillPoints(), 3);
    EXPECT_EQ(b.GetExperience(), 123456u);
    EXPECT_EQ(b.GetGold(), 4321u);
    EXPECT_EQ(b.GetStashGold(), 98765u);
    // Current before maximum, as the game writes them.
    EXPECT_EQ(b.GetLife(), 55u);
    EXPECT_EQ(b.GetMaxLife(), 50u);
    EXPECT_EQ(b.GetMana(), 10u);
    EXPECT_EQ(b.GetMaxMana(), 9u);
    EXPECT_EQ(b.GetStamina(), 92);
    EXPECT_EQ(b.GetMaxStamina(), 90);
    EXPECT_EQ(b.GetLevel(), 12u);
    EXPECT_EQ(b.GetSkillLevel(29), 29);
}

TEST(SaveLayout, GroupsAttachGemsAndEarsTakeNone) {
    CharacterDocument doc("x", false);
    doc.LoadFromBytes(FullCharacter().Build());
    // The list holds five records but three items: a host with two gems, the ear, and a plain
    // item. Gems belong to their host and are not counted, neither here nor in ItemCount.
    ASSERT_EQ(doc.Items().size(), 3u);
    EXPECT_EQ(doc.Items()[0]->GetGems().size(), 2u);
    EXPECT_TRUE(doc.Items()[1]->IsEar());
    EXPECT_TRUE(doc.Items()[1]->GetGems().empty());
    // Had the ear's gem count bits been heeded, the reader would have looked for the ear's gems in
    // this record. It has to stay an item of its own.
    EXPECT_EQ(doc.Items()[2]->GetItemType(), 0x113u);
    ASSERT_EQ(doc.CorpseItems().size(), 1u);
    EXPECT_EQ(doc.CorpseItems()[0]->GetGems().size(), 1u);
    EXPECT_EQ(doc.Trailer(), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(doc.ItemCount(), 3);
    EXPECT_EQ(doc.CorpseItemCount(), 1);
}

// The gem count an item reads with is the number of gems it got: all it
// names, or those the file still held when it ran out, in a fresh document and
// in one that reuses the objects of an earlier load.
TEST(SaveLayout, GemCountIsTheGemsRead) {
    test::SaveBuilder whole;
    whole.groups = {{MakeRecord(0x19, 2), MakeGemRecordOf(0x13C), MakeGemRecordOf(0x141)}, {MakeRecord(0x20, 0)}};
    test::SaveBuilder cut;
    // The second item announces three gems and the file ends after one, so it must read with a
    // count of 1, not 3.
    cut.groups = {{MakeRecord(0x20, 0)}, {MakeRecord(0x19, 3), MakeGemRecordOf(0x13C)}};
    CharacterDocument reused("r", false);
    const struct {
        Bytes bytes;
        std::size_t host;
        unsigned gems;
    } cases[] = {{whole.Build(), 0, 2}, {cut.Build(), 1, 1}};
    // The order of the cases matters to the reused document: it first holds a host with two gems
    // at index 0, then loads the cut save, where the host is at index 1. Gems or counts left over
    // from the first load would show in the second.
    for (const auto& [bytes, index, gems] : cases) {
        CharacterDocument fresh("f", false);
        for (CharacterDocument* doc : {&fresh, &reused}) {
            doc->LoadFromBytes(bytes);
            ASSERT_EQ(doc->Items().size(), 2u);
            const auto& host = doc->Items()[index];
            // An ASSERT, since GetGems()[0] below needs at least one gem to be there.
            ASSERT_EQ(host->GetGems().size(), gems);
            EXPECT_EQ(host->GetGemCount(), gems);
            EXPECT_EQ(host->GetGems()[0]->GetGemCount(), 0u);
        }
    }
}

TEST(SaveLayout, CorpseSectionAndTrailer) {
    // Items added to a character without a corpse section get the default block,
    // the marker copied from it, the count and the groups, before the old trailer.
    SaveBuilder plain;
    plain.trailer = {7, 7, 7};
    CharacterDocument doc("x", false);
    doc.LoadFromBytes(plain.Build());
    // Three bytes are too few for a corpse section, so they are kept as trailer. CorpseBlock still
    // answers with the default block, which is what a later save writes if corpse items are added.
    EXPECT_FALSE(doc.HadCorpseSection());
    EXPECT_EQ(doc.CorpseBlock(), layout::kDefaultCorpseBlock);
    doc.Change(
        [&](CharacterEdit& set) { set.CorpseItems().push_back(std::make_unique<DiabloItem>(MakeRecord(0x113))); });
    const Bytes saved = doc.SaveToBytes();
    // The expected file comes from the builder rather than from the document, so the place of the
    // new section before the 7, 7, 7 is checked independently of SaveToBytes.
    SaveBuilder expected = plain;
    expected.corpse = true;
    expected.corpseGroups.push_back({MakeRecord(0x113)});
    EXPECT_EQ(saved, expected.Build());

    // A corpse marker that differs from the block is written as a copy of the block.
    SaveBuilder odd = FullCharacter();
    odd.corpseMarker = {'X', 'Y'};
    const auto bytes = odd.Build();
    CharacterDocument d2("x", false);
    const LoadNotes notes = d2.LoadFromBytes(bytes);
    // The document writes the marker from the block and cannot give the odd one back. The note
    // taken at load is what lets CompareWriteBack name the reason instead of only finding unequal
    // bytes.
    EXPECT_TRUE(notes.corpseMarkerDiffers);
    const auto diff = CharacterDocument::CompareWriteBack(bytes, d2.SaveToBytes(), notes);
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->reason.English(), "the corpse marker differs from the corpse block");
}

// A damaged file is not refused: what can be read is kept, and the write-back comparison names
// what was wrong. Each case gives the number of items that must survive and the one reason to
// report.
TEST(SaveLayout, DamagedFilesAreReadAsFarAsTheyGoAndReported) {
    const auto full = FullCharacter().Build();
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t items;
        const char* reason;
    };
    SaveBuilder fewer = FullCharacter();
    // Nine items are announced and three are held. Corpse section and trailer are removed so that
    // the file ends right after the third group; otherwise their bytes would stand where a fourth
    // record is expected.
    fewer.itemCountOverride = 9;
    fewer.corpse = false;
    fewer.trailer.clear();
    SaveBuilder missingGem;
    missingGem.groups.push_back({MakeRecord(0x19, 2), MakeGemRecordOf(0x150)});
    SaveBuilder gemWithCount;
    ItemRecord gem = MakeGemRecordOf(0x150);
    // The host's count is right and only the gem itself announces a gem. The gem is still
    // attached, so one item is read, but its own count is reported.
    SetBits(gem, field::GemCount, 1);
    gemWithCount.groups.push_back({MakeRecord(0x19, 1), gem});
    // In the first case 581 + 20 + 28 + 36 = 665 is where the items start: 20 bytes are the five
    // optional values, 28 the vitals and level. A whole record of 27 bytes follows, then 10 bytes
    // of the next, so one item remains. The cut at 600 lies past 581 but before 665, hence no
    // items and a different reason.
    const Case cases[] = {
        {"cut inside a record", Bytes(full.begin(), full.begin() + 581 + 20 + 28 + 36 + 27 + 10), 1,
         "an item record is cut short at the end of the file"},
        {"cut inside the header", Bytes(full.begin(), full.begin() + 300), 0, "the file is shorter than its header"},
        {"cut before the items", Bytes(full.begin(), full.begin() + 600), 0, "the file ends before its item list"},
        {"fewer groups than counted", fewer.Build(), 3, "the file holds fewer items than its count announces"},
        {"gem missing", missingGem.Build(), 1, "an item announces more gems than the file holds"},
        {"gem with a gem count", gemWithCount.Build(), 1, "a gem record carries a gem count of its own"},
        {"empty", Bytes{}, 0, "the file is shorter than its header"},
    };
    for (const auto& c : cases) {
        CharacterDocument doc("x", false);
        const LoadNotes notes = doc.LoadFromBytes(c.bytes);
        EXPECT_EQ(doc.Items().size(), c.items) << c.name;
        // The notes must be those of this load. They carry what the read found, such as a count
        // that was too high, which the saved bytes alone no longer show.
        const auto diff = CharacterDocument::CompareWriteBack(c.bytes, doc.SaveToBytes(), notes);
        ASSERT_TRUE(diff) << c.name;
        EXPECT_EQ(diff->reason.English(), c.reason) << c.name;
        // What was read can be written and read again to the same bytes.
        const Bytes once = doc.SaveToBytes();
        // The first save may differ from the damaged input, but it must be stable: loading it and
        // saving again changes nothing more.
        CharacterDocument again("y", false);
        again.LoadFromBytes(once);
        EXPECT_EQ(again.SaveToBytes(), once) << c.name;
    }
}

TEST(SaveLayout, HostileCountsCostOnlyWhatTheFileHolds) {
    SaveBuilder b;
    // 65535 is the largest count that 16 bits can announce, with a single record behind it.
    // Reading has to end with the bytes of the file, so the result is one item and not a list
    // sized by the count.
    b.itemCountOverride = 65535;
    b.groups.push_back({MakeRecord(0x19)});
    CharacterDocument doc("x", false);
    doc.LoadFromBytes(b.Build());
    EXPECT_EQ(doc.Items().size(), 1u);

    SaveBuilder c;
    c.corpse = true;
    c.corpseCountOverride = 65535;
    c.corpseGroups.push_back({MakeRecord(0x19)});
    CharacterDocument d2("x", false);
    d2.LoadFromBytes(c.Build());
    EXPECT_EQ(d2.CorpseItems().size(), 1u);

    Bytes ones(5000, 0xFF);  // every bit set: every value present, every record an ear
    CharacterDocument d3("x", false);
    const LoadNotes notes = d3.LoadFromBytes(ones);
    EXPECT_TRUE(notes.notEarlySignature);
    CharacterDocument d4("y", false);
    // The bytes of 0xFF need not come back as they were. What d3 made of them must, so its output
    // is loaded into a second document and compared with itself.
    d4.LoadFromBytes(d3.SaveToBytes());
    EXPECT_EQ(d4.SaveToBytes(), d3.SaveToBytes());
}

TEST(CharacterValues, SettersStoreInTheirWidthAndKeepNeighbours) {
    const auto bytes = FullCharacter().Build();
    CharacterDocument doc("x", false);
    doc.LoadFromBytes(bytes);
    // 16777216 is 2^24, one more than the 24 bits of whole points can hold, so it wraps to 0.
    // Setters cut a value to its width and do not clamp it.
    doc.Change([&](CharacterEdit& set) { set.SetLife(16777216); });
    EXPECT_EQ(doc.GetLife(), 0u);
    doc.Change([&](CharacterEdit& set) { set.SetMaxMana(0xFFFFFFFF); });
    EXPECT_EQ(doc.GetMaxMana(), 16777215u);
    EXPECT_EQ(doc.StatWord(layout::Stat::MaxMana), 0xFFFFFF00u) << "the fraction byte is kept";
    // 16 bits hold the points of stamina: 70000 - 65536 = 4464.
    doc.Change([&](CharacterEdit& set) { set.SetStamina(70000); });
    EXPECT_EQ(doc.GetStamina(), 4464);
    doc.Change([&](CharacterEdit& set) { set.SetMaxStamina(40000); });
    // The same 16 bits read back signed: 40000 - 65536 = -25536. The stored word below still has
    // the bits of 40000.
    EXPECT_EQ(doc.GetMaxStamina(), -25536);
    EXPECT_EQ(doc.StatWord(layout::Stat::Stamina), 0x04000000u | 4464u << 8 | 3u) << "fraction and top byte kept";
    EXPECT_EQ(doc.StatWord(layout::Stat::MaxStamina), 0x06000000u | 40000u << 8 | 5u);
    doc.Change([&](CharacterEdit& set) { set.SetSelectLevel(static_cast<std::uint32_t>(-1)); });
    EXPECT_EQ(doc.GetSelectLevel(), 65535);

    // The name field starts at offset 8 and is 16 bytes long, the last kept for the terminator, so
    // 17 letters are cut to 15.
    doc.Change([&](CharacterEdit& set) { set.SetCharName("ABCDEFGHIJKLMNOPQ"); });
    EXPECT_EQ(doc.GetCharName(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(doc.HeaderBlock()[8 + 15], 0);
    // Only 'A', 'l' and a terminator are written, at offsets 8 to 10. Offset 11 keeps the 'D' of
    // the longer name before it.
    doc.Change([&](CharacterEdit& set) { set.SetCharName("Al"); });
    EXPECT_EQ(doc.GetCharName(), "Al");
    EXPECT_EQ(doc.HeaderBlock()[8 + 3], 'D') << "bytes after the terminator are carried";

    // With every bit set first, the two SetHas calls must clear exactly one bit each, 22 and 12,
    // which leaves 0xFFBFEFFF.
    doc.Change([&](CharacterEdit& set) { set.SetStatPresence(0xFFFFFFFF); });
    doc.Change([&](CharacterEdit& set) { set.SetHas(layout::Stat::Gold, false); });
    doc.Change([&](CharacterEdit& set) { set.SetHas(layout::Stat::StatPoints, false); });
    EXPECT_EQ(doc.GetStatPresence(), 0xFFFFFFFFu & ~(1u << 22) & ~(1u << 12));

    doc.Change([&](CharacterEdit& set) { set.SetWaypointWord(1, 0x12345678); });
    EXPECT_EQ(ReadLE(doc.HeaderBlock().data(), {462, 4}), 0x12345678u);
    // The quest bytes start at 138, with 96 per difficulty and 16 per act: difficulty 2 adds 192,
    // act 3 adds 48, and 4 + 4 reach the word inside the act, at offset 386.
    doc.Change([&](CharacterEdit& set) { set.SetQuestWord(2, 3, 2, 0x900E); });
    EXPECT_EQ(ReadLE(doc.HeaderBlock().data(), {138 + 192 + 48 + 4 + 4, 2}), 0x900Eu);
    // The act's byte is the first of its 16: difficulty 1 adds 96 and act 2 adds 32, which gives
    // offset 266.
    doc.Change([&](CharacterEdit& set) { set.SetActOpenByte(1, 2, 1); });
    EXPECT_EQ(doc.HeaderBlock()[138 + 96 + 32], 1);
}

// Loading and saving through files and the dialogs.
class DocumentFiles : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    // The faults are installed by pointer, and the cases they point to are local to a test.
    // TearDown also runs after a failed ASSERT has left the test early, so no later test writes
    // with a stale pointer.
    void TearDown() override { SetWriteFaultsForTesting(nullptr); }
};

// Every listener hears each change once, when the outermost change has run,
// with what it touched; a restore and a load are contents put in anew.
TEST(DocumentChanges, EveryListenerHearsWhatEachChangeTouched) {
    CharacterDocument doc("tester.d2s", false);
    std::vector<std::string> first, second;
    // Each flag adds its own word with a leading space except the first, so a change to items
    // alone reads " items" and one that touched nothing reads as an empty string.
    const auto describe = [](const DocumentChange& c) {
        return std::string(c.values ? "values" : "") + (c.items ? " items" : "") + (c.restored ? " restored" : "");
    };
    // The connection is what keeps a listener reachable for dropping: b is dropped before the load
    // below, a stays to the end.
    Connection a = doc.OnChanged([&](const DocumentChange& c) { first.push_back(describe(c)); });
    Connection b = doc.OnChanged([&](const DocumentChange& c) { second.push_back(describe(c)); });
    std::vector<bool> modified;
    Connection m = doc.OnModifiedMoved([&](bool on) { modified.push_back(on); });

    doc.Change([](CharacterEdit& set) { set.SetGold(5); });
    doc.Change([](CharacterEdit& set) { set.Items().push_back(std::make_unique<DiabloItem>(MakeRecord(0x113))); });
    // The outer change sets a value, runs a second change on the same document and edits an item
    // through Own, which turns the read-only pointer into one that may be written. The listeners
    // must hear one call, "values items", and not one for each part.
    doc.Change([&](CharacterEdit& set) {
        set.SetStrength(3);
        doc.Change([](CharacterEdit& inner) { inner.SetDexterity(1); });  // part of the change around it
        if (DiabloItem* item = set.Own(doc.Items().front().get())) item->SetQuality(2);
    });
    doc.Change([](CharacterEdit&) {});  // stores nothing: still told, so windows show what is stored
    const DocumentSnapshot before = doc.TakeSnapshot();
    doc.RestoreSnapshot(before);
    b.Drop();
    doc.LoadFromBytes(SaveBuilder().Build());

    const std::vector<std::string> expected = {
        "values", " items", "values items", "", "values items restored", "values items restored"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, std::vector<std::string>(expected.begin(), expected.end() - 1)) << "dropped before the load";
    EXPECT_EQ(modified, std::vector<bool>{true}) << "told when Modified moves, not at every change";
    // Neither RestoreSnapshot nor LoadFromBytes has moved Modified, which is why the list above
    // holds a single true. DiscardChanges is what brings the false.
    doc.DiscardChanges();
    EXPECT_EQ(modified, (std::vector<bool>{true, false}));
}

// While the keeper of the undo history keeps Modified, a change no longer
// sets it and a load no longer clears it: only the keeper's answer does.
TEST_F(DocumentFiles, AKeptModifiedFollowsTheKeeperAlone) {
    const std::string file = dir.Write("char.d2s", SaveBuilder().Build());
    CharacterDocument doc(file, false);
    doc.KeepModified(true);
    doc.Change([](CharacterEdit& set) { set.SetGold(5); });
    EXPECT_FALSE(doc.Modified());
    // The keeper's answer is set to true before the load, so a load that still cleared Modified
    // would be noticed.
    doc.SetModified(true);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    EXPECT_TRUE(doc.Modified());
    doc.KeepModified(false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    EXPECT_FALSE(doc.Modified());
}

TEST_F(DocumentFiles, LoadMessages) {
    CharacterDocument missing(dir.File("none.d2s"), false);
    EXPECT_FALSE(missing.LoadCharacterData(dialogs));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Error: Failed to open file\n" + dir.File("none.d2s")});

    // The fixture's dialogs gather what is shown, so the list is emptied before each further load
    // and Messages then holds the messages of that load alone.
    dialogs.shown.clear();
    SaveBuilder cursed;
    cursed.Points(presence::Mana, 0, 1);  // the fraction byte of current mana
    CharacterDocument c(dir.Write("cursed.d2s", cursed.Build()), false);
    EXPECT_TRUE(c.LoadCharacterData(dialogs));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Warning");
    EXPECT_EQ(dialogs.shown[0].text, MessageTable::English(MessageId::VitalsWarning));

    dialogs.shown.clear();
    SaveBuilder foreign;
    foreign.header[4] = 0x59;  // another version
    CharacterDocument f(dir.Write("foreign.d2s", foreign.Build()), false);
    EXPECT_TRUE(f.LoadCharacterData(dialogs));
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Warning: " +
                                       CharacterDocument::WriteBackWarning(MessageId::ForeignSaveReason).English()});
    // The warning tells that writing back would not give the same file; the load itself changes
    // nothing, so the document stays unmodified.
    EXPECT_FALSE(f.Modified());
}

TEST_F(DocumentFiles, SaveAsksForANameOnlyWhenTheDocumentHasNone) {
    const std::string templ = dir.Write("newbie.d2s", SaveBuilder().Build());
    // The second argument marks a document opened from a template: it has a file to load from but
    // no name of its own, so saving with an empty name has to ask.
    CharacterDocument doc(templ, true);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    EXPECT_FALSE(doc.HasOwnName());

    // The scripted names are used up one for each file dialog, and nullopt stands for a cancelled
    // one. The empty change below is enough to set Modified, which must outlast the cancelled
    // save.
    dialogs.fileNames.push_back(std::nullopt);  // cancelled: nothing written, nothing shown
    doc.Change([](CharacterEdit&) {});
    EXPECT_FALSE(doc.SaveCharacterData("", dialogs));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.shown.back().options.title.English(), "Save character as...");
    EXPECT_EQ(dialogs.shown.back().options.defaultExtension, "d2s");
    EXPECT_TRUE(doc.Modified());

    const std::string other = dir.File("other.d2s");
    EXPECT_TRUE(doc.SaveCharacterData(other, dialogs));  // Save As keeps the name not its own
    EXPECT_FALSE(doc.HasOwnName());
    EXPECT_EQ(doc.FileName(), other);

    const std::string mine = dir.File("mine.d2s");
    dialogs.fileNames.push_back(mine);
    int edits = 0;
    // The first of the three callbacks must run exactly once during the save. The name chosen in
    // this dialog becomes the document's own, unlike the one passed in above.
    EXPECT_TRUE(doc.SaveCharacterData("", dialogs, {[&] { ++edits; }, {}, {}}));
    EXPECT_TRUE(doc.HasOwnName());
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(TempDir::Read(mine), TempDir::Read(templ));
    EXPECT_EQ(TempDir::Read(other), TempDir::Read(templ));

    EXPECT_TRUE(doc.SaveCharacterData("", dialogs));  // now under its own name, no dialog
    EXPECT_TRUE(dialogs.fileNames.empty());
}

TEST_F(DocumentFiles, AFailedSaveLeavesTheOldFileWhole) {
    const Bytes original = FullCharacter().Build();
    struct Case {
        const char* name;
        WriteFaults faults;
        const char* message;
    };
    // The fields are, in order, a failing open, the index of the write that fails (-1 for none), a
    // failing flush and a failing rename. Header, body and trailer are writes 0, 1 and 2, and only
    // the header has a message of its own.
    const Case cases[] = {
        {"open", {true, -1, false, false}, MessageTable::English(MessageId::CouldNotWrite)},
        {"header write", {false, 0, false, false}, MessageTable::English(MessageId::HeaderWriteFailed)},
        {"body write", {false, 1, false, false}, MessageTable::English(MessageId::ErrorWriting)},
        {"trailer write", {false, 2, false, false}, MessageTable::English(MessageId::ErrorWriting)},
        {"flush", {false, -1, true, false}, MessageTable::English(MessageId::ErrorWriting)},
        {"rename", {false, -1, false, true}, MessageTable::English(MessageId::ErrorWriting)},
    };
    for (const auto& c : cases) {
        const std::string file = dir.Write("char.d2s", original);
        CharacterDocument doc(file, false);
        ASSERT_TRUE(doc.LoadCharacterData(dialogs));
        // The gold makes the document differ from the file, so a save that replaced the file
        // despite the fault would fail the comparison with the original bytes.
        doc.Change([&](CharacterEdit& set) { set.SetGold(1); });
        doc.Change([](CharacterEdit&) {});
        dialogs.shown.clear();
        // The fault is set only around the save, after the file has been written and loaded.
        SetWriteFaultsForTesting(&c.faults);
        EXPECT_FALSE(doc.SaveCharacterData("", dialogs)) << c.name;
        SetWriteFaultsForTesting(nullptr);
        EXPECT_EQ(dialogs.Messages(),
                  std::vector<std::string>{std::string("Error saving the character: ") + c.message + "\n" + file})
            << c.name;
        EXPECT_TRUE(doc.Modified()) << c.name;
        EXPECT_EQ(TempDir::Read(file), original) << c.name;
        EXPECT_EQ(dir.EntryCount(), 1u) << c.name << ": the temporary file is removed";
    }

    CharacterDocument doc(dir.File("char.d2s"), false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    dialogs.shown.clear();
    // No fault is injected here: the folder is really missing, and the message gains a line that
    // says so.
    EXPECT_FALSE(doc.SaveCharacterData(dir.File("no/such/folder/x.d2s"), dialogs));
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Error saving the character: Could not write to the specified "
                                       "path\n" +
                                       dir.File("no/such/folder/x.d2s") + "\nThe folder does not exist."});
}

TEST_F(DocumentFiles, CloseQueryAsksUntilSavedDiscardedOrCancelled) {
    CharacterDocument doc(dir.Write("c.d2s", SaveBuilder().Build()), true);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    auto save = [&] { return doc.SaveCharacterData("", dialogs); };
    EXPECT_TRUE(doc.FormCloseQuery(dialogs, save)) << "nothing to save";
    EXPECT_TRUE(dialogs.shown.empty());

    doc.Change([](CharacterEdit&) {});
    dialogs.answers = {Answer::Yes, Answer::Cancel};
    // The first Yes runs the save, whose file dialog is cancelled, so the question comes again and
    // is answered with Cancel. That makes three dialogs: question, file dialog, question.
    dialogs.fileNames = {std::nullopt};  // Yes, but the save dialog is cancelled: asked again
    EXPECT_FALSE(doc.FormCloseQuery(dialogs, save));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text, "Save before closing?");
    EXPECT_EQ(dialogs.shown[0].caption, "Last changes not saved!");
    EXPECT_EQ(dialogs.shown[2].kind, ScriptedDialogs::Shown::Kind::Question);

    dialogs.answers = {Answer::Yes};
    dialogs.fileNames = {dir.File("saved.d2s")};
    EXPECT_TRUE(doc.FormCloseQuery(dialogs, save));
    EXPECT_FALSE(doc.Modified());

    doc.Change([](CharacterEdit&) {});
    // No lets the window close without saving and does not clear Modified.
    dialogs.answers = {Answer::No};
    EXPECT_TRUE(doc.FormCloseQuery(dialogs, save));
    EXPECT_TRUE(doc.Modified()) << "the changes are discarded with the window";
}

}  // namespace
}  // namespace tallowby
