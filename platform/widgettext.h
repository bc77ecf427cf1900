// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QFocusEvent>
#include <QString>
#include <string>

namespace tallowby {

// The 8-bit texts of save and item files (names, descriptions, catalogue
// entries), shown and typed as Latin-1.
inline QString FromFileText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToFileText(const QString& text) { return text.toLatin1().toStdString(); }

// Whether a focus loss commits an edit box: the focus went to another control
// of the program. A menu or list popping up, or another window coming forward
// (a message box among them), leaves the edit in progress.
inline bool FocusLossCommitsEdit(const QFocusEvent& event) {
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace tallowby
