// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/commandline.h"

#include <string_view>

#include "cli/applycommand.h"
#include "cli/backupcommands.h"
#include "cli/characterjson.h"
#include "cli/charactersummary.h"
#include "cli/consoledialogs.h"
#include "cli/editcommand.h"
#include "cli/foldercommands.h"
#include "cli/lintcommand.h"
#include "cli/setcommand.h"
#include "cli/writebackcheck.h"
#include "savefile/characterdocument.h"
#include "savefolder/savesummary.h"

namespace tallowby::cli {

namespace {

// Takes the arguments from raw strings to an exit status in two passes: the first sorts everything
// after the command into options and operands, the second checks the operand count and hands over
// to the command. Three commands are carried out here by loading a document or running the
// write-back checker; the others go to classes of their own. Results are written to `out` and
// problems to `err`, so that piped output stays free of messages. The name below starts the usage
// errors and the version line.
constexpr const char* kProgram = "tallowby-cli";

// Writes by length, not as a format, so a percent sign in a file name or a character's name is
// printed as it stands.
void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Prints the problem, then the whole help text, and returns the status, so that a caller can
// report and leave in one statement: "tallowby-cli: info takes one file" and exit 2.
int UsageError(std::FILE* err, const std::string& problem) {
    Write(err, std::string(kProgram) + ": " + problem + "\n" + CommandLine::Usage());
    return CommandLine::kExitUsage;
}

}  // namespace

// Goes to `out` when help is asked for and to `err` after a usage error. The options, operand
// counts and exit statuses described here are set by Run and the commands, so a change there needs
// one here.
std::string CommandLine::Usage() {
    // Every line fits 79 columns; a command's or option's text starts in column 27.
    return "Usage: tallowby-cli COMMAND [ARGUMENTS]\n"
           "Reads Diablo II character saves (.d2s) exactly as the Tallowby editor does.\n"
           "\n"
           "Commands:\n"
           "  info [--json] FILE      print the character in FILE (--json: one JSON object)\n"
           "  resave IN [OUT]         load IN and save it to OUT, or back to IN\n"
           "  set FILE KEY=VALUE...   set values as the character window does (the keys\n"
           "                          of info --json, skill.N for skill slot N) and\n"
           "                          save FILE as resave does; a line per value changed\n"
           "  apply FILE OPERATION... what the game gives, as the Character menu does:\n"
           "                          level-up:N, reset-attributes, reset-skills,\n"
           "                          max-character, max-skills, recompute-vitals; saved\n"
           "                          as set saves, a line per value changed\n"
           "  check FILE...           for each file, whether saving it as is gives it back\n"
           "  lint [--json] FILE...   what the game is known to refuse or crash on, a line\n"
           "                          per finding (FILE: what, where; a note, what the\n"
           "                          game changes or never makes: FILE: note: ...);\n"
           "                          --json: JSON array\n"
           "  backups [--json] FILE   list the backups kept of FILE, the newest (1) first\n"
           "  restore FILE [NUMBER]   put backup NUMBER in FILE's place (the newest when\n"
           "                          NUMBER is left out)\n"
           "  list [--json] FOLDER... a line per save of the folders (file, name, class,\n"
           "                          level, items, release); --json: JSON array\n"
           "  find [--json] TEXT FOLDER...\n"
           "                          every item of the folders' saves whose hint has\n"
           "                          the words of TEXT (FILE: location: hint)\n"
           "\n"
           "Options:\n"
           "  -h, --help              print this text\n"
           "  -v, --version           print the version\n"
           "  --no-backup             resave, set, apply, restore: keep no backup of the\n"
           "                          file replaced\n"
           "  --force                 resave, set, apply, restore: write a file that\n"
           "                          would not be written back as it was read\n"
           "                          (another release)\n"
           "  --                      every argument after it is a file name\n"
           "\n"
           "Exit status:\n"
           "  0  success; check: every file is given back; lint: nothing the game\n"
           "     refuses found (notes alone); find: something found\n"
           "  1  resave did not save, set refused a value or apply an operation\n"
           "     (nothing written) or did not save, restore restored nothing, backups\n"
           "     found no backup,\n"
           "     check found a file that differs, lint found what the game refuses, or\n"
           "     find found nothing\n"
           "  2  a wrong command line, info, check or lint cannot read a file, or list\n"
           "     or find cannot read a folder\n";
}

// Options may stand before, between or after the operands, but the command has to be the first
// argument. `--json info a.d2s` takes "--json" as the command, and ends as an unknown option.
int CommandLine::Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    if (args.empty()) return UsageError(err, "no command given");
    const std::string& command = args.front();

    std::vector<std::string> operands;
    bool json = false;
    bool noBackup = false;
    bool force = false;
    bool optionsEnded = false;
    // Starts at 1 because argument 0 is the command. The options are judged before the command
    // itself, so a wrong option is reported even when the command is unknown too.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The size test comes before a[0], so an empty argument is not indexed. An empty argument
        // and a lone "-" count as operands.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            operands.push_back(a);
        } else if (a == "--") {
            // Is not kept as an operand itself. After it `info -- -x.d2s` reads the file "-x.d2s",
            // and a second "--" would be a file name too.
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            // Leaves at once, before operands are counted, so `info --help` works without a file.
            // A wrong option further left is still reported first.
            Write(out, Usage());
            return kExitOk;
        } else if (a == "--json" && (command == "info" || command == "backups" || command == "lint" ||
                                     command == "list" || command == "find")) {
            // Accepted only for the commands that have a JSON form; elsewhere it falls through to
            // the usage error instead of being silently ignored.
            json = true;
        } else if (a == "--no-backup" &&
                   (command == "resave" || command == "restore" || command == "set" || command == "apply")) {
            noBackup = true;
        } else if (a == "--force" &&
                   (command == "resave" || command == "restore" || command == "set" || command == "apply")) {
            force = true;
        } else {
            // Also reached by an option that exists for other commands only: `check --json a.d2s`
            // is refused here.
            return UsageError(err, "unknown option '" + a + "'");
        }
    }

    // Help as the command itself. Further operands, as in `--help info`, are ignored.
    if (command == "--help" || command == "-h") {
        Write(out, Usage());
        return kExitOk;
    }
    if (command == "--version" || command == "-v") {
        Write(out, std::string(kProgram) + " " + TALLOWBY_VERSION + "\n");
        return kExitOk;
    }
    if (command == "info") {
        // The count is checked here because the command indexes operands[0] without looking at the
        // size.
        if (operands.size() != 1) return UsageError(err, "info takes one file");
        return info(operands, json, out, err);
    }
    if (command == "resave") {
        if (operands.empty() || operands.size() > 2) return UsageError(err, "resave takes one or two files");
        return resave(operands, noBackup, force, err);
    }
    if (command == "set") {
        // Operand 0 is the file and the rest are the assignments; the list is passed on whole. The
        // same holds for apply and its operations.
        if (operands.size() < 2) return UsageError(err, "set takes a file and at least one KEY=VALUE");
        return SetCommand::Run(operands, SaveOptions{noBackup, force}, out, err);
    }
    if (command == "apply") {
        if (operands.size() < 2) return UsageError(err, "apply takes a file and at least one OPERATION");
        return ApplyCommand::Run(operands, SaveOptions{noBackup, force}, out, err);
    }
    if (command == "check") {
        if (operands.empty()) return UsageError(err, "check takes at least one file");
        return check(operands, out);
    }
    if (command == "lint") {
        if (operands.empty()) return UsageError(err, "lint takes at least one file");
        return LintCommand::Run(operands, json, out, err);
    }
    if (command == "list") {
        if (operands.empty()) return UsageError(err, "list takes at least one folder");
        return FolderCommands::List(operands, json, out, err);
    }
    if (command == "find") {
        if (operands.size() < 2) return UsageError(err, "find takes a text and at least one folder");
        // Operand 0 is the text and the rest are folders: `find "ring" A B` searches A and B. A
        // text of several words has to be quoted in the shell, or its later words are taken as
        // folders.
        return FolderCommands::Find(operands[0], {operands.begin() + 1, operands.end()}, json, out, err);
    }
    if (command == "backups") {
        if (operands.size() != 1) return UsageError(err, "backups takes one file");
        return BackupCommands::List(operands, json, out, err);
    }
    if (command == "restore") {
        // The backup number is only counted here and passed on as text.
        if (operands.empty() || operands.size() > 2)
            return UsageError(err, "restore takes a file and an optional backup number");
        return BackupCommands::Restore(operands, noBackup, force, out, err);
    }
    // Words the message by the first character: "-x" is an unknown option, while "x" and a lone
    // "-" are unknown commands.
    if (command.size() > 1 && command[0] == '-') return UsageError(err, "unknown option '" + command + "'");
    return UsageError(err, "unknown command '" + command + "'");
}

int CommandLine::info(const std::vector<std::string>& operands, bool json, std::FILE* out, std::FILE* err) {
    // A file that is no version-71 save has none of its values: what it is, and exit 2.
    if (Bytes bytes; CharacterDocument::ReadSaveFile(operands[0], bytes)) {
        // Holds a description only when the bytes are something else. A file that cannot be read
        // skips this test, and the load below deals with it.
        if (const auto what = NotAnEarlySave(bytes)) {
            Write(err, std::string(kProgram) + ": " + Visible(operands[0]) + ": " + what->English() + "\n");
            return kExitUsage;
        }
    }
    CharacterDocument document(operands[0], false);
    // The dialogs write to `err`, so messages while loading do not mix with the JSON or text on
    // `out`.
    ConsoleDialogs dialogs(err);
    // A failed load is exit 2 here but 1 in resave, where 1 stands for every case of not having
    // saved.
    if (!document.LoadCharacterData(dialogs)) return kExitUsage;
    // Neither writer is called before the load has succeeded. The JSON text comes without a line
    // end, so one is added; the summary already ends with its own.
    Write(out, json ? CharacterJson::Write(document) + "\n" : CharacterSummary::Write(document));
    return kExitOk;
}

int CommandLine::resave(const std::vector<std::string>& operands, bool noBackup, bool force, std::FILE* err) {
    CharacterDocument document(operands[0], false);
    // The same dialogs serve the load and the save, so what they record covers the whole run.
    ConsoleDialogs dialogs(err);
    if (!document.LoadCharacterData(dialogs)) return kExitFailed;
    // Without OUT the file is saved over IN. The source path is handed to Save as well, next to
    // the target.
    const std::string& target = operands.size() == 2 ? operands[1] : operands[0];
    return EditCommand::Save(document, operands[0], target, SaveOptions{noBackup, force}, dialogs, err);
}

int CommandLine::check(const std::vector<std::string>& operands, std::FILE* out) {
    WriteBackCheck checker;
    bool differs = false;
    bool unreadable = false;
    std::string lines;
    // Every file is checked even after one differs or cannot be read, and each gets its line in
    // the order given.
    for (const std::string& path : operands) {
        const WriteBackCheck::Result result = checker.CheckFile(path);
        // The two flags are only ever raised; a good file later in the list does not clear them.
        differs = differs || result.outcome == WriteBackCheck::Outcome::Differs;
        unreadable = unreadable || result.outcome == WriteBackCheck::Outcome::Unreadable;
        lines += WriteBackCheck::Line(path, result);
        lines += '\n';
        // Lines are gathered and written in blocks of about 64 KiB (1 << 16 is 65536 bytes), so a
        // long list neither causes a write per file nor piles up in memory.
        if (lines.size() >= (std::size_t{1} << 16)) {
            Write(out, lines);
            lines.clear();
        }
    }
    // Writes what is left since the last full block.
    Write(out, lines);
    std::fflush(out);
    // An unreadable file outweighs one that differs: with one of each the status is 2, not 1.
    return unreadable ? kExitUsage : differs ? kExitFailed : kExitOk;
}

}  // namespace tallowby::cli
