// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "savefile/documentsnapshot.h"

#include <gtest/gtest.h>

#include <functional>

#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeEarRecord;
using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;
namespace presence = test::statbit;

// Builds a save whose sections all hold something, mostly non-zero and varied, so that a field
// lost or mixed up in a round trip shows when compared. It returns by value, so each case can
// strip or override its own copy without touching the others.
SaveBuilder Rich() {
    SaveBuilder b;
    b.Present(presence::StatPoints, 7).Present(presence::Experience, 5000).Present(presence::StashGold, 99);
    // The cast keeps the low byte: i = 38 gives 494, stored as 238. As 13 is odd, the pattern
    // repeats only after 256 bytes, so bytes shifted by a smaller distance do not match.
    for (std::size_t i = 38; i < 561; ++i) b.header[i] = static_cast<std::uint8_t>(i * 13);
    b.Present(presence::Life, 0x3701).Present(presence::MaxLife, 0x3202).Present(presence::Mana, 0x0A07);
    // One stat is left out between present ones, so the presence flags are mixed as well as the
    // values.
    b.Absent(presence::MaxMana).Present(presence::Stamina, 0x04005C03).Present(presence::MaxStamina, 0x06005A05);
    b.Level(12);
    for (std::size_t i = 0; i < b.skills.size(); ++i) b.skills[i] = static_cast<std::uint8_t>(i * 3);
    // The cases below rely on this order: item 0 carries two gems, and there are three items, so
    // index 2 is the last.
    b.groups.push_back({MakeRecord(0x19, 2, 0xA5), MakeGemRecordOf(0x150), MakeGemRecordOf(0x164)});
    b.groups.push_back({MakeEarRecord("Zed")});
    b.groups.push_back({MakeRecord(0x113, 0, 0x3C)});
    b.corpse = true;
    b.corpseBlock[5] = 0x77;
    b.corpseGroups.push_back({MakeRecord(0x008, 1), MakeGemRecordOf(0x155)});
    b.trailer.assign(27, 0xEE);
    return b;
}

// Everything a document holds, compared field by field beside the snapshot.
struct Observed {
    // The bytes alone are not the whole comparison; the fields below also cover counts, flags and
    // descriptions as the accessors report them.
    Bytes saved;
    std::uint16_t itemCount, corpseItemCount;
    bool hadCorpse;
    std::array<std::uint8_t, layout::kCorpseBlockSize> corpseBlock;
    Bytes trailer;
    std::vector<std::string> descriptions;
    std::vector<std::size_t> gems;
    std::uint32_t presence;

    // Copies everything into its own members, so later loads and edits of the document cannot
    // alter what was observed.
    explicit Observed(const CharacterDocument& d)
        : saved(d.SaveToBytes()),
          itemCount(d.ItemCount()),
          corpseItemCount(d.CorpseItemCount()),
          hadCorpse(d.HadCorpseSection()),
          corpseBlock(d.CorpseBlock()),
          trailer(d.Trailer()),
          presence(d.GetStatPresence()) {
        for (const ItemList* list : {&d.Items(), &d.CorpseItems()})
            for (const auto& item : *list) {
                // The number of gems held, not the item's gem count field. It also marks where
                // each item's descriptions end in the flat list: Rich gives 2, 0, 0, 1 and seven
                // descriptions.
                gems.push_back(item->GetGems().size());
                descriptions.push_back(item->GetDescription());
                for (const auto& gem : item->GetGems()) descriptions.push_back(gem->GetDescription());
            }
    }
    // A field added to this struct must be added here too, or a difference in it goes unnoticed.
    bool operator==(const Observed& o) const {
        return saved == o.saved && itemCount == o.itemCount && corpseItemCount == o.corpseItemCount &&
               hadCorpse == o.hadCorpse && corpseBlock == o.corpseBlock && trailer == o.trailer &&
               descriptions == o.descriptions && gems == o.gems && presence == o.presence;
    }
};

TEST(DocumentSnapshot, RestoringGivesBackExactlyTheSameDocument) {
    struct Case {
        const char* name;
        SaveBuilder save;
        // Runs after the load and before the snapshot.
        std::function<void(CharacterDocument&)> edit;  // brings the document into the state to keep
    };
    SaveBuilder noCorpse = Rich();
    noCorpse.corpse = false;
    noCorpse.corpseGroups.clear();
    noCorpse.trailer = {1, 2, 3};
    SaveBuilder missingGroups = Rich();
    // Three groups are written under a count of 9, so the count as read has to survive apart from
    // the list's length.
    missingGroups.itemCountOverride = 9;  // fewer groups than announced
    missingGroups.corpse = false;
    missingGroups.corpseGroups.clear();
    missingGroups.trailer.clear();
    const Case cases[] = {
        {"as loaded", Rich(), [](CharacterDocument&) {}},
        {"bare", SaveBuilder{}, [](CharacterDocument&) {}},
        {"counts as read differ from the lists", missingGroups, [](CharacterDocument&) {}},
        {"corpse emptied, its section kept", Rich(),
         [](CharacterDocument& d) { d.Change([&](CharacterEdit& set) { set.CorpseItems().clear(); }); }},
        {"corpse item added to a file without a corpse section", noCorpse,
         [](CharacterDocument& d) {
             d.Change([&](CharacterEdit& set) {
                 set.CorpseItems().push_back(std::make_unique<DiabloItem>(MakeRecord(0x20)));
             });
         }},
        {"gold made present", Rich(),
         [](CharacterDocument& d) {
             // Rich marks no gold as present, so this case sets the value first and then its
             // presence, in two separate edits.
             d.Change([&](CharacterEdit& set) { set.SetGold(1234); });
             d.Change([&](CharacterEdit& set) { set.SetHas(layout::Stat::Gold, true); });
         }},
        {"experience and current life left out", Rich(),
         [](CharacterDocument& d) {
             d.Change([&](CharacterEdit& set) { set.SetHas(layout::Stat::Experience, false); });
             d.Change([&](CharacterEdit& set) { set.SetHas(layout::Stat::Life, false); });
         }},
        {"descriptions on an item and a gem", Rich(),
         [](CharacterDocument& d) {
             // Set on the items directly, outside Change, so the snapshot must pick up state that
             // no edit announced.
             d.Items()[2]->SetDescription("kept for the item file");
             d.Items()[0]->GetGems()[1]->SetDescription("gem");
         }},
        {"gem count field that differs from the gems held", Rich(),
         [](CharacterDocument& d) { d.Items()[0]->SetGemCount(3); }},
        {"gems removed and items reordered", Rich(),
         [](CharacterDocument& d) {
             // The gem goes first, while index 0 is still the item with two gems; after the swap
             // index 0 is the former last item, which was built without gems.
             d.Change([](CharacterEdit& set) {
                 set.Items()[0]->RemoveGem(0);
                 std::swap(set.Items()[0], set.Items()[2]);
             });
         }},
    };
    // Differs from every case in content, so anything a restore fails to replace stays visible.
    SaveBuilder other;
    other.groups.push_back({MakeRecord(0x30)});
    const Bytes otherBytes = other.Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterDocument document("/saves/a.d2s", false);
        document.LoadFromBytes(c.save.Build());
        c.edit(document);
        // Observed before the snapshot is taken, so a side effect of TakeSnapshot on the document
        // would also show up below.
        const Observed before(document);
        const DocumentSnapshot snapshot = document.TakeSnapshot();

        // Anything at all may happen in between.
        document.LoadFromBytes(otherBytes);
        document.Change([&](CharacterEdit& set) { set.SetStrength(99); });
        document.RestoreSnapshot(snapshot);
        EXPECT_TRUE(Observed(document) == before);
        // A second snapshot must equal the first, so repeated restoring does not drift.
        EXPECT_EQ(document.TakeSnapshot(), snapshot);

        // This document has never loaded a file, so all its content must come from the snapshot.
        // Its different name and flag do not matter, as Observed compares neither.
        CharacterDocument fresh("/saves/b.d2s", true);
        fresh.RestoreSnapshot(snapshot);
        EXPECT_TRUE(Observed(fresh) == before);
    }
}

TEST(DocumentSnapshot, FileNameNameFlagAndModifiedStayAsTheyAre) {
    CharacterDocument document("/saves/new.d2s", true);
    document.LoadFromBytes(Rich().Build());
    const DocumentSnapshot snapshot = document.TakeSnapshot();
    document.SetFileName("/saves/renamed.d2s");
    // Changes no content, yet the document must count as modified at the end, after the restore.
    document.Change([](CharacterEdit&) {});
    document.RestoreSnapshot(snapshot);
    EXPECT_EQ(document.FileName(), "/saves/renamed.d2s");
    EXPECT_FALSE(document.HasOwnName());
    EXPECT_TRUE(document.Modified());
}

TEST(DocumentSnapshot, SizeIsAboutTheBytesASaveWrites) {
    CharacterDocument document("a.d2s", false);
    document.LoadFromBytes(Rich().Build());
    const DocumentSnapshot snapshot = document.TakeSnapshot();
    EXPECT_GE(snapshot.Size(), snapshot.bytes.size());
    // Allows 256 bytes beyond the saved bytes for whatever else is counted: 1000 saved bytes may
    // give a size from 1000 to 1256.
    EXPECT_LE(snapshot.Size(), snapshot.bytes.size() + 256);
}

}  // namespace
}  // namespace tallowby
