// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tallowby {

// Every key, value name and default of the program's settings, in one place.
struct SettingNames {
    // The program's own key and its values.
    static constexpr std::string_view kOwnKey = "\\Software\\Tallowby";
    static constexpr std::string_view kD2sDirectory = "d2s Directory";          // text
    static constexpr std::string_view kIteDirectory = "ite Directory";          // text
    static constexpr std::string_view kOneSquareItems = "one square items";     // 32-bit number, 1 or 0
    static constexpr std::string_view kRecentPathPrefix = "Recentd2sPath";      // + two digits, text
    static constexpr std::string_view kBackups = "backups";                     // 32-bit number, 1 or 0
    static constexpr std::string_view kBackupsKept = "backups kept";            // 32-bit number, copies per file
    static constexpr std::string_view kCharactersFolder = "characters folder";  // text: the Characters panel's folder

    // The main window's place, size and state, as the window saves them
    // (base64 text); written when the main window closes.
    static constexpr std::string_view kMainWindowGeometry = "Main Window Geometry";  // text
    static constexpr std::string_view kMainWindowState = "Main Window State";        // text

    // The game's key, read on the first start only.
    static constexpr std::string_view kGameKey = "\\Software\\Blizzard Entertainment\\Diablo II";
    static constexpr std::string_view kGameSavePath = "Save Path";  // text

    // Defaults: what a missing value stands for.
    static constexpr std::int32_t kDefaultBackups = 1;
    static constexpr std::int32_t kDefaultBackupsKept = 50;
    static constexpr std::int32_t kFlagOn = 1;
    static constexpr std::int32_t kFlagOff = 0;

    // Number of entries of the recent-file list, values 00 to 09.
    static constexpr int kRecentCapacity = 10;

    // The value name of recent-file entry i: "Recentd2sPath00" to "Recentd2sPath09"
    // (at least two digits).
    static std::string RecentValueName(int i) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", i);
        return std::string(kRecentPathPrefix) + digits;
    }
};

}  // namespace tallowby
