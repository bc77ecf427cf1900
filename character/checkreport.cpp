// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/checkreport.h"

#include <algorithm>

#include "base/dialogs.h"
#include "platform/coretexts.h"
#include "platform/widgettext.h"

namespace tallowby {

QString CheckReport::ListText(const std::vector<Finding>& findings) {
    QStringList lines;
    for (std::size_t i = 0; i < findings.size() && i < static_cast<std::size_t>(kShownLines); ++i)
        lines.push_back(QStringLiteral("\u2022 ") +
                        (findings[i].severity() == Severity::Note ? tr("Note: ") : QString()) +
                        CoreTexts::Translate(findings[i].LineText(), &FromFileText));
    if (findings.size() > static_cast<std::size_t>(kShownLines))
        lines.push_back(tr("... and %n more", nullptr, static_cast<int>(findings.size()) - kShownLines));
    return lines.join('\n');
}

QString CheckReport::ReportText(const std::vector<Finding>& findings) {
    if (findings.empty()) return tr("No problems found");
    // The check gives every refused finding before the notes.
    const auto firstNote =
        std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.severity() == Severity::Note; });
    const std::vector<Finding> refused(findings.begin(), firstNote);
    const std::vector<Finding> notes(firstNote, findings.end());
    QString text = refused.empty()
                       ? tr("Nothing the game is known to refuse or crash on.")
                       : tr("The game is known to refuse or crash on this character:") + "\n\n" + ListText(refused);
    if (!notes.empty())
        text += "\n\n" + tr("Notes: what the game changes when it loads this character, or would never have made:") +
                "\n\n" + ListText(notes);
    return text;
}

void CheckReport::Show(const CharacterDocument& document, Dialogs& dialogs) {
    dialogs.Message(ReportText(GameCheck::Run(document)).toStdString(), tr("Check Character").toStdString());
}

bool CheckReport::ConfirmSave(const CharacterDocument& document, Dialogs& dialogs) {
    auto findings = GameCheck::Run(document);
    // A save writes the whole file again: the damage of the file as read is
    // what the save mends, not a reason to ask. Notes are what the game loads.
    std::erase_if(findings, [](const Finding& f) {
        return f.kind == FindingKind::DamagedFile || f.severity() == Severity::Note;
    });
    if (findings.empty()) return true;
    const QString text = tr("The game is known to refuse or crash on this character:") + "\n\n" + ListText(findings) +
                         "\n\n" + tr("Save anyway?");
    // Return keeps the file as it is: saving what the game refuses is the
    // user's deliberate choice.
    return dialogs.YesNo(text.toStdString(), tr("Check Character").toStdString(), Answer::No) == Answer::Yes;
}

}  // namespace tallowby
