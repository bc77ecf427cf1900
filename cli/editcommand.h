// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "base/dialogs.h"
#include "cli/consoledialogs.h"
#include "cli/sheetvalues.h"
#include "savefile/characterdocument.h"

namespace tallowby::cli {

// How a command that writes a save saves it: as resave does, with a backup
// of the file replaced unless noBackup, and a file that would not be written
// back as it was read only when forced.
struct SaveOptions {
    bool noBackup = false;
    bool force = false;
};

// The Dialogs under which a command's changes are made: the first message a
// change shows (a conversion error, "Gold amount too high") is kept as the
// reason the change is refused, and no message is printed; every question is
// answered as the console answers it.
class ChangeDialogs : public ConsoleDialogs {
public:
    explicit ChangeDialogs(std::FILE* stream) : ConsoleDialogs(stream) {}
    void Message(const Text& text, const Text& caption) override;
    void ConversionError(const Text& text) override;
    // The first message shown, in English; empty when none was.
    const std::string& Refusal() const { return refusal_; }
    void ClearRefusal() { refusal_.clear(); }

private:
    std::string refusal_;
};

// What the commands that change a character share (`set` and `apply`): the
// file loaded as the editor loads it, the changes made through the
// document's own commands, one line per value changed on `out`
// ("key: old -> new", in the order of info --json), and the save made as
// resave makes it. A change that is refused leaves the file unwritten.
class EditCommand {
public:
    // Makes the changes to the document: returns why one is refused ("KEY:
    // reason"), or no value when every change was made. Messages the
    // changes show reach `dialogs` (ChangeDialogs::Refusal holds the first).
    using Changes = std::function<std::optional<std::string>(CharacterDocument&, ChangeDialogs& dialogs)>;

    // Exit status as the command line gives it: 0 saved, 1 refused or not
    // saved (the reason on `err`), 2 the file cannot be read.
    static int Run(const std::string& file, const SaveOptions& options, const Changes& changes, std::FILE* out,
                   std::FILE* err);

    // Saves a loaded document to `target` as resave does: 0 saved, 1 not
    // (the reason on `err`). `source` is the file the document was read from.
    static int Save(CharacterDocument& document, const std::string& source, const std::string& target,
                    const SaveOptions& options, ConsoleDialogs& dialogs, std::FILE* err);

    // The lines "key: old -> new" for each value that differs, in the order
    // of info --json; a skill is "skill.N".
    static std::string ChangedLines(const SheetValues& before, const SheetValues& after);
};

}  // namespace tallowby::cli
