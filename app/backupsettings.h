// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <optional>

#include "backups/backupstore.h"
#include "savefile/characterdocument.h"

namespace tallowby {

class Settings;

// The program's backup settings, "backups" (on unless switched off) and
// "backups kept" (copies per file beside the first), read from the settings
// store whenever they are needed, so that every save follows the latest
// choice; and what they make of a save and of the restore list.
class BackupSettings {
public:
    explicit BackupSettings(Settings& settings) : settings_(settings) {}

    bool Enabled() const;
    int Kept() const;
    // Writes "backups"; false when it could not be stored.
    bool SetEnabled(bool on);
    // Writes "backups kept" (at least 1); false when it could not be stored.
    bool SetKept(int kept);

    // The user's backup store; without a data folder (no HOME) it has no
    // root, lists nothing and fails every backup, saying why.
    BackupStore Store() const;

    // The hook of one save: empty when backups are off.
    KeepReplacedBytes ForSave() const;

private:
    std::optional<std::int32_t> read(std::string_view name) const;

    Settings& settings_;
};

}  // namespace tallowby
