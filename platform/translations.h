// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tallowby {

// Puts the windows into the user's language at start-up: the program's own
// texts from the translations built into its resources (:/translations/
// tallowby_LANG.qm), and Qt's own texts (dialog buttons, the file dialog) from
// Qt's translations (qtbase_LANG.qm) for the same language. English, the
// language of the source texts, is the default.
class Translations {
public:
    // The languages the program ships a translation for, such as "de".
    static QStringList Available();
    // The language to show for the user's languages in order of preference
    // (QLocale::uiLanguages(): "de-DE", "de", "en-US", ...): the first one
    // that is English or has a translation; an empty text for English, also
    // when none of them has a translation.
    static QString Choose(const QStringList& uiLanguages, const QStringList& available);
    // Chooses from the system's languages (LANGUAGE, LC_ALL, LC_MESSAGES and
    // LANG on Linux) and installs the translators on app, which owns them.
    // Returns the language installed, empty for English.
    static QString Install(QCoreApplication& app);
    // The same for the given languages.
    static QString Install(QCoreApplication& app, const QStringList& uiLanguages);
};

}  // namespace tallowby
