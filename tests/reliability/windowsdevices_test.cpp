// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// Windows names that are no file: the devices NUL, CON, AUX and COM1 (also
// with an extension and inside a folder, where Windows still means the
// device) and a folder. Loading refuses each at once with "Failed to open
// file", for saves, the command line's check and item files, without waiting
// for a console to type into; saving onto one fails and leaves no file.
#include <filesystem>

#include <gtest/gtest.h>

#include "base/safefilewriter.h"
#include "base/scripteddialogs.h"
#include "base/utf8path.h"
#include "cli/writebackcheck.h"
#include "items/itemfile.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;

class WindowsDevices : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> Paths() const {
        const std::string folder = Utf8FromPath(dir.Path());
        std::filesystem::create_directory(dir.Path() / "folder.d2s");
        return {
            "NUL", "CON", "AUX", "COM1", "\\\\.\\NUL", folder + "\\NUL", folder + "\\con.d2s", folder + "\\folder.d2s"};
    }
};

TEST_F(WindowsDevices, ADeviceOrFolderIsNoSaveAndNoItemFile) {
    for (const std::string& path : Paths()) {
        ScriptedDialogs dialogs;
        CharacterDocument doc(path, false);
        EXPECT_FALSE(doc.LoadCharacterData(dialogs)) << path;
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Error: Failed to open file\n" + path});
        Bytes buffer(10, 0xAA);
        EXPECT_FALSE(CharacterDocument::ReadSaveFile(path, buffer)) << path;
        EXPECT_EQ(cli::WriteBackCheck().CheckFile(path).outcome, cli::WriteBackCheck::Outcome::Unreadable) << path;
        EXPECT_EQ(ReadItemFile(path), nullptr) << path;
    }
}

TEST_F(WindowsDevices, SavingOntoADeviceFailsAndLeavesNothing) {
    const Bytes save = SaveBuilder().Build();
    for (const std::string& path : {Utf8FromPath(dir.Path()) + "\\NUL", Utf8FromPath(dir.Path()) + "\\con.d2s",
                                    Utf8FromPath(dir.Path()) + "\\aux.ite"}) {
        SafeFileWriter writer(path);
        EXPECT_FALSE(writer.Open() && writer.Write(save) && writer.Commit()) << path;
        EXPECT_EQ(dir.EntryCount(), 0u) << path;
    }
}

}  // namespace
}  // namespace tallowby
