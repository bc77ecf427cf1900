// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "cli/backupcommands.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "backups/backupstore.h"
#include "base/wholefile.h"
#ifdef _WIN32
#include <climits>

#include "base/windowsregistry.h"
#endif
#include "base/latin1.h"
#include "base/settingnames.h"
#include "cli/charactersummary.h"
#include "cli/commandline.h"
#include "cli/jsonwriter.h"
#include "cli/writebackcheck.h"
#include "savefile/savelayout.h"
#include "savefile/skilltables.h"

namespace tallowby::cli {

namespace {

// Lists the backups of a save file, restores one of them, and supplies the callback that keeps a
// file's old bytes before they are replaced. List, Restore and KeepReplaced each read the user's
// backup settings afresh through ReadChoice and build a BackupStore from them, so no state is held
// between calls. List and Restore count copies from 1 in the order the store returns them, which
// is what lets a number printed by one be given to the other. Errors go to err with a failing exit
// code, results to out.
void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

// The initial values are what ReadChoice returns wherever a setting is missing or unusable, so
// each setting falls back on its own.
struct BackupChoice {
    bool on = SettingNames::kDefaultBackups != 0;
    int kept = SettingNames::kDefaultBackupsKept;
};

#ifndef _WIN32  // only the settings file, which Windows does not have, is read this way
// A carriage return is cut only at the end, where getline leaves it in a file with CRLF line ends.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}
#endif

// The whole text must be a number that fits an int: "5x", " 5", "+5" and an empty text give
// nullopt. "-3" is accepted, so callers check the range themselves.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The two backup values of the program's settings file, where the windows
// keep them (Tallowby/Tallowby.conf in the configuration folder, values under
// [General], a space in a name written as %20). A file that is missing or
// damaged leaves the defaults. On Windows the values are in the registry, under
// the program's own key.
BackupChoice ReadChoice() {
    BackupChoice choice;
#ifdef _WIN32
    if (const auto on = WindowsRegistry::ReadUserNumber(SettingNames::kOwnKey, SettingNames::kBackups))
        choice.on = *on != 0;
    const auto kept = WindowsRegistry::ReadUserNumber(SettingNames::kOwnKey, SettingNames::kBackupsKept);
    // The upper bound is tested before the cast, as a registry number above INT_MAX would not fit
    // the int. Zero or a number out of range keeps the default.
    if (kept && *kept > 0 && *kept <= static_cast<std::uint32_t>(INT_MAX)) choice.kept = static_cast<int>(*kept);
#else
    std::filesystem::path config;
    // A relative XDG_CONFIG_HOME counts as unset, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        return choice;
    const auto bytes = ReadWholeFile((config / "Tallowby" / "Tallowby.conf").string());
    if (!bytes) return choice;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    const std::string backupsKey(SettingNames::kBackups);
    std::string keptKey(SettingNames::kBackupsKept);
    // Brings the key into the form the file uses, one space per turn. The loop ends because the
    // replacement holds no space itself.
    for (std::size_t at; (at = keptKey.find(' ')) != std::string::npos;) keptKey.replace(at, 1, "%20");
    bool general = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string text = Trimmed(line);
        if (!text.empty() && text.front() == '[') {
            // Any other section header switches this off again, so a key of the same name in
            // another section is not taken.
            general = text == "[General]";
            continue;
        }
        const auto equals = text.find('=');
        if (!general || equals == std::string::npos) continue;
        const std::string key = Trimmed(std::string_view(text).substr(0, equals));
        const auto value = Number(Trimmed(std::string_view(text).substr(equals + 1)));
        // A value that is no whole number is passed over and leaves the choice as it stands. If a
        // key occurs twice, the last usable line wins.
        if (!value) continue;
        if (key == backupsKey) choice.on = *value != 0;
        if (key == keptKey && *value > 0) choice.kept = *value;
    }
#endif
    return choice;
}

// On nullopt the message has already been written, so callers just return their exit code.
std::optional<BackupStore> Store(int kept, std::FILE* err) {
    const auto root = BackupStore::DefaultRoot();
    if (!root) {
        Write(err, "tallowby-cli: there is no folder for backups (neither XDG_DATA_HOME nor HOME is set)\n");
        return std::nullopt;
    }
    return BackupStore(*root, kept);
}

// A backup may hold a class number the tables do not know. The check keeps such a number from
// being used as an index and shows it as, for example, "class 9" when 9 is unknown.
std::string ClassName(int charClass) {
    if (!SkillTables::IsKnownClass(charClass)) return "class " + std::to_string(charClass);
    return SkillTables::ClassNames()[static_cast<std::size_t>(charClass)];
}

}  // namespace

// Needs the file as operands[0]; the caller must have checked the count.
int BackupCommands::List(const std::vector<std::string>& operands, bool json, std::FILE* out, std::FILE* err) {
    const auto store = Store(ReadChoice().kept, err);
    if (!store) return CommandLine::kExitFailed;
    const std::string& file = operands[0];
    Text problem;
    const auto copies = store->List(file, &problem);
    // An empty list has two meanings: with a problem the store could not list the copies, without
    // one there simply are none. A problem that comes along with some copies does not stop the
    // listing.
    if (copies.empty() && !problem.Empty()) {
        Write(err, "tallowby-cli: " + Visible(problem.English()) + "\n");
        return CommandLine::kExitFailed;
    }
    if (json) {
        JsonWriter w;
        w.BeginObject();
        w.Key("file");
        w.String(BackupStore::AbsolutePath(file));
        w.Key("folder");
        w.String(store->FolderFor(file));
        w.Key("backups");
        w.BeginArray();
        int number = 1;
        for (const BackupCopy& c : copies) {
            const BackupSummary s = BackupStore::Summarize(c.path);
            w.BeginObject();
            w.Key("number");
            w.Number(number++);
            w.Key("time");
            w.String(BackupStore::UtcText(c.takenAt));
            w.Key("size");
            w.Unsigned(c.size);
            w.Key("path");
            w.String(c.path);
            w.Key("readable");
            w.Bool(s.readable);
            // The character's fields are left out for a copy that cannot be read, so a script
            // should test "readable" before using them.
            if (s.readable) {
                w.Key("name");
                // The name is stored as Latin-1 and is converted because the output is UTF-8.
                w.String(Latin1ToUtf8(s.name));
                w.Key("class");
                w.Number(s.charClass);
                w.Key("level");
                w.Unsigned(s.level);
                w.Key("experience");
                w.Unsigned(s.experience);
                w.Key("itemCount");
                w.Unsigned(s.itemCount);
            }
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        Write(out, w.Text() + "\n");
        // Without backups the JSON is still written, with an empty array, and the exit code alone
        // tells of the failure. The plain listing below writes an error line instead.
        return copies.empty() ? CommandLine::kExitFailed : CommandLine::kExitOk;
    }
    if (copies.empty()) {
        Write(err, "tallowby-cli: no backups of " + Visible(file) + "\n");
        return CommandLine::kExitFailed;
    }
    std::string lines;
    int number = 1;
    for (const BackupCopy& c : copies) {
        const BackupSummary s = BackupStore::Summarize(c.path);
        lines += std::to_string(number++) + "  " + BackupStore::UtcText(c.takenAt) + "  " + std::to_string(c.size) +
                 " bytes  ";
        if (s.readable)
            lines +=
                Visible(Latin1ToUtf8(s.name)) + "  level " + std::to_string(s.level) + "  " + ClassName(s.charClass);
        else
            lines += "cannot be read";
        lines += '\n';
    }
    Write(out, lines);
    return CommandLine::kExitOk;
}

int BackupCommands::Restore(const std::vector<std::string>& operands, bool noBackup, bool force, std::FILE* out,
                            std::FILE* err) {
    // Without a second operand the newest backup is taken.
    std::size_t number = 1;
    if (operands.size() == 2) {
        const auto n = Number(operands[1]);
        // Stops 0 and negative numbers before the cast to size_t, where -1 would become a huge
        // number, and before number - 1 is used as an index.
        if (!n || *n < 1) {
            Write(err, "tallowby-cli: '" + operands[1] + "' is not a backup number (1 is the newest)\n" +
                           CommandLine::Usage());
            return CommandLine::kExitUsage;
        }
        number = static_cast<std::size_t>(*n);
    }
    const BackupChoice choice = ReadChoice();
    const auto store = Store(choice.kept, err);
    if (!store) return CommandLine::kExitFailed;
    const std::string& file = operands[0];
    Text listProblem;
    const auto copies = store->List(file, &listProblem);
    if (copies.empty() && !listProblem.Empty()) {
        Write(err, "tallowby-cli: " + Visible(listProblem.English()) + "; nothing restored\n");
        return CommandLine::kExitFailed;
    }
    if (copies.empty()) {
        Write(err, "tallowby-cli: no backups of " + Visible(file) + "; nothing restored\n");
        return CommandLine::kExitFailed;
    }
    // The upper half of the range check: with 3 copies, number 4 ends here and number 3 reads
    // copies[2].
    if (number > copies.size()) {
        Write(err, "tallowby-cli: " + Visible(file) + " has " + std::to_string(copies.size()) + " backup" +
                       (copies.size() == 1 ? "" : "s") + ", no number " + std::to_string(number) +
                       "; nothing restored\n");
        return CommandLine::kExitFailed;
    }
    const BackupCopy& copy = copies[number - 1];
    // A copy that would not come back as read (a save of another release, a
    // record cut short) is put back only when asked for by --force.
    const auto bytes = ReadWholeFile(copy.path, layout::kMaxSaveFileSize);
    // With --force the write-back check is not run at all. Otherwise only the outcome Differs
    // stops the restore.
    if (bytes && !force && BackupStore::Summarize(copy.path).readable) {
        const WriteBackCheck::Result result = WriteBackCheck().CheckBytes(*bytes);
        if (result.outcome == WriteBackCheck::Outcome::Differs) {
            const Text why(MessageId::WouldNotWriteBack,
                           {"backup " + std::to_string(number) + " of " + Visible(file), result.reason});
            Write(err, "tallowby-cli: " + Text(MessageId::NotRestoredUnlessForced, {why, "--force"}).English() + "\n");
            return CommandLine::kExitFailed;
        }
    }
    // The current file is kept only if the settings have backups on and --no-backup was not given;
    // either one is enough to turn it off.
    const bool keepCurrent = choice.on && !noBackup;
    // A returned problem means the restore failed, and no value means it is done.
    if (const auto problem = store->Restore(file, copy, keepCurrent, CommandLine::kWaitForOthers)) {
        // The current file could not be kept: restoring without keeping it may do.
        const bool currentNotKept = problem->IsMessage() && (problem->Id() == MessageId::CurrentFileCannotBeRead ||
                                                             problem->Id() == MessageId::CurrentFileNotBackedUp);
        Write(err,
              "tallowby-cli: " + Visible(problem->English()) + "; nothing restored" +
                  (keepCurrent && currentNotKept ? " (give --no-backup to restore without keeping the current file)"
                                                 : "") +
                  "\n");
        return CommandLine::kExitFailed;
    }
    Write(out, "Restored " + Visible(file) + " from backup " + std::to_string(number) + " of " +
                   BackupStore::UtcText(copy.takenAt) + "\n");
    return CommandLine::kExitOk;
}

// Gives back an empty callback when backups are off, so the caller must allow for one that cannot
// be called. The callback holds its own store but only a reference to failure, which must
// therefore outlive it and should be empty at the start.
KeepReplacedBytes BackupCommands::KeepReplaced(bool noBackup, std::optional<std::string>& failure) {
    if (noBackup) return {};
    const BackupChoice choice = ReadChoice();
    if (!choice.on) return {};
    return [store = BackupStore(BackupStore::DefaultRoot().value_or(""), choice.kept), &failure](
               const std::string& target, std::span<const std::uint8_t> bytes, Replacement) -> std::optional<Text> {
        // Only the outcome Failed counts as an error; with any other outcome the replacement goes
        // ahead.
        if (const auto taken = store.Take(target, bytes); taken.outcome == BackupStore::TakeResult::Outcome::Failed)
            failure = taken.problem.English();
        // Tests failure and not this call's outcome, so once one copy has failed every later call
        // reports that failure too. The text reaches the caller both ways, as the return value and
        // through the reference.
        return failure ? std::optional<Text>(*failure) : std::nullopt;
    };
}

// Only builds the line, with its line end; writing it and choosing the exit code are left to the
// caller.
std::string BackupCommands::RefusedLine(const std::string& failure) {
    return "tallowby-cli: Backup failed: " + failure +
           "; the file was not saved. Give --no-backup to save without a backup.\n";
}

}  // namespace tallowby::cli
