// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tallowby::test {

namespace detail {

template <typename Dialog>
void WhenShows(std::function<void(Dialog&)> act, int triesLeft) {
    QTimer::singleShot(0, [act = std::move(act), triesLeft]() mutable {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(*dialog);
        } else if (triesLeft > 0) {
            WhenShows<Dialog>(std::move(act), triesLeft - 1);
        } else {
            ADD_FAILURE() << "no dialog came up";
            QApplication::closeAllWindows();
        }
    });
}

}  // namespace detail

// Once the next modal dialog is up, hands it to `act`, which must close it.
// Should none come up, every window is closed so the test cannot hang.
inline void WhenModalShows(std::function<void(QWidget&)> act, int triesLeft = 50) {
    detail::WhenShows<QWidget>(std::move(act), triesLeft);
}

// The same for the next modal message box.
inline void WhenBoxShows(std::function<void(QMessageBox&)> act, int triesLeft = 50) {
    detail::WhenShows<QMessageBox>(std::move(act), triesLeft);
}

}  // namespace tallowby::test
