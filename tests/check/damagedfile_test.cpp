// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// A file the loader found damaged is a finding of the check, until a save
// has written the whole file again.
#include <gtest/gtest.h>

#include <functional>

#include "base/scripteddialogs.h"
#include "check/gamecheck.h"
#include "savefile/characterdocument.h"
#include "tests/cli/tempfolder.h"
#include "tests/support/savebuilder.h"

namespace tallowby {
namespace {

using test::MakeGemRecordOf;
using test::MakeRecord;
using test::SaveBuilder;

// Works on its own copy, so the caller's bytes stay whole. The size must not exceed the current
// one, or resize would append zeros instead of cutting.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Two items in three records: the first announces one gem, whose record follows it in the same
// group, and the second stands alone.
SaveBuilder TwoItems() {
    SaveBuilder b;
    b.groups = {{MakeRecord(0x10, 1), MakeGemRecordOf(0x140)}, {MakeRecord(0x20)}};
    return b;
}

// The lines of the damage findings (the fixtures' items may have findings of their own).
std::vector<std::string> DamageLines(const CharacterDocument& d) {
    std::vector<std::string> lines;
    for (const Finding& f : GameCheck::Run(d))
        if (f.kind == FindingKind::DamagedFile) lines.push_back(f.Line());
    return lines;
}

// The whole text of such a finding, in which the reason alone varies. The wording has to match
// Finding::Line() to the letter.
std::string Line(const char* reason) {
    return std::string("The file is damaged: ") + reason + " (the game refuses a damaged save), whole file";
}

// Each case damages the file in one way and expects the one matching reason, so a loader that
// noted a follow-up damage as well would fail the count.
TEST(DamagedFile, EachDamageTheLoaderNotesIsOneFinding) {
    const auto intact = TwoItems().Build();
    const struct {
        const char* name;
        std::function<std::vector<std::uint8_t>()> bytes;
        const char* reason;
    } cases[] = {
        {"cut to 300 bytes", [&] { return Cut(intact, 300); }, "it ends inside the header"},
        {"cut just after the header", [&] { return Cut(intact, layout::kHeaderSize + 2); },
         "it ends before the item lists"},
        {"cut inside the last record", [&] { return Cut(intact, intact.size() - 10); },
         "it ends inside an item record"},
        {"an item count beyond the records",
         [] {
             SaveBuilder b = TwoItems();
             // One more than the two items present. The gem's record does not count as an item, or
             // three would be the right number.
             b.itemCountOverride = 3;
             return b.Build();
         },
         "it holds fewer items than it announces"},
        {"gems announced but missing",
         [] {
             SaveBuilder b;
             // The item announces two gems and one follows.
             b.groups = {{MakeRecord(0x10, 2), MakeGemRecordOf(0x140)}};
             return b.Build();
         },
         "an item announces more gems than the file holds"},
        {"cut inside the corpse section",
         [] {
             SaveBuilder b = TwoItems();
             b.corpse = true;
             const auto bytes = b.Build();
             // The corpse section comes last in the built file, so dropping a single byte is
             // enough to cut into it.
             return Cut(bytes, bytes.size() - 1);
         },
         "it ends inside the corpse section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterDocument d("damaged.d2s", false);
        d.LoadFromBytes(c.bytes());
        std::vector<Finding> damage;
        for (const Finding& f : GameCheck::Run(d))
            if (f.kind == FindingKind::DamagedFile) damage.push_back(f);
        // Stops the test before damage[0] is read from an empty list.
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0].Line(), Line(c.reason));
        EXPECT_STREQ(GameCheck::KindName(damage[0].kind), "damaged-file");
        // The damage concerns the file as a whole, so the finding points at no item and has no
        // place.
        EXPECT_EQ(damage[0].list, FindingList::None);
        EXPECT_FALSE(damage[0].location.has_value());
    }
}

TEST(DamagedFile, AnIntactFileAndASavedOneAreNotDamaged) {
    CharacterDocument d("intact.d2s", false);
    d.LoadFromBytes(TwoItems().Build());
    EXPECT_TRUE(DamageLines(d).empty());

    test::TempFolder dir;
    // The same cut as in the table above, but this time through a real file, since the load and
    // the save below are what is tested.
    const std::string name = dir.Write("cut.d2s", Cut(TwoItems().Build(), TwoItems().Build().size() - 10));
    CharacterDocument cut(name, false);
    ScriptedDialogs dialogs;
    // A damaged file still loads; the damage is kept with the document for the check to report.
    ASSERT_TRUE(cut.LoadCharacterData(dialogs));
    ASSERT_EQ(DamageLines(cut), std::vector<std::string>{Line("it ends inside an item record")})
        << "the window's check sees what the load noticed";
    ASSERT_TRUE(cut.SaveCharacterData("", dialogs));
    // Checked on the same document without loading it again, so the save itself must clear the
    // noted damage.
    EXPECT_TRUE(DamageLines(cut).empty()) << "the save wrote the whole file";
}

}  // namespace
}  // namespace tallowby
