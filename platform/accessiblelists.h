// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QAccessible>
#include <QComboBox>
#include <QWidget>

namespace tallowby {

// Hears every list value announced to assistive technology; Qt passes the
// announcements on only while assistive technology listens (never on a
// screenless platform), so the window tests listen here. Empty outside tests.
using ListValueListener = void (*)(QAccessibleValueChangeEvent& event);
inline ListValueListener& ListValueListenerForTests() {
    static ListValueListener listener = nullptr;
    return listener;
}

// Tells assistive technology the new value of each drop-down list under
// `window` whenever its choice changes, by keys, by the mouse or by the
// program: a screen reader then speaks the list's current text, which is
// also what it reads as the list's value. Qt's lists do not announce it.
inline void AnnounceListValues(QWidget& window) {
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] {
            QAccessibleValueChangeEvent event(list, list->currentText());
            if (ListValueListener listener = ListValueListenerForTests()) listener(event);
            QAccessible::updateAccessibility(&event);
        });
    }
}

}  // namespace tallowby
