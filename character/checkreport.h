// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

#include "check/gamecheck.h"

namespace tallowby {

class CharacterDocument;
class Dialogs;

// What the windows show of the game check: "Check Character" lists the
// findings, what the game refuses first and the notes after it, or says "No
// problems found"; a save with findings the game refuses first asks whether
// to save anyway (Yes is the default, so a character without findings saves
// exactly as before). Notes never hold up a save.
class CheckReport {
    Q_DECLARE_TR_FUNCTIONS(CheckReport)
public:
    // Lines shown in one message; the rest are counted.
    static constexpr int kShownLines = 25;

    // The findings as the message lists them, each note marked as one.
    static QString ListText(const std::vector<Finding>& findings);

    // Check Character's whole text for the findings (in the check's order).
    static QString ReportText(const std::vector<Finding>& findings);

    // Runs the check and shows its result.
    static void Show(const CharacterDocument& document, Dialogs& dialogs);

    // Runs the check before a save: true when nothing is found or the user
    // answers Yes to saving anyway.
    static bool ConfirmSave(const CharacterDocument& document, Dialogs& dialogs);
};

}  // namespace tallowby
