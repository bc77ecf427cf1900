// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Names beyond ASCII reach tallowby-cli as a shell gives them (on Windows as
// UTF-16 through CreateProcessW), the tool opens, reads and replaces those
// files under their own names, and prints the names back as UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/utf8path.h"
#include "base/wholefile.h"
#include "savefile/savelayout.h"
#include "tests/cli/clirunner.h"
#include "tests/cli/tempfolder.h"
#include "tests/support/savebuilder.h"

namespace tallowby::cli {
namespace {

namespace fs = std::filesystem;
using test::CliRunner;
using test::MakeRecord;
using test::SaveBuilder;
using test::TempFolder;

std::vector<std::uint8_t> Character() {
    SaveBuilder b;
    b.Present(layout::presence::Gold, 77);
    b.groups = {{MakeRecord(0x10)}};
    return b.Build();
}

void WriteFile(const std::string& utf8Path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(PathFromUtf8(utf8Path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out) << utf8Path;
}

std::vector<std::uint8_t> Bytes(const std::string& utf8Path) {
    const auto bytes = ReadWholeFile(utf8Path);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(CliNames, CharacterFolderAndFileNamesBeyondAscii) {
    TempFolder dir;
    // Latin-1, CJK, Cyrillic and a character outside the Basic Multilingual
    // Plane (a surrogate pair in UTF-16); none but the first fits a Windows
    // ANSI code page.
    const std::string folder = dir / "" + "Frère/日本";
    ASSERT_TRUE(fs::create_directories(PathFromUtf8(folder)));
    for (const std::string name : {"Zoë.d2s", "勇者.d2s", "Зоя 𝄞.d2s"}) {
        const std::string in = folder + "/" + name;
        const std::string out = folder + "/копия " + name;
        WriteFile(in, Character());

        auto o = CliRunner::Run({"check", in});
        EXPECT_EQ(o.exitCode, 0) << name;
        EXPECT_EQ(o.out, in + ": ok\n");

        o = CliRunner::Run({"resave", in, out});
        EXPECT_EQ(o.exitCode, 0) << name << ": " << o.err;
        EXPECT_EQ(Bytes(out), Character()) << name;
        o = CliRunner::Run({"resave", out});  // onto the file it replaces
        EXPECT_EQ(o.exitCode, 0) << name << ": " << o.err;
        EXPECT_EQ(Bytes(out), Character()) << name;

        o = CliRunner::Run({"info", "--json", out});
        EXPECT_EQ(o.exitCode, 0) << name << ": " << o.err;
        EXPECT_EQ(o.err, "");
    }
    // Nothing but the files and their copies: no temporary file left, no file
    // under a name mangled by a code page.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(PathFromUtf8(folder))) {
        const std::string name = Utf8FromPath(entry.path().filename());
        EXPECT_TRUE(name.ends_with(".d2s")) << name;
        ++entries;
    }
    EXPECT_EQ(entries, 6u);

    const std::string missing = folder + "/nicht da ß.d2s";
    const auto o = CliRunner::Run({"check", missing});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.out, missing + ": cannot be read\n");
}

}  // namespace
}  // namespace tallowby::cli
