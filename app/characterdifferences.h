// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QCoreApplication>
#include <QStringList>

namespace tallowby {

class CharacterDocument;

// What tells two states of one character apart, in words for the user: the
// values of the sheet, the skills, quests, waypoints and open acts, and the
// items that one has and the other has not or has otherwise. The restore
// list shows it for the backup chosen against the character as it is now,
// so that a user who regrets a change sees which backup takes it back.
class CharacterDifferences {
    Q_DECLARE_TR_FUNCTIONS(CharacterDifferences)
public:
    // One line per difference, in the order of the window: the sheet's
    // values, skills, acts, quests and waypoints, then items. Empty when the
    // two are alike in all of these.
    static QStringList Between(const CharacterDocument& now, const CharacterDocument& backup);
};

}  // namespace tallowby
