// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/qtsettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/settingnames.h"

namespace tallowby {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Tests QtSettings on real files: the program's own key is an INI file, the game's key is read
    // from a Wine prefix's user.reg. ScopedEnv points the environment at a temporary folder, so a
    // default-constructed QtSettings works there and not on the user's own files. Tests open a
    // key, write or read, close it and often reopen it with a second object. ReadAll and WriteAll
    // reach the same files directly, to check the bytes on disk or to plant a file made by hand.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was not set is removed again instead of being left empty. Nested objects for
    // one name unwind in reverse order, so each puts back what the one outside it had set.
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The callers pass string
    // literals.
    const char* name_;
    // Needed beside old_, because qgetenv gives an empty array both for an unset variable and for
    // an empty one.
    bool had_;
    QByteArray old_;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a later contains() check fails and prints
    // nothing instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    // The fixture only makes up the paths of the configuration folder and the prefix. The folders
    // themselves must be created before a file can be opened in them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this function, and the calling test goes on. It also requires
    // the function to return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every test gets an empty configuration folder and Wine prefix.
class QtSettingsTest : public testing::Test {
protected:
    // The order of these members matters. They are initialised from the top, so dir must exist
    // before the paths built from it, and the paths before the two ScopedEnv objects. Destruction
    // runs the other way: the environment is put back first and the folder is deleted last.
    QTemporaryDir dir;
    QString configHome = dir.path() + "/config";
    QString prefix = dir.path() + "/wine";
    QString confFile = configHome + "/Tallowby/Tallowby.conf";
    ScopedEnv xdg{"XDG_CONFIG_HOME", configHome.toUtf8()};
    ScopedEnv wine{"WINEPREFIX", prefix.toUtf8()};
};

TEST_F(QtSettingsTest, DefaultLocationsFollowTheEnvironment) {
    // HOME moves into the temporary folder too, since the cases below fall back to it. The two
    // checks that follow show that XDG_CONFIG_HOME and WINEPREFIX win over HOME when they are set.
    ScopedEnv home("HOME", (dir.path() + "/home").toUtf8());
    EXPECT_EQ(QtSettings::DefaultLocations().configFile, confFile.toStdString());
    EXPECT_EQ(QtSettings::DefaultLocations().winePrefix, prefix.toStdString());

    struct Case {
        QByteArray xdg;
        QByteArray wine;
    };
    // An empty variable counts as unset, and so does an XDG_CONFIG_HOME that is not an absolute
    // path: "relative/path" still gives the .config folder under HOME.
    for (const Case& c : {Case{"", ""}, Case{"relative/path", ""}}) {
        ScopedEnv x("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv w("WINEPREFIX", c.wine);
        EXPECT_EQ(QtSettings::DefaultLocations().configFile,
                  (dir.path() + "/home/.config/Tallowby/Tallowby.conf").toStdString())
            << c.xdg.constData();
        EXPECT_EQ(QtSettings::DefaultLocations().winePrefix, (dir.path() + "/home/.wine").toStdString());
    }
}

TEST_F(QtSettingsTest, KeyExistsWhenTheFileExists) {
    QtSettings settings;
    // Opening with ExistingOnly fails and must leave no trace on disk. With no key open, the read
    // and the write that follow fail as well.
    EXPECT_FALSE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
    EXPECT_FALSE(QFileInfo::exists(configHome)) << "opening without create made the folder";
    EXPECT_FALSE(settings.ReadString(SettingNames::kD2sDirectory));
    EXPECT_FALSE(settings.WriteString(SettingNames::kD2sDirectory, "/x/"));

    ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing));
    // The file must be there straight after the open, before any value is written, because the
    // file's existence is what makes the key exist for a later ExistingOnly.
    EXPECT_TRUE(QFileInfo(confFile).isFile());
    EXPECT_FALSE(settings.ValueExists(SettingNames::kD2sDirectory));
    settings.CloseKey();

    // Key names match without regard to letter case and with or without the leading backslash. Any
    // other name that is not the game's key is refused, even when creation is allowed.
    EXPECT_TRUE(QtSettings().OpenKey("\\SOFTWARE\\TALLOWBY", OpenMode::ExistingOnly));
    EXPECT_TRUE(QtSettings().OpenKey("Software\\Tallowby", OpenMode::ExistingOnly));
    EXPECT_FALSE(QtSettings().OpenKey("\\Software\\Other", OpenMode::CreateIfMissing));
}

TEST_F(QtSettingsTest, TextsRoundTripUnderTheirExactNames) {
    struct Case {
        std::string name;
        std::string value;
    };
    // Values that the INI format would change if written plainly: a comma separates list items, a
    // leading @ marks a typed value, outer spaces are trimmed, and quotes, semicolons and
    // backslashes have meanings of their own. "100" must come back as text, and the empty string
    // as a value that exists.
    const std::vector<Case> cases = {
        {std::string(SettingNames::kD2sDirectory), "/home/user/Diablo II/save/"},
        {std::string(SettingNames::kIteDirectory), "C:\\Games\\Diablo II\\items\\"},
        {SettingNames::RecentValueName(0), "/home/user/Zoë, the \"Brave\"; 日本.d2s"},
        {SettingNames::RecentValueName(1), "@at the start = with equals"},
        {SettingNames::RecentValueName(2), "  spaces around  "},
        {SettingNames::RecentValueName(3), ""},
        {SettingNames::RecentValueName(4), "a,b"},
        {SettingNames::RecentValueName(5), "100"},
        {"name with [brackets] and %", "#not a comment"},
    };
    {
        // The block ends this object before the file is inspected, and the reading below is done
        // by a new one.
        QtSettings settings;
        ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing));
        for (const Case& c : cases) EXPECT_TRUE(settings.WriteString(c.name, c.value)) << c.name;
        settings.CloseKey();
    }

    // Qt's INI format escapes the names (a space is "%20"); the texts are UTF-8.
    const QByteArray file = ReadAll(confFile);
    // The leading line break ties the name to the start of a line and the closing one ties down
    // the end of the value, so nothing extra can stand on either side.
    EXPECT_TRUE(file.contains("\nd2s%20Directory=/home/user/Diablo II/save/\n")) << file.constData();
    EXPECT_TRUE(file.contains("\nRecentd2sPath00=")) << file.constData();
    EXPECT_TRUE(file.contains("Zo\xc3\xab")) << file.constData();

    QtSettings settings;
    ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
    for (const Case& c : cases) {
        EXPECT_TRUE(settings.ValueExists(c.name)) << c.name;
        EXPECT_EQ(settings.ReadString(c.name), c.value) << c.name;
    }
    // Index 9 was never written, so it reads as no value at all, unlike index 3, which holds an
    // empty text.
    EXPECT_FALSE(settings.ValueExists(SettingNames::RecentValueName(9)));
    EXPECT_EQ(settings.ReadString(SettingNames::RecentValueName(9)), std::nullopt);
}

#ifndef _WIN32
// A value written again with what it holds leaves the file as it is (the
// program writes its recent-file list at every start); a new value is written.
TEST_F(QtSettingsTest, AValueThatHoldsWhatIsWrittenIsNotWrittenAgain) {
    const std::string recent = SettingNames::RecentValueName(0);
    // Detects a write by the file's inode: saving puts a new file in place of the old one, so the
    // number changes even if two writes fall within one clock tick. A failed stat gives 0, which
    // the ASSERT_NE below rules out.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(confFile.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
    };
    // Each call opens, writes and closes with an object of its own, like a separate start of the
    // program. After CloseKey the file on disk is ready to be checked.
    const auto write = [&](const std::function<bool(QtSettings&)>& put) {
        QtSettings settings;
        EXPECT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing));
        EXPECT_TRUE(put(settings));
        settings.CloseKey();
    };
    write([&](QtSettings& s) { return s.WriteString(recent, "/saves/Hero.d2s"); });
    write([&](QtSettings& s) { return s.WriteInteger(SettingNames::kOneSquareItems, 1); });
    const auto first = inode();
    ASSERT_NE(first, 0u);
    // A skipped write must still report success, which the lambda checks through the result of
    // put.
    write([&](QtSettings& s) { return s.WriteString(recent, "/saves/Hero.d2s"); });
    write([&](QtSettings& s) { return s.WriteInteger(SettingNames::kOneSquareItems, 1); });
    EXPECT_EQ(inode(), first) << "nothing changed, so the file was not written";

    write([&](QtSettings& s) { return s.WriteString(recent, "/saves/Other.d2s"); });
    EXPECT_NE(inode(), first);
    // Taken anew because each comparison is with the file just replaced. A file system may give
    // the number of a deleted file to a later one.
    const auto second = inode();
    write([&](QtSettings& s) { return s.WriteInteger(SettingNames::kOneSquareItems, 0); });
    EXPECT_NE(inode(), second);
    QtSettings settings;
    ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
    EXPECT_EQ(settings.ReadString(recent), "/saves/Other.d2s");
    EXPECT_EQ(settings.ReadInteger(SettingNames::kOneSquareItems), 0);
}
#endif

TEST_F(QtSettingsTest, NumbersRoundTripAndReadBackAsDigits) {
    const std::vector<std::int32_t> numbers = {0, 1, -1, INT32_MAX, INT32_MIN};
    for (std::int32_t n : numbers) {
        QtSettings settings;
        ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing));
        ASSERT_TRUE(settings.WriteInteger(SettingNames::kOneSquareItems, n));
        // Read once while the key is still open and again after reopening, so both the pending
        // value and the stored one are covered.
        EXPECT_EQ(settings.ReadInteger(SettingNames::kOneSquareItems), n);
        settings.CloseKey();
        ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
        EXPECT_EQ(settings.ReadInteger(SettingNames::kOneSquareItems), n);
        EXPECT_EQ(settings.ReadString(SettingNames::kOneSquareItems), std::to_string(n));
    }
    // The loop writes the same name each time, so the file ends up with the last number,
    // INT32_MIN, in plain decimal digits.
    EXPECT_TRUE(ReadAll(confFile).contains("\none%20square%20items=-2147483648\n"));
}

TEST_F(QtSettingsTest, ValuesThatAreNotNumbersReadAsNone) {
    // Near misses: "12abc" must not read as 12, nor "0x10" as 16, and "2147483648" is one more
    // than INT32_MAX.
    const std::vector<std::string> texts = {"", "abc", "12abc", "1.5", "0x10", "2147483648", "99999999999"};
    for (const std::string& text : texts) {
        QtSettings settings;
        ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing));
        settings.WriteString(SettingNames::kOneSquareItems, text);
        settings.CloseKey();
        ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
        EXPECT_EQ(settings.ReadInteger(SettingNames::kOneSquareItems), std::nullopt) << text;
    }
}

// A file edited by hand: an unquoted comma makes a list, which is not text.
TEST_F(QtSettingsTest, HandWrittenFileReads) {
    WriteAll(confFile, "[General]\n"
                       "d2s%20Directory=/saves/\n"
                       "one%20square%20items=1\n"
                       "Recentd2sPath00=/a.d2s\n"
                       "Recentd2sPath01=/b, c.d2s\n");
    QtSettings settings;
    ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
    EXPECT_EQ(settings.ReadString(SettingNames::kD2sDirectory), "/saves/");
    EXPECT_EQ(settings.ReadInteger(SettingNames::kOneSquareItems), 1);
    EXPECT_EQ(settings.ReadString(SettingNames::RecentValueName(0)), "/a.d2s");
    // The comma splits "/b, c.d2s" into two items. The value therefore exists, yet it has no
    // single text to return.
    EXPECT_TRUE(settings.ValueExists(SettingNames::RecentValueName(1)));
    EXPECT_EQ(settings.ReadString(SettingNames::RecentValueName(1)), std::nullopt);
}

TEST_F(QtSettingsTest, GameKeyComesFromTheWinePrefix) {
    QtSettings settings;
    EXPECT_FALSE(settings.OpenKey(SettingNames::kGameKey, OpenMode::ExistingOnly));  // no user.reg

    // Backslashes are doubled twice here, once for C++ and once for Wine's own escaping, so four
    // in the source are one in the path.
    WriteAll(prefix + "/user.reg", "WINE REGISTRY Version 2\n"
                                   ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                                   "\n"
                                   "[Software\\\\Blizzard Entertainment\\\\Diablo II] 1700000000\n"
                                   "#time=1d9c5a4b3e2f100\n"
                                   "\"Resolution\"=dword:00000001\n"
                                   "\"Save Path\"=\"C:\\\\Games\\\\Diablo II\\\\save\\\\\"\n");
    // CreateIfMissing is accepted for the game's key, but the key stays read-only: the WriteString
    // below must fail.
    ASSERT_TRUE(settings.OpenKey(SettingNames::kGameKey, OpenMode::CreateIfMissing));
    EXPECT_EQ(settings.ReadString(SettingNames::kGameSavePath),
              (prefix + "/dosdevices/c:/Games/Diablo II/save/").toStdString());
    EXPECT_EQ(settings.ReadInteger("Resolution"), 1);
    EXPECT_TRUE(settings.ValueExists("save path"));
    EXPECT_FALSE(settings.WriteString(SettingNames::kGameSavePath, "/elsewhere/"));
    settings.CloseKey();
    // Closing must drop the values read from user.reg, or they would still answer after the key is
    // gone.
    EXPECT_FALSE(settings.ReadString(SettingNames::kGameSavePath));
    EXPECT_FALSE(QFileInfo::exists(configHome)) << "reading the game's key touched the program's";
}

}  // namespace
}  // namespace tallowby
