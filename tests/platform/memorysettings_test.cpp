// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/memorysettings.h"

#include <gtest/gtest.h>

#include "base/settingnames.h"

namespace tallowby {
namespace {

using Log = std::vector<std::string>;

TEST(SettingNamesTest, RecentValueNamesHaveTwoDigits) {
    EXPECT_EQ(SettingNames::RecentValueName(0), "Recentd2sPath00");
    // The index is padded with a zero to two digits, so 7 gives "07". The cases 9 and 10 stand on
    // either side of the point where the padding stops.
    EXPECT_EQ(SettingNames::RecentValueName(7), "Recentd2sPath07");
    EXPECT_EQ(SettingNames::RecentValueName(9), "Recentd2sPath09");
    EXPECT_EQ(SettingNames::RecentValueName(10), "Recentd2sPath10");
}

TEST(MemorySettingsTest, RecordsEveryCallInOrder) {
    MemorySettings settings;
    // Put stores a value without an open key and leaves no line in the log: the expected log below
    // begins with the first OpenKey.
    settings.Put(SettingNames::kGameKey, SettingNames::kGameSavePath, std::string("C:\\save\\"));

    // Nothing has been stored under this key yet, so ExistingOnly fails. The failed open needs no
    // CloseKey, and the same key opens further down with CreateIfMissing.
    EXPECT_FALSE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly));
    ASSERT_TRUE(settings.OpenKey(SettingNames::kGameKey, OpenMode::ExistingOnly));
    const auto path = settings.ReadString(SettingNames::kGameSavePath);
    settings.CloseKey();
    ASSERT_TRUE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing));
    settings.WriteString(SettingNames::kD2sDirectory, *path);
    settings.WriteInteger(SettingNames::kOneSquareItems, 0);
    // The result is dropped because the call is made for its log line. A stored 0 is logged as "->
    // 0", which differs from the "-> none" of a read that finds nothing.
    settings.ReadInteger(SettingNames::kOneSquareItems);
    settings.ValueExists(SettingNames::RecentValueName(0));
    settings.CloseKey();

    // The whole log is compared, so a missing, extra or reordered call fails the test, and refused
    // opens count as calls too.
    EXPECT_EQ(settings.log, (Log{
                                "open \\Software\\Tallowby nocreate -> false",
                                "open \\Software\\Blizzard Entertainment\\Diablo II nocreate -> true",
                                "read Save Path -> C:\\save\\",
                                "close",
                                "open \\Software\\Tallowby create -> true",
                                "write d2s Directory=C:\\save\\",
                                "writeint one square items=0",
                                "readint one square items -> 0",
                                "exists Recentd2sPath00 -> false",
                                "close",
                            }));
    // Get is given the key by name, so it finds the value after CloseKey.
    EXPECT_EQ(settings.Get(SettingNames::kOwnKey, SettingNames::kD2sDirectory),
              MemorySettings::Value(std::string("C:\\save\\")));
}

// Like the registry: typed values, names without regard to letter case, and
// nothing works without an open key.
TEST(MemorySettingsTest, BehavesLikeTheRegistry) {
    MemorySettings settings;
    // Text and number hold the same digits, so a read that converted between the types would
    // return 12 below instead of nothing.
    settings.Put("\\Software\\Tallowby", "text", std::string("12"));
    settings.Put("\\Software\\Tallowby", "number", std::int32_t{12});
    settings.Put("\\Software\\Tallowby", "binary", MemorySettings::Unreadable{});

    EXPECT_FALSE(settings.ReadString("text"));  // no key open
    EXPECT_FALSE(settings.WriteString("text", "x"));
    // The key was stored as "Tallowby" under "Software"; opening it in other letter case must find
    // the same values.
    ASSERT_TRUE(settings.OpenKey("\\SOFTWARE\\tallowby", OpenMode::ExistingOnly));
    EXPECT_EQ(settings.ReadString("TEXT"), "12");
    EXPECT_FALSE(settings.ReadInteger("text"));
    EXPECT_EQ(settings.ReadInteger("number"), 12);
    EXPECT_FALSE(settings.ReadString("number"));
    EXPECT_FALSE(settings.ReadString("binary"));
    EXPECT_FALSE(settings.ReadInteger("binary"));
    // A value that neither read can return still counts as existing.
    EXPECT_TRUE(settings.ValueExists("binary"));
    settings.CloseKey();
    EXPECT_FALSE(settings.WriteInteger("number", 1));

    // Calls refused for want of an open key are logged as well, at both ends of the test.
    EXPECT_EQ(settings.log.front(), "read text -> none");
    EXPECT_EQ(settings.log.back(), "writeint number=1 -> false");
}

TEST(MemorySettingsTest, RefusedCreateSkipsTheWrite) {
    MemorySettings settings;
    // This must be set before OpenKey, which then fails even with CreateIfMissing. No key is open
    // afterwards, so the write is refused and the key does not come into being.
    settings.refuseCreate = true;
    EXPECT_FALSE(settings.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing));
    EXPECT_FALSE(settings.WriteString(SettingNames::kIteDirectory, "/x/"));
    EXPECT_FALSE(settings.HasKey(SettingNames::kOwnKey));
    EXPECT_EQ(settings.log, (Log{"open \\Software\\Tallowby create -> false", "write ite Directory=/x/ -> false"}));
}

}  // namespace
}  // namespace tallowby
