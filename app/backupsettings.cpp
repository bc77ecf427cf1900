// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/backupsettings.h"

#include <algorithm>

#include "base/settingnames.h"
#include "platform/settings.h"

namespace tallowby {

// Reads and writes two numbers in a settings store and makes of them a backup store and the hook
// for one save. Nothing is cached: each read opens the key and closes it again, so a change counts
// from the next call. Where a read comes back empty, the getters fall back to a default.
std::optional<std::int32_t> BackupSettings::read(std::string_view name) const {
    if (!settings_.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly)) return std::nullopt;
    const auto value = settings_.ReadInteger(name);
    settings_.CloseKey();
    return value;
}

bool BackupSettings::Enabled() const {
    return read(SettingNames::kBackups).value_or(SettingNames::kDefaultBackups) != 0;
}

int BackupSettings::Kept() const {
    const auto kept = read(SettingNames::kBackupsKept);
    // A stored 0 or -3 counts as unset and gives the default.
    return kept && *kept > 0 ? *kept : SettingNames::kDefaultBackupsKept;
}

bool BackupSettings::SetEnabled(bool on) {
    if (!settings_.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing)) return false;
    const bool ok = settings_.WriteInteger(SettingNames::kBackups, on ? SettingNames::kFlagOn : SettingNames::kFlagOff);
    settings_.CloseKey();
    return ok;
}

bool BackupSettings::SetKept(int kept) {
    if (!settings_.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing)) return false;
    // Zero and negative counts are stored as 1, as Kept() would not accept them.
    const bool ok = settings_.WriteInteger(SettingNames::kBackupsKept, std::max(kept, 1));
    settings_.CloseKey();
    return ok;
}

BackupStore BackupSettings::Store() const { return BackupStore(BackupStore::DefaultRoot().value_or(""), Kept()); }

KeepReplacedBytes BackupSettings::ForSave() const {
    if (!Enabled()) return {};
    // The store is built here and kept in the hook, so its root and count are fixed now; a later
    // SetKept reaches only hooks made after it.
    return [store = Store()](const std::string& target, std::span<const std::uint8_t> bytes,
                             Replacement) -> std::optional<Text> {
        const auto taken = store.Take(target, bytes);
        if (taken.outcome == BackupStore::TakeResult::Outcome::Failed) return taken.problem;
        return std::nullopt;
    };
}

}  // namespace tallowby
