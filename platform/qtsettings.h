// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/settings.h"
#include "platform/winereg.h"

class QSettings;

namespace tallowby {

// The program's Settings on this platform. On Windows both keys are the
// current user's registry, through QSettings' native format. Elsewhere the
// program's key "\Software\Tallowby" is an INI file, by default
// Tallowby/Tallowby.conf in the user's configuration folder, and the game's key
// "\Software\Blizzard Entertainment\Diablo II" is read from the Wine prefix's
// user.reg; its "Save Path" is given as the local folder behind the Windows
// path. The game's key is only ever read. Any other key does not open.
//
// The INI file is the key: the key exists when the file exists. A value that
// is not stored as text reads as no text; a value that is not a decimal 32-bit
// number reads as no number.
class QtSettings : public Settings {
public:
    // Where the settings live outside Windows.
    struct Locations {
        std::string configFile;  // the program's INI file
        std::string winePrefix;  // the Wine prefix holding user.reg and dosdevices/
    };

    // $XDG_CONFIG_HOME/Tallowby/Tallowby.conf (XDG_CONFIG_HOME defaults to
    // ~/.config) and DefaultWinePrefix().
    static Locations DefaultLocations();

    QtSettings();
    explicit QtSettings(Locations locations);
    ~QtSettings() override;
    QtSettings(const QtSettings&) = delete;
    QtSettings& operator=(const QtSettings&) = delete;

    const Locations& locations() const { return locations_; }

    bool OpenKey(std::string_view key, OpenMode mode) override;
    std::optional<std::string> ReadString(std::string_view name) override;
    bool WriteString(std::string_view name, std::string_view value) override;
    std::optional<std::int32_t> ReadInteger(std::string_view name) override;
    bool WriteInteger(std::string_view name, std::int32_t value) override;
    bool ValueExists(std::string_view name) override;
    void CloseKey() override;

private:
    enum class OpenKeyKind { None, Own, Game };

    bool OpenOwnKey(OpenMode mode);
    bool OpenGameKey();

    Locations locations_;
    OpenKeyKind open_ = OpenKeyKind::None;
    std::unique_ptr<QSettings> settings_;     // the program's key; on Windows also the game's
    std::optional<WineRegistryKey> wineKey_;  // the game's key outside Windows
};

}  // namespace tallowby
