// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// The character window's Check Character tells of a damaged file as the
// command-line tool's lint does; the save that mends it does not ask.
#include "character/checkreport.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "base/scripteddialogs.h"
#include "character/tmdichild.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;

TEST(CheckReportTest, ADamagedFileIsReportedAndItsSaveAsksNothing) {
    TempDir dir;
    SaveBuilder b;
    b.groups = {{test::MakeRecord(0x10)}};
    auto bytes = b.Build();
    bytes.resize(bytes.size() - 10);  // the last record cut short
    const std::string path = dir.Write("cut.d2s", bytes);
    ScriptedDialogs dialogs;
    TMDIChild window(path, false, dialogs);
    dialogs.shown.clear();  // the load's own warning

    CheckReport::Show(window.Document(), dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("\u2022 The file is damaged: it ends inside an item record (the game "
                                         "refuses a damaged save), whole file"),
              std::string::npos)
        << dialogs.shown[0].text;

    dialogs.shown.clear();
    EXPECT_TRUE(CheckReport::ConfirmSave(window.Document(), dialogs)) << "the save writes the whole file again";
    EXPECT_TRUE(dialogs.shown.empty());
    dialogs.answers = {Answer::Yes};  // the one question: the file would not come back as it was read
    ASSERT_TRUE(window.SaveCharacterData(""));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, MessageTable::English(MessageId::WarningCaption));
    CheckReport::Show(window.Document(), dialogs);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text.find("damaged"), std::string::npos) << dialogs.shown.back().text;
}

// The names a finding takes from the file are Latin-1, as the window shows
// them elsewhere; the finding's own words come from the message table.
TEST(CheckReportTest, NamesFromTheFileReadAsLatin1) {
    const Finding f{FindingKind::Overlap,
                    Text(MessageId::Overlap, {Text(MessageId::EarName, {"Zo\xEB"}), "Axe (0x01)"}),
                    Text(MessageId::GridPlace, {MessageId::StashGrid, "1", "2"}),
                    {},
                    FindingList::Items,
                    0,
                    -1,
                    std::nullopt};
    EXPECT_EQ(CheckReport::ListText({f}),
              QString::fromUtf8("\u2022 Zo\u00EB's ear overlaps Axe (0x01), stash row 1, column 2"));
}

// Notes come after what the game refuses, each marked, and never hold up a save.
TEST(CheckReportTest, NotesFollowTheRestAndNeverAskBeforeASave) {
    CharacterDocument d("notes.d2s", false);
    d.LoadFromBytes(SaveBuilder{}.Build());
    d.Change([&](CharacterEdit& set) { set.SetStrength(-5); });
    EXPECT_EQ(CheckReport::ReportText(GameCheck::Run(d)),
              QString::fromUtf8("Nothing the game is known to refuse or crash on.\n\n"
                                "Notes: what the game changes when it loads this character, or would never have "
                                "made:\n\n"
                                "\u2022 Note: Strength -5 is below 0 (the game never makes a negative value), "
                                "character sheet"));
    ScriptedDialogs dialogs;
    EXPECT_TRUE(CheckReport::ConfirmSave(d, dialogs));
    EXPECT_TRUE(dialogs.shown.empty()) << "a note asks nothing";

    d.Change([&](CharacterEdit& set) { set.SetGold(50001); });
    EXPECT_EQ(CheckReport::ReportText(GameCheck::Run(d)),
              QString::fromUtf8("The game is known to refuse or crash on this character:\n\n"
                                "\u2022 Gold on person 50001 is above the limit of 50000 for level 1 (the game "
                                "zeroes it), character sheet\n\n"
                                "Notes: what the game changes when it loads this character, or would never have "
                                "made:\n\n"
                                "\u2022 Note: Strength -5 is below 0 (the game never makes a negative value), "
                                "character sheet"));
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(CheckReport::ConfirmSave(d, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.find("Note:"), std::string::npos) << "the question lists what the game refuses";
    ASSERT_EQ(dialogs.defaults.size(), 1u);
    EXPECT_EQ(dialogs.defaults[0], Answer::No) << "Return does not save what the game refuses";
    EXPECT_EQ(CheckReport::ReportText({}), "No problems found");
}

}  // namespace
}  // namespace tallowby
