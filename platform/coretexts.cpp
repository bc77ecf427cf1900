// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "platform/coretexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace tallowby {

namespace {

// Every text of the core that a window shows, letter for letter as the core
// holds it: messages and their captions, the reasons of the write-back check,
// and the entries of the lists the windows fill from the core's tables. The
// game's own names (classes, skills, quests, waypoints, items, uniques, sets)
// stay as the game's English release names them.
[[maybe_unused]] constexpr const char* kTexts[] = {
    // platform/dialogs.h: the caption of the conversion error
    QT_TRANSLATE_NOOP("tallowby::core", "Diablo II Character Editor"),
    // savefile/characterdocument.h
    QT_TRANSLATE_NOOP("tallowby::core", "Failed to open file"),
    QT_TRANSLATE_NOOP("tallowby::core", "Error"),
    QT_TRANSLATE_NOOP("tallowby::core", "Warning"),
    QT_TRANSLATE_NOOP("tallowby::core",
                      "Your current life or max mana does not appear correct. This can happen when you are either "
                      "cursed or are wearing +life or +mana items. Please remove any +life or +mana items in game, "
                      "then wait 30 seconds and save and exit before editing life/mana values."),
    QT_TRANSLATE_NOOP("tallowby::core", "Error saving the character"),
    QT_TRANSLATE_NOOP("tallowby::core", "Could not write to the specified path"),
    QT_TRANSLATE_NOOP("tallowby::core", "Failed to write character header.  File may be corrupted"),
    QT_TRANSLATE_NOOP("tallowby::core", "Error writing to file"),
    QT_TRANSLATE_NOOP("tallowby::core", "An unknown error has occured"),
    QT_TRANSLATE_NOOP("tallowby::core", "Save before closing?"),
    QT_TRANSLATE_NOOP("tallowby::core", "Last changes not saved!"),
    QT_TRANSLATE_NOOP("tallowby::core", "Save character as..."),
    QT_TRANSLATE_NOOP("tallowby::core", "Diablo II save files (*.d2s)"),
    QT_TRANSLATE_NOOP("tallowby::core", "All files (*.*)"),
    QT_TRANSLATE_NOOP("tallowby::core", "File changed by another program"),
    QT_TRANSLATE_NOOP("tallowby::core", "Backup failed"),
    QT_TRANSLATE_NOOP("tallowby::core", "The other program's version is kept among the backups."),
    QT_TRANSLATE_NOOP("tallowby::core", "The other program's changes will be lost."),
    QT_TRANSLATE_NOOP("tallowby::core",
                      "The folder of this file takes no new files, so the file would be rewritten in place, and a "
                      "save that fails part way through leaves it damaged. Tallowby rewrites a file in place only "
                      "once a backup of it is kept."),
    // backups/backupstore.cpp: why a backup could not be taken
    QT_TRANSLATE_NOOP("tallowby::core", "there is no folder for backups (neither XDG_DATA_HOME nor HOME is set)"),
    QT_TRANSLATE_NOOP("tallowby::core",
                      "This file does not start with the signature and version of an early save: it may be a save "
                      "of another release of the game. Editing and saving it may damage the character: keep a copy "
                      "of the file."),
    // The reasons why a file would not be written back exactly.
    QT_TRANSLATE_NOOP("tallowby::core", "it does not start with the signature and version of an early save"),
    QT_TRANSLATE_NOOP("tallowby::core", "the file is shorter than its header"),
    QT_TRANSLATE_NOOP("tallowby::core", "the file ends before its item list"),
    QT_TRANSLATE_NOOP("tallowby::core", "an item record is cut short at the end of the file"),
    QT_TRANSLATE_NOOP("tallowby::core", "the file holds fewer items than its count announces"),
    QT_TRANSLATE_NOOP("tallowby::core", "an item announces more gems than the file holds"),
    QT_TRANSLATE_NOOP("tallowby::core", "the file ends inside the corpse section"),
    QT_TRANSLATE_NOOP("tallowby::core", "the corpse marker differs from the corpse block"),
    QT_TRANSLATE_NOOP("tallowby::core", "a gem record carries a gem count of its own"),
    // savefile/charactersheet.h
    QT_TRANSLATE_NOOP("tallowby::core",
                      "Amount of gold can't be raised above max for your level or the game will zero it"),
    QT_TRANSLATE_NOOP("tallowby::core", "Gold amount too high"),
    // savefile/skilltables.cpp: the difficulty and hardcore lists
    QT_TRANSLATE_NOOP("tallowby::core", "Normal"),
    QT_TRANSLATE_NOOP("tallowby::core", "Nightmare"),
    QT_TRANSLATE_NOOP("tallowby::core", "Hell"),
    QT_TRANSLATE_NOOP("tallowby::core", "Hell (Lord/Lady/Duke/Duchess)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Hell (Baron/Baroness/King/Queen)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Not hardcore"),
    QT_TRANSLATE_NOOP("tallowby::core", "Live hardcore"),
    QT_TRANSLATE_NOOP("tallowby::core", "Dead hardcore"),
    // savefile/questtables.cpp: the quest flags
    QT_TRANSLATE_NOOP("tallowby::core", "Completion Flag 1"),
    QT_TRANSLATE_NOOP("tallowby::core", "Return for reward (free imbues and hirelings:)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Quest Started"),
    QT_TRANSLATE_NOOP("tallowby::core", "Stage 4"),
    QT_TRANSLATE_NOOP("tallowby::core", "Stage 1 (for multi-part quests)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Stage 2"),
    QT_TRANSLATE_NOOP("tallowby::core", "Stage 3"),
    QT_TRANSLATE_NOOP("tallowby::core", "Stage 5"),
    QT_TRANSLATE_NOOP("tallowby::core", "Stage 6"),
    QT_TRANSLATE_NOOP("tallowby::core", "Completion Flag 2"),
    QT_TRANSLATE_NOOP("tallowby::core", "Quest Completed (multiplayer)"),
    // items/catalogue.cpp: qualities and gems
    QT_TRANSLATE_NOOP("tallowby::core", "Cracked"),
    QT_TRANSLATE_NOOP("tallowby::core", "Damaged"),
    QT_TRANSLATE_NOOP("tallowby::core", "Superior"),
    QT_TRANSLATE_NOOP("tallowby::core", "Magic (blue name)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Set item (green name)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Rare item (yellow name)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Unique Item (gold name)"),
    QT_TRANSLATE_NOOP("tallowby::core", "Not a unique item"),
    QT_TRANSLATE_NOOP("tallowby::core", "None"),
    QT_TRANSLATE_NOOP("tallowby::core", "Chipped"),
    QT_TRANSLATE_NOOP("tallowby::core", "Flawed"),
    QT_TRANSLATE_NOOP("tallowby::core", "Flawless"),
    QT_TRANSLATE_NOOP("tallowby::core", "Perfect"),
    // itemeditor/itemeditortext.h
    QT_TRANSLATE_NOOP("tallowby::core",
                      "If you die while you have a corpse there is no second corpse produced. (you can lose stuff)"),
    QT_TRANSLATE_NOOP("tallowby::core", "WARNING"),
    QT_TRANSLATE_NOOP("tallowby::core", "Corpse is full -- can't add more items to it"),
    QT_TRANSLATE_NOOP("tallowby::core", "This item cannot be worn: its record has no body slot"),
    QT_TRANSLATE_NOOP("tallowby::core", "Empty space"),
};

// The messages the core builds from parts: %1 and %2 stand for the parts.
constexpr const char* kPatterns[] = {
    QT_TRANSLATE_NOOP("tallowby::core", "'%1' is not a valid integer value"),
    QT_TRANSLATE_NOOP("tallowby::core", "'%1' is not a valid floating point value"),
    QT_TRANSLATE_NOOP("tallowby::core",
                      "This file would not be written back exactly as it was read (%1). Saving it may damage the "
                      "character: keep a copy of the file."),
    QT_TRANSLATE_NOOP("tallowby::core", "the byte at offset %1 would change"),
    // savefile/characterdocument.cpp: the questions before a save replaces a file
    QT_TRANSLATE_NOOP("tallowby::core",
                      "The file %1 was changed by another program since Tallowby read it (the game, for one, saves a "
                      "character whenever it leaves a game).\n\nOverwrite it with what this window shows? %2"),
    QT_TRANSLATE_NOOP("tallowby::core",
                      "Tallowby could not keep a backup of %1 before replacing it: %2.\n\nSave without a backup?"),
    // backups/backupstore.cpp
    QT_TRANSLATE_NOOP("tallowby::core", "the backup folder %1 cannot be written"),
    QT_TRANSLATE_NOOP("tallowby::core", "every backup folder for %1 belongs to another file"),
    QT_TRANSLATE_NOOP("tallowby::core", "the backup %1 could not be written"),
    QT_TRANSLATE_NOOP("tallowby::core", "the disk holding the backup folder %1 is full"),
    QT_TRANSLATE_NOOP("tallowby::core", "the backups in %1 are numbered up to the highest number there is"),
    QT_TRANSLATE_NOOP("tallowby::core", "the backup %1 cannot be read"),
    QT_TRANSLATE_NOOP("tallowby::core", "the current file %1 cannot be read, so it cannot be backed up"),
    QT_TRANSLATE_NOOP("tallowby::core", "the current file was not backed up: %1"),
    QT_TRANSLATE_NOOP("tallowby::core", "the file %1 could not be written"),
    // savefolder/savesummary.h: why a save of the Characters panel was not read whole
    QT_TRANSLATE_NOOP("tallowby::core", "cannot be read"),
    QT_TRANSLATE_NOOP("tallowby::core", "damaged: the file ends inside the character's header"),
    QT_TRANSLATE_NOOP("tallowby::core", "damaged: the file ends before the item list"),
    QT_TRANSLATE_NOOP("tallowby::core", "damaged: the file ends inside an item"),
    QT_TRANSLATE_NOOP("tallowby::core", "damaged: the file holds fewer items than it counts"),
    QT_TRANSLATE_NOOP("tallowby::core", "a save of another release of the game (version %1)"),
    // itemeditor/itemeditortext.h: an ear in the corpse list
    QT_TRANSLATE_NOOP("tallowby::core", "%1's ear"),
    // Several reasons of the write-back check, one after the other.
    QT_TRANSLATE_NOOP("tallowby::core", "%1; %2"),
    // A core text that a window follows with the character's name (the close
    // query names the character it asks about).
    QT_TRANSLATE_NOOP("tallowby::core", "%1 - %2"),
    // A message about a file with the file's name on its second line, and two
    // warnings one under the other.
    QT_TRANSLATE_NOOP("tallowby::core", "%1\n%2"),
};

struct Pattern {
    const char* source;
    QRegularExpression match;
};

// Each pattern as a regular expression over the whole text, a group per marker.
const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> out;
        static const QRegularExpression marker(QStringLiteral("%[12]"));
        for (const char* source : kPatterns) {
            // The text between the markers stands for itself; the first part
            // is the shortest that lets the rest match.
            const QString text = QString::fromUtf8(source);
            QString expression;
            qsizetype from = 0;
            for (const QRegularExpressionMatch& m : marker.globalMatch(text)) {
                expression += QRegularExpression::escape(text.mid(from, m.capturedStart() - from));
                expression += m.captured() == QStringLiteral("%1") ? QStringLiteral("(.+?)") : QStringLiteral("(.+)");
                from = m.capturedEnd();
            }
            expression += QRegularExpression::escape(text.mid(from));
            out.push_back({source, QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                                      QRegularExpression::DotMatchesEverythingOption)});
        }
        return out;
    }();
    return patterns;
}

// How deep parts are looked into: a message holds a reason that holds a
// list, no more. The limit keeps a text of many separators (a file name full
// of " - ") from costing more than a few passes.
constexpr int kMaxDepth = 4;

QString TranslateAt(const std::string& text, int depth) {
    const QString source = QString::fromStdString(text);
    if (text.empty()) return source;
    const QString translated = QCoreApplication::translate(CoreTexts::kContext, text.c_str());
    if (translated != source || depth >= kMaxDepth) return translated;
    for (const Pattern& pattern : Patterns()) {
        const QRegularExpressionMatch match = pattern.match.match(source);
        if (!match.hasMatch()) continue;
        const QString form = QCoreApplication::translate(CoreTexts::kContext, pattern.source);
        QStringList parts;
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            parts << TranslateAt(match.captured(i).toStdString(), depth + 1);
        return parts.size() == 1 ? form.arg(parts[0]) : form.arg(parts[0], parts[1]);
    }
    return source;
}

}  // namespace

QString CoreTexts::Translate(const std::string& text) { return TranslateAt(text, 0); }

}  // namespace tallowby
