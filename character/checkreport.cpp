// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/checkreport.h"

#include "base/dialogs.h"
#include "platform/coretexts.h"
#include "platform/widgettext.h"

namespace tallowby {

QString CheckReport::ListText(const std::vector<Finding>& findings) {
    QStringList lines;
    for (std::size_t i = 0; i < findings.size() && i < static_cast<std::size_t>(kShownLines); ++i)
        lines.push_back(QStringLiteral("\u2022 ") + CoreTexts::Translate(findings[i].LineText(), &FromFileText));
    if (findings.size() > static_cast<std::size_t>(kShownLines))
        lines.push_back(tr("... and %n more", nullptr, static_cast<int>(findings.size()) - kShownLines));
    return lines.join('\n');
}

void CheckReport::Show(const CharacterDocument& document, Dialogs& dialogs) {
    const auto findings = GameCheck::Run(document);
    const QString text =
        findings.empty() ? tr("No problems found")
                         : tr("The game is known to refuse or crash on this character:") + "\n\n" + ListText(findings);
    dialogs.Message(text.toStdString(), tr("Check Character").toStdString());
}

bool CheckReport::ConfirmSave(const CharacterDocument& document, Dialogs& dialogs) {
    auto findings = GameCheck::Run(document);
    // A save writes the whole file again: the damage of the file as read is
    // what the save mends, not a reason to ask.
    std::erase_if(findings, [](const Finding& f) { return f.kind == FindingKind::DamagedFile; });
    if (findings.empty()) return true;
    const QString text = tr("The game is known to refuse or crash on this character:") + "\n\n" + ListText(findings) +
                         "\n\n" + tr("Save anyway?");
    return dialogs.YesNo(text.toStdString(), tr("Check Character").toStdString(), Answer::Yes) == Answer::Yes;
}

}  // namespace tallowby
