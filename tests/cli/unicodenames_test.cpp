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
#include "tests/cli/jsonvalue.h"
#include "tests/cli/tempfolder.h"
#include "tests/support/savebuilder.h"
#include "tests/support/scopedenv.h"

namespace tallowby::cli {
namespace {

namespace fs = std::filesystem;
using test::CliRunner;
using test::JsonValue;
using test::MakeRecord;
using test::SaveBuilder;
using test::ScopedEnv;
using test::TempFolder;

std::vector<std::uint8_t> Character(std::uint32_t gold = 77) {
    SaveBuilder b;
    b.Present(test::statbit::Gold, gold);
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
        const std::string in = std::string(folder).append("/").append(name);
        const std::string out = std::string(folder).append("/копия ").append(name);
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

TEST(CliNames, BackupsOfACharacterBeyondAsciiInADataFolderBeyondAscii) {
    TempFolder dir;
    const std::string data = dir / "" + "Zoë 日本/data";
    ScopedEnv home(test::kDataHomeVariable, data);
    const std::string folder = dir / "" + "Frère/日本";
    ASSERT_TRUE(fs::create_directories(PathFromUtf8(folder)));
    const std::string file = folder + "/勇者.d2s";
    const std::string other = folder + "/Зоя.d2s";
    WriteFile(file, Character(1));
    WriteFile(other, Character(2));

    auto o = CliRunner::Run({"resave", other, file});  // keeps what it replaces
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(Bytes(file), Character(2));

    o = CliRunner::Run({"backups", "--json", file});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const JsonValue json = JsonValue::Parse(o.out);
    const std::string backups = json["folder"].string();
    EXPECT_TRUE(PathFromUtf8(backups).parent_path() == PathFromUtf8(data + "/Tallowby/backups")) << backups;
    EXPECT_TRUE(Utf8FromPath(PathFromUtf8(backups).filename()).starts_with("勇者-")) << backups;
    EXPECT_EQ(json["backups"].array().size(), 1u);
    const auto origin = ReadWholeFile(backups + "/origin");  // the character's whole name, as UTF-8
    ASSERT_TRUE(origin);
    EXPECT_EQ(std::string(origin->begin(), origin->end()), json["file"].string() + "\n");
    EXPECT_TRUE(PathFromUtf8(json["file"].string()) == PathFromUtf8(file)) << json["file"].string();

    o = CliRunner::Run({"restore", "--no-backup", file});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("Restored " + file + " from backup 1 of ")) << o.out;
    EXPECT_EQ(Bytes(file), Character(1));
}

}  // namespace
}  // namespace tallowby::cli
