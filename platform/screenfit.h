// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tallowby {

// A window the size it asks for, but no larger than the available area of
// its screen (less the window manager's frame, as common frames are, until
// the frame is known), so that its buttons never open out of sight; a layout
// that cannot shrink so far stops at its least size.
inline void FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window.ensurePolished();
    const QRect available = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const bool framed = window.isVisible() && frame.top() < inner.top();
    const QMargins decoration = framed ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                                  frame.right() - inner.right(), frame.bottom() - inner.bottom())
                                       : QMargins(8, 40, 8, 8);
    const QSize room = available.marginsRemoved(decoration).size();
    QSize wanted = window.isVisible() ? window.size() : window.sizeHint();
    wanted = wanted.boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room));
    window.resize(wanted);
    // And within the screen: a window moved past its edge comes back.
    if (window.isVisible()) {
        QRect placed = window.frameGeometry();
        if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
        if (placed.right() > available.right()) placed.moveRight(available.right());
        if (placed.top() < available.top()) placed.moveTop(available.top());
        if (placed.left() < available.left()) placed.moveLeft(available.left());
        window.move(placed.topLeft());
    }
}

}  // namespace tallowby
