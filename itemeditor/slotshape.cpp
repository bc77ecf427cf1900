// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/slotshape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace tallowby {

namespace {
QColor ToQColor(CellColour colour) {
    const Rgb rgb = ColourRgb(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}
}  // namespace

SlotShape::SlotShape(QWidget* parent) : SlotShape(Kind::Rectangle, parent) {}

SlotShape::SlotShape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // Tab and a click bring the focus here; a click thus also makes an edit
    // box being typed in commit to the item it belongs to before the
    // selection changes.
    setFocusPolicy(Qt::StrongFocus);
}

void SlotShape::SetShapeKind(Kind kind) {
    kind_ = kind;
    update();
}

void SlotShape::SetLook(const SlotLook& look) {
    if (look == look_) return;
    look_ = look;
    update();
}

QColor SlotShape::FillColour() const { return ToQColor(look_.colour); }

void SlotShape::SetHint(const QString& hint, bool showOnHover) {
    hint_ = hint;
    showHint_ = showOnHover;
    setToolTip(showOnHover ? hint : QString());
}

void SlotShape::Choose() { emit pressed(); }

void SlotShape::paintEvent(QPaintEvent*) {
    // The outline is painted as a black shape and the fill as the same shape
    // moved inwards by the outline width, so both stay inside the widget and
    // a thick outline never covers a neighbour.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, kind_ != Kind::Rectangle);
    painter.setPen(Qt::NoPen);

    QRectF outer(rect());
    if (kind_ == Kind::Circle) {
        const qreal side = std::min(outer.width(), outer.height());
        outer = QRectF(outer.center().x() - side / 2, outer.center().y() - side / 2, side, side);
    }
    const qreal w = look_.outlineWidth;
    const QRectF inner = outer.adjusted(w, w, -w, -w);
    const qreal radius = std::min(outer.width(), outer.height()) / 4;

    auto draw = [&](const QRectF& r, const QColor& colour, qreal cornerRadius) {
        painter.setBrush(colour);
        switch (kind_) {
        case Kind::Circle: painter.drawEllipse(r); break;
        case Kind::Rectangle: painter.drawRect(r); break;
        case Kind::RoundRect: painter.drawRoundedRect(r, cornerRadius, cornerRadius); break;
        }
    };
    draw(outer, Qt::black, radius);
    if (inner.width() > 0 && inner.height() > 0) draw(inner, FillColour(), std::max<qreal>(radius - w, 0));

    // A dragged item over the slot: its colour inside a white frame edged in
    // black, crossed out where it does not fit.
    if (dropFits_) {
        const Rgb rgb = *dropFits_ ? kDropFitsRgb : kDropRefusedRgb;
        const QRectF frame = outer.adjusted(1, 1, -1, -1);
        if (frame.width() > 4 && frame.height() > 4) {
            draw(frame, Qt::white, radius);
            draw(frame.adjusted(2, 2, -2, -2), Qt::black, radius);
            draw(frame.adjusted(3, 3, -3, -3), QColor(rgb.red, rgb.green, rgb.blue), radius);
            if (!*dropFits_) {
                const qreal side = std::min(frame.width(), frame.height()) / 2 - 4;
                const QPointF c = frame.center();
                const QRectF cross(c.x() - side / 2, c.y() - side / 2, side, side);
                painter.setRenderHint(QPainter::Antialiasing);
                for (const auto& [pen, width] :
                     {std::pair{QColor(Qt::black), 5.0}, std::pair{QColor(Qt::white), 2.5}}) {
                    painter.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
                    painter.drawLine(cross.topLeft(), cross.bottomRight());
                    painter.drawLine(cross.topRight(), cross.bottomLeft());
                }
                painter.setPen(Qt::NoPen);
            }
        }
    }

    // The keyboard focus: a dotted frame just inside the fill, clear of its middle.
    if (hasFocus()) {
        const QRectF cue = inner.adjusted(2, 2, -2, -2);
        if (cue.width() > 2 && cue.height() > 2) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(look_.colour == CellColour::Navy ? Qt::white : Qt::black, 1, Qt::DotLine));
            painter.drawRect(cue.toRect().adjusted(0, 0, -1, -1));
        }
    }
}

void SlotShape::SetDropPreview(std::optional<bool> fits) {
    if (fits == dropFits_) return;
    dropFits_ = fits;
    update();
}

void SlotShape::mouseMoveEvent(QMouseEvent* event) {
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        pressedAt_.reset();
        chooseOnRelease_ = false;
        emit dragStarted();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void SlotShape::mouseReleaseEvent(QMouseEvent* event) {
    // A press that kept the selection and started no drag chooses now.
    const bool choose = pressedAt_ && chooseOnRelease_ && event->button() == Qt::LeftButton;
    pressedAt_.reset();
    chooseOnRelease_ = false;
    if (choose) emit pressed();
    QWidget::mouseReleaseEvent(event);
}

void SlotShape::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->position().toPoint();
    else
        pressedAt_.reset();
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    // A left press that keeps the selection lets the item shown be dragged;
    // the choice waits for the button to come up without a drag.
    chooseOnRelease_ = pressedAt_ && pressKeeps_ && pressKeeps_();
    if (!chooseOnRelease_) emit pressed();
}

SlotShape* SlotShape::neighbour(int dx, int dy) const {
    // The nearest sibling whose centre lies in the direction, counting a
    // step across the direction twice as far as a step along it.
    if (!parentWidget()) return nullptr;
    const QPoint from = geometry().center();
    SlotShape* best = nullptr;
    int bestScore = std::numeric_limits<int>::max();
    for (SlotShape* other : parentWidget()->findChildren<SlotShape*>(Qt::FindDirectChildrenOnly)) {
        if (other == this || !other->isVisible()) continue;
        const QPoint d = other->geometry().center() - from;
        const int along = d.x() * dx + d.y() * dy;
        if (along <= 0) continue;
        const int across = std::abs(dx != 0 ? d.y() : d.x());
        const int score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void SlotShape::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Choose();
        return;
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    if (SlotShape* next = neighbour(dx, dy)) {
        next->setFocus(Qt::OtherFocusReason);
        next->Choose();
    }
}

}  // namespace tallowby
