// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// File names travel as UTF-8 and reach the file system whole: a character in
// a folder named in several scripts loads, saves and is replaced there, and
// item files are written and read there, under exactly the names given (on
// Windows through the UTF-16 file API).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/scripteddialogs.h"
#include "base/utf8path.h"
#include "base/wholefile.h"
#include "items/itemfile.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

namespace fs = std::filesystem;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempDir;

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(PathFromUtf8(folder)))
        names.insert(Utf8FromPath(entry.path().filename()));
    return names;
}

TEST(Utf8Paths, TextAndPathTurnIntoEachOtherUnchanged) {
    for (const std::string text : {"plain.d2s", "Frère/日本/勇者.d2s", "Зоя 𝄞.ite", "ß"}) {
        EXPECT_EQ(Utf8FromPath(PathFromUtf8(text)), text);
        EXPECT_EQ(Utf8FromPath(PathFromUtf8(text).filename()), text.substr(text.rfind('/') + 1));
    }
}

TEST(Utf8Paths, DocumentsAndItemFilesInAFolderBeyondAscii) {
    TempDir dir;
    const std::string folder = Utf8FromPath(dir.Path() / PathFromUtf8("Frère/日本"));
    ASSERT_TRUE(fs::create_directories(PathFromUtf8(folder)));
    SaveBuilder save;
    save.Present(test::statbit::Gold, 1);
    save.groups = {{MakeRecord(0x008)}};
    const auto original = save.Build();
    const std::string source = folder + "/Зоя 𝄞.d2s";
    {
        CharacterDocument writer("", false);
        writer.LoadFromBytes(original);
        ScriptedDialogs dialogs;
        ASSERT_TRUE(writer.SaveCharacterData(source, dialogs));
        EXPECT_TRUE(dialogs.Messages().empty());
    }

    ScriptedDialogs dialogs;
    CharacterDocument doc(source, false);
    ASSERT_TRUE(doc.LoadCharacterData(dialogs));
    EXPECT_TRUE(dialogs.Messages().empty());
    doc.Change([&](CharacterEdit&) { doc.Change([&](CharacterEdit& set) { set.SetGold(5); }); });
    ASSERT_TRUE(doc.SaveCharacterData("", dialogs));  // replaces the file under its own name
    ASSERT_TRUE(doc.SaveCharacterData(folder + "/勇者.d2s", dialogs));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(ReadWholeFile(source), ReadWholeFile(folder + "/勇者.d2s"));
    EXPECT_NE(ReadWholeFile(source), original);

    ASSERT_TRUE(WriteItemFile(folder + "/Äxt ☃.ite", *doc.Items().front(), false));
    const ItemPtr item = ReadItemFile(folder + "/Äxt ☃.ite");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Raw(), doc.Items().front()->Raw());

    EXPECT_EQ(Names(folder), (std::set<std::string>{"Зоя 𝄞.d2s", "勇者.d2s", "Äxt ☃.ite"}));
}

}  // namespace
}  // namespace tallowby
