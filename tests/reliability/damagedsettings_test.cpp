// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The main window starting on damaged settings: an INI file with values of the
// wrong kind, huge or binary values, a flag that is not a number, a recent list
// with gaps, a configuration folder that cannot be read or is missing, and a
// Wine user.reg cut short or with escapes that do not close. The window starts
// with what it could read, shows nothing and never crashes.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "platform/itemclipboard.h"
#include "platform/qtsettings.h"

namespace tallowby {
namespace {

void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the window took from the settings.
struct Started {
    std::string d2sDirectory;
    std::string iteDirectory;
    bool oneSquareItems = false;
    std::vector<std::string> recent;
};

void PrintTo(const Started& s, std::ostream* os) {
    *os << "{d2s \"" << s.d2sDirectory.substr(0, 80) << "\", ite \"" << s.iteDirectory.substr(0, 80)
        << "\", one square " << s.oneSquareItems << ", recent [";
    for (const auto& r : s.recent) *os << '"' << r.substr(0, 80) << "\" ";
    *os << "]}";
}

bool operator==(const Started& a, const Started& b) {
    return a.d2sDirectory == b.d2sDirectory && a.iteDirectory == b.iteDirectory &&
           a.oneSquareItems == b.oneSquareItems && a.recent == b.recent;
}

// Every test, and every case of a table, gets an empty configuration folder and
// Wine prefix of its own: QSettings keeps a parsed file by its path and reads
// it again only when its size or time changes, which a quick rewrite may not do.
class DamagedSettings : public testing::Test {
protected:
    QTemporaryDir dir;
    QString configFolder;
    QString configFile;
    QString prefix;
    int caseNumber = 0;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    std::unique_ptr<QtSettings> settings;
    std::unique_ptr<TMainForm> form;  // goes before the settings it reads

    void SetUp() override { NextCase(); }
    void NextCase() {
        const QString base = dir.path() + QString("/case%1").arg(caseNumber++);
        configFolder = base + "/config/Tallowby";
        configFile = configFolder + "/Tallowby.conf";
        prefix = base + "/wine";
    }

    // Starts the window on the files as they are now.
    Started Start() {
        form.reset();
        settings = std::make_unique<QtSettings>(QtSettings::Locations{configFile.toStdString(), prefix.toStdString()});
        form = std::make_unique<TMainForm>(
            MainFormServices{*settings, dialogs, clipboard, (dir.path() + "/newbie.d2s").toStdString()});
        Started s{form->D2sDirectory(), form->IteDirectory(), form->OneSquareItems(), form->Recent().Entries()};
        EXPECT_EQ(form->OneSquareMenuItem->isChecked(), s.oneSquareItems) << "the menu shows the option as read";
        // Until the list is first built the menu holds one blank item.
        std::vector<std::string> menu, listed;
        for (QAction* a : form->RecentFiles1->actions())
            if (!a->text().isEmpty()) menu.push_back(a->text().toStdString());
        for (std::size_t i = 0; i < s.recent.size(); ++i)
            listed.push_back(TMainForm::RecentMenuText(static_cast<int>(i), s.recent[i]).toStdString());
        EXPECT_EQ(menu, listed) << "the recent menu lists what was read";
        EXPECT_TRUE(dialogs.shown.empty()) << "starting showed a message or dialog";
        return s;
    }
    void WriteConfig(const QByteArray& text) { WriteAll(configFile, "[General]\n" + text); }

    static QByteArray UserReg(const QByteArray& keyLines) {
        return "WINE REGISTRY Version 2\n"
               ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
               "\n"
               "[Software\\\\Blizzard Entertainment\\\\Diablo II] 1700000000\n"
               "#time=1d9c5a4b3e2f100\n" +
               keyLines;
    }
    std::string GameSaveFolder() const { return (prefix + "/dosdevices/c:/Games/Diablo II/save/").toStdString(); }
};

TEST_F(DamagedSettings, ValuesOfTheWrongKindReadAsMissing) {
    // An unquoted comma makes a list; @-forms make byte arrays, points, rectangles.
    WriteConfig("d2s%20Directory=/saves/, /more/\n"
                "ite%20Directory=@ByteArray(/items/)\n"
                "one%20square%20items=@Rect(1 2 3 4)\n"
                "Recentd2sPath00=/a.d2s\n"
                "Recentd2sPath01=@Point(1 2)\n"
                "Recentd2sPath02=/c.d2s\n");
    EXPECT_EQ(Start(), (Started{"", "", false, {"/a.d2s"}}));
}

TEST_F(DamagedSettings, OneSquareItemsThatIsNotANumberLeavesTheOptionOff) {
    struct Case {
        const char* value;
        bool on;
    };
    const Case cases[] = {
        {"1", true},
        {"7", true},
        {"-1", true},
        {"0", false},
        {"yes", false},
        {"true", false},
        {"1.0", false},
        {"0x1", false},
        {"1abc", false},
        {"", false},
        {"99999999999", false},
        {"2147483648", false},
        {"@Invalid()", false},
        {"\"1\", \"1\"", false},
    };
    for (const auto& c : cases) {
        NextCase();
        WriteConfig(QByteArray("d2s%20Directory=/saves/\none%20square%20items=") + c.value + "\n");
        EXPECT_EQ(Start(), (Started{"/saves/", "", c.on, {}})) << "one square items=" << c.value;
    }
}

TEST_F(DamagedSettings, TheRecentListSkipsMissingValuesAndEndsAtAnUnreadableOne) {
    WriteConfig("Recentd2sPath00=/a.d2s\n"
                "Recentd2sPath02=/c.d2s\n"  // 01 is missing: skipped
                "Recentd2sPath03=\n"        // empty: skipped
                "Recentd2sPath04=/e.d2s\n"
                "Recentd2sPath05=@ByteArray(/f.d2s)\n"  // not text: the list ends
                "Recentd2sPath06=/g.d2s\n"
                "Recentd2sPath10=/beyond.d2s\n");  // past the list's ten values
    EXPECT_EQ(Start(), (Started{"", "", false, {"/a.d2s", "/c.d2s", "/e.d2s"}}));
}

TEST_F(DamagedSettings, HugeAndBinaryValuesDoNotStopTheRest) {
    const QByteArray huge(qsizetype{10} * 1024 * 1024, 'h');
    // Bytes 1 to 255 and a NUL, without the line breaks and the quote (which
    // would open a quoted text running on over the lines below). With the INI
    // file's separators left out they read as one text; with its comma they
    // make a list, which is not text.
    QByteArray text;
    QByteArray list;
    for (int b = 1; b < 256; ++b) {
        if (b == '\n' || b == '\r' || b == '"') continue;
        list.append(static_cast<char>(b));
        if (b != ',' && b != ';' && b != '\\') text.append(static_cast<char>(b));
    }
    text.append('\0');
    list.append('\0');
    WriteConfig("d2s%20Directory=/" + huge +
                "/\n"
                "ite%20Directory=" +
                text +
                "\n"
                "Recentd2sPath00=/a.d2s\n"
                "Recentd2sPath01=" +
                list +
                "\n"
                "Recentd2sPath02=/c.d2s\n"
                "one%20square%20items=1\n");
    const Started s = Start();
    EXPECT_EQ(s.d2sDirectory, "/" + huge.toStdString() + "/");
    // Bytes that are not UTF-8 read as replacement characters; the letters stay.
    EXPECT_NE(s.iteDirectory.find("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_NE(s.iteDirectory.find("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_TRUE(s.oneSquareItems);
    EXPECT_EQ(s.recent, std::vector<std::string>{"/a.d2s"});
}

TEST_F(DamagedSettings, AQuoteThatNeverClosesKeepsTheValuesBeforeIt) {
    WriteConfig("d2s%20Directory=/saves/\n"
                "Recentd2sPath00=/a.d2s\n"
                "Recentd2sPath01=\"/b.d2s\n"
                "Recentd2sPath02=/c.d2s\n");
    const Started s = Start();
    EXPECT_EQ(s.d2sDirectory, "/saves/");
    ASSERT_FALSE(s.recent.empty());
    EXPECT_EQ(s.recent[0], "/a.d2s");
}

TEST_F(DamagedSettings, AMissingConfigurationFolderStartsWithDefaults) {
    EXPECT_EQ(Start(), Started{});
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(configFolder).path())) << "a plain start created the configuration folder";

    // With the game's save folder in the Wine prefix, the first start takes it
    // and creates the program's settings.
    WriteAll(prefix + "/user.reg", UserReg("\"Save Path\"=\"C:\\\\Games\\\\Diablo II\\\\save\\\\\"\n"));
    EXPECT_EQ(Start(), (Started{GameSaveFolder(), GameSaveFolder(), false, {}}));
    EXPECT_TRUE(QFileInfo::exists(configFile));
    EXPECT_EQ(Start(), (Started{GameSaveFolder(), GameSaveFolder(), false, {}})) << "the second start reads it back";
}

TEST_F(DamagedSettings, AnUnreadableConfigurationFolderStartsWithDefaults) {
    // The test of the same name with ".unprivileged" runs this case as another user where the tests run as root.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a folder whatever its permissions; run as another user";
    WriteConfig("d2s%20Directory=/saves/\nRecentd2sPath00=/a.d2s\n");
    const QByteArray before = ReadAll(configFile);
    ASSERT_EQ(::chmod(configFolder.toLocal8Bit().constData(), 0), 0);
    struct Restore {
        QString folder;
        ~Restore() { ::chmod(folder.toLocal8Bit().constData(), 0700); }
    } restore{configFolder};

    EXPECT_EQ(Start(), Started{});
    // The game's folder is taken, but nothing can be written.
    WriteAll(prefix + "/user.reg", UserReg("\"Save Path\"=\"C:\\\\Games\\\\Diablo II\\\\save\\\\\"\n"));
    EXPECT_EQ(Start(), (Started{GameSaveFolder(), GameSaveFolder(), false, {}}));
    form.reset();
    ::chmod(configFolder.toLocal8Bit().constData(), 0700);
    EXPECT_EQ(ReadAll(configFile), before);
}

TEST_F(DamagedSettings, ADamagedWineRegistryReadsAsNoSaveFolder) {
    struct Case {
        const char* name;
        QByteArray userReg;
        bool keyReads;  // the key reads, so the first start writes the settings
    };
    const Case cases[] = {
        {"cut in the middle of the value", UserReg("\"Save Path\"=\"C:\\\\Games\\\\Dia"), false},
        {"cut in the middle of the name", UserReg("\"Save Pa"), false},
        {"an escape at the end of the line", UserReg("\"Save Path\"=\"C:\\\\Games\\\n\"x\"=dword:1\n"), false},
        {"a quote that never closes", UserReg("\"Save Path\"=\"C:\\\\Games\\\\\\\"\n"), false},
        {"a hex list cut short", UserReg("\"Blob\"=hex:01,02,\\\n"), false},
        {"a key name that never closes",
         "WINE REGISTRY Version 2\n[Software\\\\Blizzard Entertainment\\\\Diablo II\n"
         "\"Save Path\"=\"C:\\\\save\\\\\"\n",
         false},
        {"cut inside the header", "WINE REGISTRY Vers", false},
        {"empty", "", false},
        {"binary", QByteArray("\x00\xff\x7f\x80WINE\x01\x02\n[\\\\\x00\x00", 16), false},
        {"a save folder that is not text", UserReg("\"Save Path\"=hex:43,3a,5c\n"), true},
        {"a save folder that is a number", UserReg("\"Save Path\"=dword:00000001\n"), true},
    };
    for (const auto& c : cases) {
        NextCase();
        WriteAll(prefix + "/user.reg", c.userReg);
        EXPECT_EQ(Start(), Started{}) << c.name;
        EXPECT_EQ(QFileInfo::exists(configFile), c.keyReads) << c.name;
    }
}

}  // namespace
}  // namespace tallowby
