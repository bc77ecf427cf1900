// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "cli/editcommand.h"

#include <vector>

#include "cli/backupcommands.h"
#include "cli/charactersummary.h"
#include "cli/commandline.h"
#include "cli/writebackcheck.h"

namespace tallowby::cli {

namespace {

// Takes a character file through a change and back to disk. Run loads the document, takes a
// snapshot of its values, lets the caller's function change it and hands it to Save; once that
// succeeds, ChangedLines compares the snapshot with the document and the differences go to `out`.
// Messages raised by the changes end up in ChangeDialogs as a refusal, while loading and saving
// use a plain ConsoleDialogs, whose Busy and Declined states Save reads to explain a failure.
constexpr const char* kProgram = "tallowby-cli";

void Write(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

}  // namespace

// The first message wins: later ones are dropped until ClearRefusal empties the text, since the
// first is taken as the cause. The base class is not called, so nothing is printed and
// MessageCount does not rise.
void ChangeDialogs::Message(const Text& text, const Text& caption) {
    if (refusal_.empty()) refusal_ = caption.English() + ": " + text.English();
}

// Has no caption to put in front, and shares refusal_ with Message, so whichever of the two comes
// first is kept.
void ChangeDialogs::ConversionError(const Text& text) {
    if (refusal_.empty()) refusal_ = text.English();
}

int EditCommand::Run(const std::string& file, const SaveOptions& options, const Changes& changes, std::FILE* out,
                     std::FILE* err) {
    CharacterDocument document(file, false);
    ConsoleDialogs dialogs(err);
    if (!document.LoadCharacterData(dialogs)) return CommandLine::kExitUsage;
    // Has to be taken before the changes run, because the same document is read again after the
    // save for the comparison.
    const SheetValues before = SheetValues::Of(document);
    ChangeDialogs changeDialogs(err);
    // A value here means refused. Changes made before the refused one may already be in the
    // document, but returning ahead of Save keeps them out of the file.
    if (const auto refused = changes(document, changeDialogs)) {
        Write(err, std::string(kProgram) + ": " + *refused + "; " + Visible(file) + " was not saved.\n");
        return CommandLine::kExitFailed;
    }
    const int status = Save(document, file, file, options, dialogs, err);
    // A failed save prints no change lines, so a line on `out` means the value was saved.
    if (status == CommandLine::kExitOk) Write(out, ChangedLines(before, SheetValues::Of(document)));
    return status;
}

int EditCommand::Save(CharacterDocument& document, const std::string& source, const std::string& target,
                      const SaveOptions& options, ConsoleDialogs& dialogs, std::FILE* err) {
    // A file that would not come back as read is saved only when asked for.
    if (document.WriteBackProblem() && !options.force) {
        Bytes bytes;
        // The bytes are read again from the source to find a more exact reason. If that read
        // fails, or the bytes are not foreign, the document's own problem is given instead.
        const auto foreign =
            CharacterDocument::ReadSaveFile(source, bytes) ? WriteBackCheck::Foreign(bytes) : std::nullopt;
        const Text why(MessageId::WouldNotWriteBack,
                       {Visible(source), foreign ? Text(foreign->reason) : *document.WriteBackProblem()});
        Write(err, std::string(kProgram) + ": " +
                       Text(MessageId::NotSavedUnlessForced, {why, Visible(target), "--force"}).English() + "\n");
        return CommandLine::kExitFailed;
    }
    // Handed to KeepReplaced and looked at again after the save: a value in it then means the
    // backup failed, and its text goes into the refusal line.
    std::optional<std::string> backupFailure;
    SaveHooks hooks;
    hooks.keepReplaced = BackupCommands::KeepReplaced(options.noBackup, backupFailure);
    hooks.waitForOthers = CommandLine::kWaitForOthers;
    if (document.SaveCharacterData(target, dialogs, hooks)) {
        // Still a success with status 0. The note goes to `err`, so that `out` carries change
        // lines alone.
        if (document.SaveWroteNothing())
            Write(err,
                  std::string(kProgram) + ": " + Visible(target) + " holds these bytes already; nothing written\n");
        return CommandLine::kExitOk;
    }
    // The first cause that applies is the one printed: a busy file, then a failed backup, then a
    // declined question. With none of them the status alone is returned from here.
    if (dialogs.Busy())
        Write(err, std::string(kProgram) + ": " + Text(MessageId::FileBusy, {Visible(target)}).English() +
                       "; it was not saved.\n");
    else if (backupFailure)
        Write(err, BackupCommands::RefusedLine(*backupFailure));
    else if (!dialogs.Declined().empty())
        Write(err, std::string(kProgram) + ": " + dialogs.Declined() + ": " + Visible(target) + " was not saved.\n");
    return CommandLine::kExitFailed;
}

std::string EditCommand::ChangedLines(const SheetValues& a, const SheetValues& b) {
    std::string lines;
    auto line = [&lines](const std::string& key, const std::string& old, const std::string& now) {
        // Compares the printed forms, so a gold value going from 100 to 250 gives "100 -> 250" and
        // an unchanged one gives no line.
        if (old != now) lines += key + ": " + old + " -> " + now + "\n";
    };
    auto number = [&line](const char* key, auto old, auto now) { line(key, std::to_string(old), std::to_string(now)); };
    // A value that leaves the file or comes back says so.
    auto stat = [&](layout::Stat s, auto old, auto now) {
        // The mark is part of the compared text, so a stat that goes from missing to a stored zero
        // still shows as "0 (absent) -> 0".
        const auto shown = [](auto value, bool present) {
            return std::to_string(value) + (present ? "" : " (absent)");
        };
        line(SheetValues::StatKey(s), shown(old, a.Has(s)), shown(now, b.Has(s)));
    };
    using layout::Stat;
    line("name", Visible(a.name), Visible(b.name));
    number("class", a.charClass, b.charClass);
    number("hardcore", a.hardcore, b.hardcore);
    number("difficulty", a.difficulty, b.difficulty);
    number("selectLevel", a.selectLevel, b.selectLevel);
    stat(Stat::Level, a.level, b.level);
    stat(Stat::Experience, a.experience, b.experience);
    stat(Stat::Strength, a.strength, b.strength);
    stat(Stat::Energy, a.energy, b.energy);
    stat(Stat::Dexterity, a.dexterity, b.dexterity);
    stat(Stat::Vitality, a.vitality, b.vitality);
    stat(Stat::Life, a.life, b.life);
    stat(Stat::MaxLife, a.maxLife, b.maxLife);
    stat(Stat::Mana, a.mana, b.mana);
    stat(Stat::MaxMana, a.maxMana, b.maxMana);
    stat(Stat::Stamina, a.stamina, b.stamina);
    stat(Stat::MaxStamina, a.maxStamina, b.maxStamina);
    stat(Stat::StatPoints, a.statPoints, b.statPoints);
    stat(Stat::SkillPoints, a.skillPoints, b.skillPoints);
    stat(Stat::Gold, a.gold, b.gold);
    stat(Stat::StashGold, a.stashGold, b.stashGold);
    // Slots are counted on `a` and used to index both, so `b` must have at least as many. The
    // temporary key string lives until the call to number ends, which keeps its c_str() valid.
    for (std::size_t slot = 0; slot < a.skills.size(); ++slot)
        number(("skill." + std::to_string(slot)).c_str(), a.skills[slot], b.skills[slot]);
    return lines;
}

}  // namespace tallowby::cli
