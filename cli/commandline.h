// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tallowby::cli {

// The command line of `tallowby-cli`: reads the arguments, runs one command
// (info, resave, set, check, lint, backups, restore, list, find) or prints the help or the version, and gives the exit
// status. Output goes to `out`, messages and usage errors to `err`.
class CommandLine {
public:
    static int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;  // resave: not saved; check: some file differs
    static constexpr int kExitUsage = 2;   // also info: cannot open; check: some file cannot be read
    // How long resave and restore wait for another program that holds the file open.
    static constexpr std::chrono::milliseconds kWaitForOthers{3000};

    // The help text.
    static std::string Usage();

private:
    static int info(const std::vector<std::string>& operands, bool json, std::FILE* out, std::FILE* err);
    static int resave(const std::vector<std::string>& operands, bool noBackup, bool force, std::FILE* err);
    static int check(const std::vector<std::string>& operands, std::FILE* out);
};

}  // namespace tallowby::cli
