// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/winereg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tallowby {
namespace {

// Tests the reader for Wine's user.reg text format, the mapping of Windows paths into a prefix,
// and the loading of the file from disk. Most tests build the file as a string and pass it to
// ParseWineRegistryKey, which gives a whole key, or to ReadWineRegistryValue, which gives one
// text. The rule behind many cases is that damage met in the input gives no key at all, never a
// partial one. The key path here has single backslashes, while the file text doubles them.
constexpr std::string_view kGameKey = "\\Software\\Blizzard Entertainment\\Diablo II";

// A user.reg as Wine writes it, with the game's key among others.
const std::string kUserReg = "WINE REGISTRY Version 2\n"
                             ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                             "\n"
                             "#arch=win64\n"
                             "\n"
                             "[Control Panel\\\\Desktop] 1700000000\n"
                             "#time=1d9c5a4b3e2f100\n"
                             "\"FontSmoothing\"=\"2\"\n"
                             "\"Save Path\"=\"Z:\\\\wrong\\\\\"\n"
                             "\n"
                             "[Software\\\\Blizzard Entertainment\\\\Diablo II] 1700000001\n"
                             "#time=1d9c5a4b3e2f101\n"
                             "\"Binary\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
                             "  16,17,18,19,1a\n"
                             "\"InstallPath\"=str(2):\"C:\\\\Games\\\\Diablo II\"\n"
                             "\"Quoted \\\"name\\\"\"=\"tab\\there\\nnew line\"\n"
                             "\"Save Path\"=\"C:\\\\Games\\\\Diablo II\\\\Sav\\xe9\\\\\"\n"
                             "\"Resolution\"=dword:00000001\n"
                             "@=\"default\"\n"
                             "\n"
                             "[Software\\\\Blizzard Entertainment\\\\Diablo II\\\\VideoConfig] 1700000002\n"
                             "\"Save Path\"=\"Z:\\\\wrong\\\\too\\\\\"\n"
                             "\n"
                             "[Software\\\\Blizzard Entertainment\\\\Diablo II Other] 1700000003\n"
                             "\"Save Path\"=\"Z:\\\\wrong\\\\again\\\\\"\n";

// The save path of kUserReg once decoded: doubled backslashes become single, and the \xe9 escape
// becomes the two UTF-8 bytes of é.
const std::string kSavePath = "C:\\Games\\Diablo II\\Sav\xc3\xa9\\";

// Puts the body directly under the game key's header. The body brings its own line breaks, so a
// case can end in the middle of a line or start another section.
std::string Key(std::string_view body) {
    return "WINE REGISTRY Version 2\n[Software\\\\Blizzard Entertainment\\\\Diablo II] 1\n" + std::string(body);
}

TEST(WineRegistryTest, ReadsTheGameKeyAmongOthers) {
    const auto key = ParseWineRegistryKey(kUserReg, kGameKey);
    ASSERT_TRUE(key);
    // Six values: Binary, InstallPath, the quoted name, Save Path, Resolution and the default.
    // Binary runs over two lines but counts once, and the Save Path lines of the neighbouring keys
    // must not be added.
    ASSERT_EQ(key->values.size(), 6u);

    ASSERT_TRUE(key->Find("Save Path"));
    EXPECT_EQ(key->Find("Save Path")->text, kSavePath);
    EXPECT_EQ(key->Find("InstallPath")->kind, WineRegistryValue::Kind::Text);
    EXPECT_EQ(key->Find("InstallPath")->text, "C:\\Games\\Diablo II");
    EXPECT_EQ(key->Find("Quoted \"name\"")->text, "tab\there\nnew line");
    // Binary data is kept as a value of kind Other, so its name can still be found although it has
    // no text.
    EXPECT_EQ(key->Find("Binary")->kind, WineRegistryValue::Kind::Other);
    EXPECT_EQ(key->Find("Resolution")->kind, WineRegistryValue::Kind::Number);
    EXPECT_EQ(key->Find("Resolution")->number, 1u);
    // The line that starts with @ is the key's default value, which is stored under the empty
    // name.
    EXPECT_EQ(key->Find("")->text, "default");

    // The shortcut does the parse and the lookup in one call and returns texts only. A number
    // gives none, just like a name that is not there.
    EXPECT_EQ(ReadWineRegistryValue(kUserReg, kGameKey, "Save Path"), kSavePath);
    EXPECT_EQ(ReadWineRegistryValue(kUserReg, kGameKey, "Resolution"), std::nullopt);  // not text
    EXPECT_EQ(ReadWineRegistryValue(kUserReg, kGameKey, "Missing"), std::nullopt);
}

TEST(WineRegistryTest, NamesCompareWithoutLetterCase) {
    for (std::string_view path :
         {"\\SOFTWARE\\blizzard entertainment\\DIABLO ii", "Software\\Blizzard Entertainment\\Diablo II"})
        EXPECT_EQ(ReadWineRegistryValue(kUserReg, path, "save PATH"), kSavePath) << path;
    // A parent key must not pick up the values of its subkeys, and "Diablo" must not match "Diablo
    // II": path parts are compared whole.
    EXPECT_EQ(ReadWineRegistryValue(kUserReg, "\\Software\\Blizzard Entertainment", "Save Path"), std::nullopt);
    EXPECT_EQ(ReadWineRegistryValue(kUserReg, "\\Software\\Blizzard Entertainment\\Diablo", "Save Path"), std::nullopt);
}

// Wine leaves out keys that hold only subkeys; such a key still exists.
TEST(WineRegistryTest, KeyWithOnlySubkeysExists) {
    const std::string text = "WINE REGISTRY Version 2\n"
                             "[Software\\\\Blizzard Entertainment\\\\Diablo II Other] 1\n"
                             "[Software\\\\Blizzard Entertainment\\\\Diablo II\\\\VideoConfig] 1\n"
                             "\"Save Path\"=\"C:\\\\x\\\\\"\n";
    // The header of the VideoConfig subkey is enough to show that its parent exists. The subkey's
    // Save Path stays out of the parent's values, so the list is empty.
    const auto key = ParseWineRegistryKey(text, kGameKey);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->values.empty());
    // Only a full path part followed by a separator makes a parent, so the headers that begin with
    // "Diablo II" say nothing about a key named "Diablo".
    EXPECT_FALSE(ParseWineRegistryKey(text, "\\Software\\Blizzard Entertainment\\Diablo"));
}

TEST(WineRegistryTest, DecodesEscapes) {
    struct Case {
        std::string written;
        std::string text;
    };
    // An \x escape takes up to four hex digits, which is why é before an A has to be written
    // \x00e9. For the surrogate pair, d83d gives 0x3d and de00 gives 0x200, so the character is
    // 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600. In the octal case, \101 is 65, the letter A.
    const std::vector<Case> cases = {
        {R"(\x65e5\x672c)", "\xe6\x97\xa5\xe6\x9c\xac"},  // two characters, 4 hex digits each
        {R"(\x00e9A)", "\xc3\xa9"
                       "A"},  // 4 digits when a hex digit follows
        {R"(\xe9g)", "\xc3\xa9"
                     "g"},
        {R"(\xd83d\xde00)", "\xf0\x9f\x98\x80"},  // a surrogate pair
        {R"(\xd83dx)", "\xef\xbf\xbd"
                       "x"},            // a lone high surrogate
        {R"(\xde00)", "\xef\xbf\xbd"},  // a lone low surrogate
        {R"(\101\7)", "A\x07"},         // octal
        {R"(\a\b\e\f\n\r\t\v)", "\a\b\x1b\f\n\r\t\v"},
        {R"(\\\"\q\x)", "\\\"qx"},         // others stand for themselves
        {R"(C:\\a\0b)", "C:\\a"},          // a NUL ends the text
        {"raw \xc3\xa9", "raw \xc3\xa9"},  // bytes are taken as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadWineRegistryValue(Key("\"v\"=\"" + c.written + "\"\n"), kGameKey, "v"), c.text) << c.written;
}

TEST(WineRegistryTest, ReadsEveryTextKindAndLineEnding) {
    struct Case {
        std::string body;
        std::optional<std::string> text;
    };
    // str(1) and str(2) both read as text, and %HOME% is returned without being expanded. A later
    // "V" replaces an earlier "v", because names ignore letter case. The hex form is not decoded
    // into text, whatever type number it carries.
    const std::vector<Case> cases = {
        {"\"v\"=\"a\"\r\n", "a"},
        {"\"v\"=str(1):\"a\"\n", "a"},
        {"\"v\"=str(2):\"%HOME%\"\n", "%HOME%"},
        {"\"v\"=str(7):\"a\\0b\\0\"\n", std::nullopt},  // multi-string: not one text
        {"\"v\" = \"a\"  \n", "a"},
        {"\"v\"=\"old\"\n\"V\"=\"new\"\n", "new"},  // the last one counts
        {"\"v\"=hex(1):61,00,00,00\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadWineRegistryValue(Key(c.body), kGameKey, "v"), c.text) << c.body;
}

TEST(WineRegistryTest, MapsWindowsPathsThroughDosdevices) {
    struct Case {
        std::string_view windows;
        std::string_view prefix;
        std::optional<std::string> local;
    };
    // The drive letter is lowered and every backslash becomes a slash. A prefix that ends in a
    // slash does not get a second one, a bare "C:" gains its root slash, and "C:save\" is taken
    // from the root of the drive. Paths without a drive letter, and an empty prefix, give none.
    const std::vector<Case> cases = {
        {"C:\\Games\\Diablo II\\save\\", "/home/u/.wine", "/home/u/.wine/dosdevices/c:/Games/Diablo II/save/"},
        {"d:\\save", "/p/", "/p/dosdevices/d:/save"},
        {"Z:\\", "/p", "/p/dosdevices/z:/"},
        {"C:", "/p", "/p/dosdevices/c:/"},
        {"C:save\\", "/p", "/p/dosdevices/c:/save/"},
        {"C:/mixed\\seps/", "/p", "/p/dosdevices/c:/mixed/seps/"},
        {"\\\\server\\share\\", "/p", std::nullopt},
        {"save\\", "/p", std::nullopt},
        {"1:\\", "/p", std::nullopt},
        {"", "/p", std::nullopt},
        {"C:\\", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowsPathToWinePath(c.windows, c.prefix), c.local) << c.windows;
}

TEST(WineRegistryTest, DamagedFilesReadAsMissing) {
    // Binary junk on one line, starting with a byte that no line of the format starts with.
    std::string junk(4096, '\x01');
    // The fixed seed gives the same junk on each run, so a failure can be repeated.
    std::minstd_rand random(7);
    // Starts at 1 to keep the first byte as it is. Where the generator gives a line break, the old
    // \x01 stays, so the junk remains a single line.
    for (std::size_t i = 1; i < junk.size(); ++i)
        if (const char c = static_cast<char>(random() & 0xFF); c != '\n') junk[i] = c;

    // Many cases hold a sound Save Path before the damage, which shows that a bad line later in
    // the key takes the good value with it. In the dword case, 123456789 has nine hex digits, one
    // more than 32 bits can hold.
    const std::vector<std::string> damaged = {
        "",
        "REGEDIT4\n[Software\\\\Blizzard Entertainment\\\\Diablo II]\n\"Save Path\"=\"C:\\\\\"\n",
        Key("\"Save Path\"=\"C:\\\\Games"),                   // quote that does not close
        Key("\"Save Path\"=\"C:\\\\Games\\\n\"x\"=\"y\"\n"),  // escape that does not close
        Key("\"Save Path\"=\"C:\\\\\"\n\"Other\"=\"x\\"),
        Key("\"Save Path=\"C:\\\\\"\n"),
        Key("\"Save Path\"=\n"),
        Key("\"Save Path\"=\"C:\\\\\" junk\n"),
        Key("\"Save Path\"=bogus:\"C:\\\\\"\n"),
        Key("\"Save Path\"=\"C:\\\\\"\n\"n\"=dword:zz\n"),
        Key("\"Save Path\"=\"C:\\\\\"\n\"n\"=dword:123456789\n"),
        Key("\"Save Path\"=\"C:\\\\\"\n\"b\"=hex:00,01,\\\n"),  // a hex list cut short
        Key("\"Save Path\"=\"C:\\\\\"\n\"b\"=hex:00,\\\n[Next]\n"),
        Key("\"Save Path\"=\"C:\\\\\"\n\"b\"=hex(zz):00\n"),
        Key("\"Save Path\"=\"C:\\\\\"\n" + junk),
        Key(junk + "\n\"Save Path\"=\"C:\\\\\"\n"),
        "WINE REGISTRY Version 2\n[Software\\\\Blizzard Entertainment\\\\Diablo II\n\"Save Path\"=\"C:\\\\\"\n",
        "WINE REGISTRY Version 2\n" + junk,
        junk,
    };
    // Failures name the case by its index, since some of the texts are binary.
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(ParseWineRegistryKey(damaged[i], kGameKey), std::nullopt) << "case " << i;
        EXPECT_EQ(ReadWineRegistryValue(damaged[i], kGameKey, "Save Path"), std::nullopt) << "case " << i;
    }
}

// A file cut anywhere gives the whole value or none, never a part of it.
TEST(WineRegistryTest, FileCutAnywhereGivesAllOrNothing) {
    // The search text is eleven characters long with its line break. Adding 10 lands just behind
    // the closing quote, the first place where the value is complete.
    const std::size_t valueEnd = kUserReg.find("Sav\\xe9\\\\\"\n") + 10;
    for (std::size_t cut = 0; cut <= kUserReg.size(); ++cut) {
        const auto value = ReadWineRegistryValue(std::string_view(kUserReg).substr(0, cut), kGameKey, "Save Path");
        // Up to here the value cannot be complete, so it must read as none. Later cuts may fall
        // inside another line and also give none, but if a value comes back it must be the whole
        // one.
        if (cut < valueEnd) {
            EXPECT_EQ(value, std::nullopt) << "cut at " << cut;
        } else if (value) {
            EXPECT_EQ(*value, kSavePath) << "cut at " << cut;
        }
    }
    // A cut exactly behind the quote must still read, so the last line needs no line break. This
    // also keeps the loop from passing on a reader that never finds anything.
    EXPECT_EQ(ReadWineRegistryValue(kUserReg.substr(0, valueEnd), kGameKey, "Save Path"), kSavePath);
}

TEST(WineRegistryTest, HugeInputsReadInOnePass) {
    // 8 MiB in a single line. No time is measured, but a reader that went back over the line for
    // each character would take so long that it would be noticed.
    constexpr std::size_t kBig = std::size_t{8} * 1024 * 1024;
    // The backslashes pair up as escapes and no closing quote follows, so the whole run is read
    // and then rejected. The next two inputs likewise never close their name and their key.
    EXPECT_FALSE(ReadWineRegistryValue(Key("\"Save Path\"=\"" + std::string(kBig, '\\')), kGameKey, "Save Path"));
    EXPECT_FALSE(ReadWineRegistryValue(Key("\"" + std::string(kBig, 'a')), kGameKey, "Save Path"));
    EXPECT_FALSE(ReadWineRegistryValue("WINE REGISTRY Version 2\n[" + std::string(kBig, '\\'), kGameKey, "x"));

    std::string manyValues = Key("");
    // Every name differs, and the one asked for comes last, so all 200000 lines have to be read
    // and kept.
    for (int i = 0; i < 200000; ++i) manyValues += "\"v" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
    EXPECT_EQ(ReadWineRegistryValue(manyValues, kGameKey, "v199999"), "199999");

    // The same key appears 200000 times. Its sections count as one key in which the last value
    // written wins, hence "199999".
    std::string manyKeys = "WINE REGISTRY Version 2\n";
    for (int i = 0; i < 200000; ++i)
        manyKeys += "[Software\\\\Blizzard Entertainment\\\\Diablo II] " + std::to_string(i) + "\n\"x\"=\"" +
                    std::to_string(i) + "\"\n";
    EXPECT_EQ(ReadWineRegistryValue(manyKeys, kGameKey, "x"), "199999");
}

TEST(WineRegistryTest, ReadsUserRegOfAPrefix) {
    // The random number keeps test runs that happen at the same time out of each other's folder.
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / ("tallowby-winereg-" + std::to_string(std::random_device()()));
    std::filesystem::remove_all(prefix);
    std::filesystem::create_directories(prefix);

    EXPECT_FALSE(ReadWineUserKey(prefix.string(), kGameKey));  // no user.reg
    // An empty prefix gives no key, the same as a prefix without a user.reg.
    EXPECT_FALSE(ReadWineUserKey("", kGameKey));
    { std::ofstream(prefix / "user.reg", std::ios::binary) << kUserReg; }
    // The stream that wrote the file was a temporary, closed at the end of its statement, so the
    // contents are complete before this read.
    const auto key = ReadWineUserKey(prefix.string(), kGameKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->Find("Save Path")->text, kSavePath);

    // Grows the file that has just been read to one byte over the limit. Its text still starts
    // with the same key, yet it must now give none.
    std::filesystem::resize_file(prefix / "user.reg", kMaxWineUserRegBytes + 1);  // too large: not read
    EXPECT_FALSE(ReadWineUserKey(prefix.string(), kGameKey));
    std::filesystem::remove_all(prefix);
}

}  // namespace
}  // namespace tallowby
