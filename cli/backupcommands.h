// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "savefile/characterdocument.h"

namespace tallowby::cli {

// The command line's part in backups: `backups [--json] FILE` lists the copies
// kept of FILE, `restore FILE [NUMBER]` puts one back, and the saves of
// `resave` keep what they replace. Backups follow the program's settings
// "backups" and "backups kept" where the tool can read them (the settings file
// outside Windows), else the defaults; `--no-backup` turns them off for one run.
class BackupCommands {
public:
    // Lists the copies of operands[0], newest first, numbered from 1.
    static int List(const std::vector<std::string>& operands, bool json, std::FILE* out, std::FILE* err);
    // Restores copy operands[1] (the newest when left out) of operands[0]; a
    // copy that would not be written back as read only with `force`.
    static int Restore(const std::vector<std::string>& operands, bool noBackup, bool force, std::FILE* out,
                       std::FILE* err);

    // The hook through which `resave` keeps what it replaces; empty when backups
    // are off. A failure's reason goes to `failure`.
    static KeepReplacedBytes KeepReplaced(bool noBackup, std::optional<std::string>& failure);
    // The line that says why a save was refused for a failed backup.
    static std::string RefusedLine(const std::string& failure);
};

}  // namespace tallowby::cli
