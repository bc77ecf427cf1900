// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// Saving on Windows: the finished file replaces the old one in one step and
// keeps its attributes; a read-only file, or one another program holds open,
// is left exactly as it was, with no temporary file beside it.
#include "base/windowsfiles.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "base/safefilewriter.h"
#include "base/scripteddialogs.h"
#include "base/utf8path.h"
#include "base/wholefile.h"
#include "savefile/characterdocument.h"
#include "tests/support/savebuilder.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

namespace fs = std::filesystem;
using test::SaveBuilder;
using test::ScopedEnv;
using test::TempDir;

// Drives the Windows file helpers against real files in a temporary folder, mostly through the
// open, write and commit of SafeFileWriter. The fixture first saves the old bytes; a test then
// tries to put other bytes in their place and looks at content, attributes and the number of
// folder entries, where a temporary file left behind shows as a count above one. The tests at the
// end call the helpers directly, for flushing, the local data folder and text conversion.
const Bytes kOld = {'o', 'l', 'd'};
// Nine bytes against the old three, so neither an untouched nor a partly written file can equal
// it.
const Bytes kNew = {'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};

DWORD Attributes(const std::string& file) { return GetFileAttributesW(PathFromUtf8(file).c_str()); }

// The chain stops at the first step that fails, so a refused Open or Write never gets to Commit;
// false does not tell which step it was.
bool Save(const std::string& file, const Bytes& bytes) {
    SafeFileWriter writer(file);
    return writer.Open() && writer.Write(bytes) && writer.Commit();
}

class WindowsSave : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, which must therefore stay declared above it. The accented and Japanese
    // letters put the UTF-8 to UTF-16 conversion of paths to work in each test of the fixture.
    const std::string file = Utf8FromPath(dir.Path() / PathFromUtf8("Frère 日本.d2s"));

    void SetUp() override { ASSERT_TRUE(Save(file, kOld)); }
    // A test may leave the file read-only, and DeleteFile refuses such a file. The members, the
    // temporary folder among them, are destroyed only after this has run.
    void TearDown() override { SetFileAttributesW(PathFromUtf8(file).c_str(), FILE_ATTRIBUTE_NORMAL); }
};

TEST_F(WindowsSave, ReplacesTheFileAndKeepsItsAttributes) {
    const struct {
        const char* name;
        DWORD before;
        DWORD after;  // the archive attribute marks the changed file
    } cases[] = {
        {"plain", FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
        {"hidden", FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {"hidden system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetFileAttributesW(PathFromUtf8(file).c_str(), c.before)) << c.name;
        EXPECT_TRUE(Save(file, kNew)) << c.name;
        EXPECT_EQ(ReadWholeFile(file), kNew) << c.name;
        // Only these three bits are compared. FILE_ATTRIBUTE_NORMAL lies outside the mask, so the
        // plain row expects the archive bit alone.
        EXPECT_EQ(Attributes(file) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE), c.after)
            << c.name;
        EXPECT_EQ(dir.EntryCount(), 1u) << c.name;
        // Puts the old bytes back, so that the next row again has a real replacement to make.
        ASSERT_TRUE(Save(file, kOld)) << c.name;
    }
}

TEST_F(WindowsSave, AReadOnlyFileIsRefusedAndLeftAsItWas) {
    ASSERT_TRUE(SetFileAttributesW(PathFromUtf8(file).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(WindowsFiles::IsReadOnly(PathFromUtf8(file)));
    EXPECT_FALSE(Save(file, kNew));

    // Refused even when the writer is past its open, as when the attribute
    // is set while the bytes are written.
    SetFileAttributesW(PathFromUtf8(file).c_str(), FILE_ATTRIBUTE_HIDDEN);
    SafeFileWriter writer(file);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write(kNew));
    SetFileAttributesW(PathFromUtf8(file).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(writer.Commit());

    EXPECT_EQ(ReadWholeFile(file), kOld);
    EXPECT_EQ(Attributes(file) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
              DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(dir.EntryCount(), 1u) << "the temporary file is removed";

    // The editor's own message, with the cause on a line of its own, and
    // the character still unsaved.
    ScriptedDialogs dialogs;
    CharacterDocument doc("", false);
    doc.LoadFromBytes(SaveBuilder().Build());
    // The edit sets nothing, yet it makes the document count as changed, which the Modified check
    // after the failed save relies on.
    doc.Change([](CharacterEdit&) {});
    EXPECT_FALSE(doc.SaveCharacterData(file, dialogs));
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{std::string("Error saving the character: ") +
                                       MessageTable::English(MessageId::CouldNotWrite) + "\n" + file + "\n" +
                                       MessageTable::English(MessageId::SaveFileReadOnly)});
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(ReadWholeFile(file), kOld);
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST_F(WindowsSave, AFileAnotherProgramHoldsOpenStaysAsItWas) {
    // The game keeps its save open without sharing it for deletion; it
    // cannot be replaced then, and the save fails rather than write into it.
    HANDLE held = CreateFileW(PathFromUtf8(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without a valid handle nothing would hold the file, and the refusal expected next would have
    // no cause.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(Save(file, kNew));
    CloseHandle(held);
    EXPECT_EQ(ReadWholeFile(file), kOld);
    EXPECT_EQ(dir.EntryCount(), 1u);

    EXPECT_TRUE(Save(file, kNew));  // once it lets go
    EXPECT_EQ(ReadWholeFile(file), kNew);
}

TEST_F(WindowsSave, ANewFileIsCreatedAndAFolderIsNeverReplaced) {
    const std::string fresh = Utf8FromPath(dir.Path() / PathFromUtf8("勇者.d2s"));
    EXPECT_TRUE(Save(fresh, kNew));
    EXPECT_EQ(ReadWholeFile(fresh), kNew);
    EXPECT_NE(Attributes(fresh) & FILE_ATTRIBUTE_ARCHIVE, 0u);

    const fs::path folder = dir.Path() / "folder.d2s";
    fs::create_directory(folder);
    EXPECT_FALSE(WindowsFiles::Replace(PathFromUtf8(fresh), folder));
    EXPECT_TRUE(fs::is_directory(folder));
    // A refused replacement must leave its source in place too, not only the target.
    EXPECT_EQ(ReadWholeFile(fresh), kNew);
}

TEST(WindowsFiles, FlushToDiskFlushesWrittenFilesOnly) {
    TempDir dir;
    const fs::path path = dir.Path() / "f.bin";
    // _O_EXCL makes the open fail if the file already exists, so the five bytes counted below are
    // the ones written here.
    const int written = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    ASSERT_GE(written, 0);
    ASSERT_EQ(_write(written, "bytes", 5), 5);
    EXPECT_TRUE(WindowsFiles::FlushToDisk(written));
    _close(written);
    EXPECT_EQ(fs::file_size(path), 5u);

    const int read = _wopen(path.c_str(), _O_RDONLY | _O_BINARY);  // no write access: nothing to flush
    ASSERT_GE(read, 0);
    EXPECT_FALSE(WindowsFiles::FlushToDisk(read));
    _close(read);
    // -1 is what a failed _wopen returns, so flushing after a failed open reports failure as well.
    EXPECT_FALSE(WindowsFiles::FlushToDisk(-1));
}

TEST(WindowsFiles, LocalAppDataIsTheVariableElseTheKnownFolder) {
    {
        ScopedEnv local("LOCALAPPDATA", "C:\\Users\\Zoë 日本\\AppData\\Local");
        // An absolute value comes back unchanged, with its letters outside ASCII intact.
        EXPECT_EQ(WindowsFiles::LocalAppDataFolder(), PathFromUtf8("C:\\Users\\Zoë 日本\\AppData\\Local"));
    }
    // A relative value is passed over just like an unset variable; both must lead to an existing
    // absolute folder.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>("relative"), std::optional<std::string>()}) {
        ScopedEnv local("LOCALAPPDATA", value);
        const auto folder = WindowsFiles::LocalAppDataFolder();
        ASSERT_TRUE(folder) << value.value_or("(unset)");
        EXPECT_TRUE(folder->is_absolute()) << Utf8FromPath(*folder);
        EXPECT_TRUE(fs::is_directory(*folder)) << Utf8FromPath(*folder);
        EXPECT_EQ(Utf8FromPath(folder->filename()), "Local");
    }
}

TEST(WindowsFiles, TextBetweenUtf16AndUtf8) {
    const struct {
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {L"", ""}, {L"Fr\u00E8re/\u65E5\u672C", "Frère/日本"}, {L"\U0001D11E", "𝄞"},  // a surrogate pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsFiles::Utf8FromWide(c.wide), c.utf8);
        EXPECT_EQ(WindowsFiles::WideFromUtf8(c.utf8), c.wide);
    }
    // A high surrogate without its partner is no character, so it turns into U+FFFD, the bytes EF
    // BF BD, and the letter after it survives. The literal is split in two because the a would
    // otherwise be read as one more hex digit of the last escape.
    EXPECT_EQ(WindowsFiles::Utf8FromWide(std::wstring(1, wchar_t(0xD800)) + L"a"), "\xEF\xBF\xBD"
                                                                                   "a");
}

}  // namespace
}  // namespace tallowby
