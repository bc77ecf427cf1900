// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/locationgridwidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStringList>
#include <QToolTip>
#include <algorithm>

namespace tallowby {

namespace {
constexpr int kPitch = LocationGridWidget::kCellSize + LocationGridWidget::kLineWidth;
// The yellow mark inside the margin of a selected cell that shows red.
constexpr int kSelectionMarkWidth = 2;
// The margin of a cell left in its own colour around a dragged item's colour.
constexpr int kDropInset = 4;
// The focus frame: three rings of one pixel each.
constexpr int kFocusRingWidth = 3;
// The items' names, small enough for a few letters in one cell.
constexpr int kLabelPixelSize = 9;

QColor ToQColor(CellColour colour) {
    const Rgb rgb = ColourRgb(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// A frame `width` pixels wide along the inside of `r`.
void FillFrame(QPainter& painter, const QRect& r, int width, const QColor& colour) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}
}  // namespace

LocationGridWidget::LocationGridWidget(QWidget* parent) : LocationGridWidget(1, 1, parent) {}

LocationGridWidget::LocationGridWidget(int columns, int rows, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // This class's own size hint: a subclass is not made yet.
    setFixedSize(LocationGridWidget::sizeHint());
}

void LocationGridWidget::SetCellCount(int columns, int rows) {
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    setFixedSize(sizeHint());
    update();
}

QSize LocationGridWidget::sizeHint() const { return {kLineWidth + columns_ * kPitch, kLineWidth + rows_ * kPitch}; }

QRect LocationGridWidget::CellRect(int column, int row) const {
    return {kLineWidth + column * kPitch, kLineWidth + row * kPitch, kCellSize, kCellSize};
}

std::optional<GridCell> LocationGridWidget::CellAt(QPoint point) const {
    if (point.x() < kLineWidth || point.y() < kLineWidth) return std::nullopt;
    const int column = (point.x() - kLineWidth) / kPitch;
    const int row = (point.y() - kLineWidth) / kPitch;
    if (column >= columns_ || row >= rows_) return std::nullopt;
    if (!CellRect(column, row).contains(point)) return std::nullopt;
    return GridCell{column, row};
}

LocationGridWidget::CellHint LocationGridWidget::HintAt(int column, int row) const {
    CellHint hint = hint_ ? hint_(column, row) : CellHint{};
    if (hint.toolTip.isEmpty()) hint.toolTip = toolTip();
    if (hint.statusTip.isEmpty()) hint.statusTip = statusTip().isEmpty() ? toolTip() : statusTip();
    return hint;
}

bool LocationGridWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto cell = CellAt(help->pos());
        const QString tip = cell ? HintAt(cell->column, cell->row).toolTip : toolTip();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, cell ? CellRect(cell->column, cell->row) : QRect());
        return true;
    }
    if (event->type() == QEvent::Enter) {
        // The pointer coming in (also where a drag ended) shows the hint of
        // the cell it is over, not the grid's own one.
        auto* enter = static_cast<QEnterEvent*>(event);
        hovered_ = CellAt(enter->position().toPoint());
        if (hovered_) {
            enterEvent(enter);
            showStatusTip(HintAt(hovered_->column, hovered_->row).statusTip);
            return true;
        }
    }
    return QWidget::event(event);
}

void LocationGridWidget::showStatusTip(const QString& tip) {
    QStatusTipEvent status(tip);
    QCoreApplication::sendEvent(this, &status);
}

void LocationGridWidget::SetDropPreview(const std::optional<DropPreview>& preview) {
    if (preview == dropPreview_) return;
    dropPreview_ = preview;
    update();
}

void LocationGridWidget::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressed_->first).manhattanLength() >= QApplication::startDragDistance()) {
        const GridCell from = pressed_->second;
        pressed_.reset();
        selectOnRelease_ = false;
        emit dragStarted(from.column, from.row);
        return;
    }
    const auto cell = CellAt(event->position().toPoint());
    if (cell != hovered_) {
        hovered_ = cell;
        if (cell) showStatusTip(HintAt(cell->column, cell->row).statusTip);
    }
    QWidget::mouseMoveEvent(event);
}

void LocationGridWidget::leaveEvent(QEvent* event) {
    hovered_.reset();
    QWidget::leaveEvent(event);
}

void LocationGridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The lines between the cells.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const QRect cell = CellRect(column, row);
            painter.fillRect(cell, Qt::black);
            if (!look_) continue;
            const CellLook look = look_(column, row);
            const QRect inner =
                cell.adjusted(look.insets.left, look.insets.top, -look.insets.right, -look.insets.bottom);
            if (!inner.isValid()) continue;
            painter.fillRect(inner, ToQColor(look.colour));
            // A selected cell whose colour tells of an overlap or the edge
            // still shows that it belongs to the selection.
            if (look.selected && look.colour != CellColour::Yellow && look.colour != CellColour::Gray)
                FillFrame(painter, inner, kSelectionMarkWidth, ToQColor(CellColour::Yellow));
        }
    }
    // Each item's footprint, clipped to the held cells, outlined inside its
    // edge, so that neighbours of one colour stay apart and an item under
    // another shows where it reaches.
    if (outlines_) {
        for (const FootprintOutline& o : outlines_()) {
            const int left = std::max(o.column, 0);
            const int top = std::max(o.row, 0);
            const int right = std::min(o.column + o.columns, columns_) - 1;
            const int bottom = std::min(o.row + o.rows, rows_) - 1;
            if (left > right || top > bottom) continue;
            const QRect area = CellRect(left, top).united(CellRect(right, bottom));
            FillFrame(painter, area, kFootprintOutlineWidth, ToQColor(CellColour::Black));
        }
    }
    if (labels_) paintLabels(painter);
    if (dropPreview_) paintDropPreview(painter);
    // The keyboard's cell, while the grid has the focus: white, black and
    // white rings from the lines around it inwards, so that it shows on
    // every colour a cell takes, the black margins and outlines included.
    if (hasFocus() && current_) {
        const GridCell at = current_();
        if (at.column >= 0 && at.column < columns_ && at.row >= 0 && at.row < rows_) {
            const QRect ring = CellRect(at.column, at.row).adjusted(-kLineWidth, -kLineWidth, kLineWidth, kLineWidth);
            FillFrame(painter, ring, kFocusRingWidth, Qt::white);
            FillFrame(painter, ring.adjusted(1, 1, -1, -1), 1, Qt::black);
        }
    }
}

void LocationGridWidget::paintLabels(QPainter& painter) const {
    // Each name on a black ground at the top of its footprint, inside the
    // outline, broken into the lines the footprint has room for and the
    // last line shortened; the item's colour shows around it, and the
    // selection's margin and the focus frame stay as they are.
    QFont small = font();
    small.setPixelSize(kLabelPixelSize);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const int lineHeight = metrics.height();
    for (const ItemLabel& label : labels_()) {
        const FootprintOutline& o = label.at;
        const int left = std::max(o.column, 0);
        const int top = std::max(o.row, 0);
        const int right = std::min(o.column + o.columns, columns_) - 1;
        const int bottom = std::min(o.row + o.rows, rows_) - 1;
        if (left > right || top > bottom) continue;
        const QRect area = CellRect(left, top).united(CellRect(right, bottom));
        const QRect room = area.adjusted(kFootprintOutlineWidth + 1, kFootprintOutlineWidth + 1,
                                         -kFootprintOutlineWidth - 1, -kFootprintOutlineWidth - 1);
        const int maxLines = std::max(1, room.height() / (2 * lineHeight));
        // Word by word into lines; what does not fit goes into the last one.
        const QStringList words = QString::fromStdString(label.name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList lines;
        for (const QString& word : words) {
            const QString joined = lines.isEmpty() ? word : lines.back() + QLatin1Char(' ') + word;
            if (!lines.isEmpty() && (metrics.horizontalAdvance(joined) <= room.width() || lines.size() == maxLines))
                lines.back() = joined;
            else
                lines.push_back(word);
        }
        if (lines.isEmpty()) continue;
        int widest = 0;
        for (QString& line : lines) {
            line = metrics.elidedText(line, Qt::ElideRight, room.width());
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const QRect ground(room.left(), room.top(), std::min(room.width(), widest + 2),
                           static_cast<int>(lines.size()) * lineHeight);
        painter.fillRect(ground, Qt::black);
        painter.setPen(QColor(label.colour.red, label.colour.green, label.colour.blue));
        for (qsizetype i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(ground.left() + 1, ground.top() + static_cast<int>(i) * lineHeight,
                                   ground.width() - 1, lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
}

void LocationGridWidget::paintDropPreview(QPainter& painter) const {
    const Rgb rgb = dropPreview_->fits ? kDropFitsRgb : kDropRefusedRgb;
    const QColor colour(rgb.red, rgb.green, rgb.blue);
    for (const FootprintOutline& at : dropPreview_->cells) {
        const int left = std::max(at.column, 0);
        const int top = std::max(at.row, 0);
        const int right = std::min(at.column + at.columns, columns_) - 1;
        const int bottom = std::min(at.row + at.rows, rows_) - 1;
        if (left > right || top > bottom) continue;
        // One block over the footprint's cells and the lines between them.
        const QRect area = CellRect(left, top).united(CellRect(right, bottom));
        painter.fillRect(area.adjusted(kDropInset, kDropInset, -kDropInset, -kDropInset), colour);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const QRect cell = CellRect(column, row);
                if (dropPreview_->fits) continue;
                // Crossed out, in white edged in black, where they do not fit.
                painter.setRenderHint(QPainter::Antialiasing);
                const QRectF cross = QRectF(cell).adjusted(7, 7, -7, -7);
                for (const auto& [pen, width] :
                     {std::pair{QColor(Qt::black), 5.0}, std::pair{QColor(Qt::white), 2.5}}) {
                    painter.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
                    painter.drawLine(cross.topLeft(), cross.bottomRight());
                    painter.drawLine(cross.topRight(), cross.bottomLeft());
                }
                painter.setRenderHint(QPainter::Antialiasing, false);
            }
        }
        // Each footprint's frame: white, edged in black on both sides.
        FillFrame(painter, area, 4, Qt::black);
        FillFrame(painter, area.adjusted(1, 1, -1, -1), 2, Qt::white);
    }
}

void LocationGridWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A plain press may start a drag; Ctrl and Shift choose several items.
    pressed_.reset();
    if (const auto cell = CellAt(event->position().toPoint())) {
        if (event->modifiers() & Qt::ControlModifier) {
            emit cellToggled(cell->column, cell->row);
        } else if (event->modifiers() & Qt::ShiftModifier) {
            emit rangeSelected(cell->column, cell->row);
        } else {
            pressed_.emplace(event->position().toPoint(), *cell);
            selectOnRelease_ = pressKeeps_ && pressKeeps_(cell->column, cell->row);
            if (!selectOnRelease_) emit cellSelected(cell->column, cell->row);
        }
    }
    event->accept();
}

void LocationGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press that kept the selection and started no drag selects now.
        if (pressed_ && selectOnRelease_) emit cellSelected(pressed_->second.column, pressed_->second.row);
        pressed_.reset();
        selectOnRelease_ = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void LocationGridWidget::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Space && current_) {
        event->accept();
        const GridCell at = current_();
        emit cellToggled(at.column, at.row);
        return;
    }
    // Ctrl with an arrow key moves the focus frame alone, so that Ctrl+Space
    // can then add items that do not lie side by side.
    const bool frameOnly = modifiers == Qt::ControlModifier;
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !frameOnly) {
        QWidget::keyPressEvent(event);
        return;
    }
    GridCell cell = current_ ? current_() : GridCell{};
    switch (event->key()) {
    case Qt::Key_Left: --cell.column; break;
    case Qt::Key_Right: ++cell.column; break;
    case Qt::Key_Up: --cell.row; break;
    case Qt::Key_Down: ++cell.row; break;
    case Qt::Key_Space:
        if (!frameOnly) break;  // the current cell itself
        [[fallthrough]];
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    if (cell.column < 0 || cell.column >= columns_ || cell.row < 0 || cell.row >= rows_) return;
    if (frameOnly) {
        emit focusMoved(cell.column, cell.row);
        update();
    } else if (modifiers == Qt::ShiftModifier) {
        emit rangeSelected(cell.column, cell.row);
    } else {
        emit cellSelected(cell.column, cell.row);
    }
}

void LocationGridWidget::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void LocationGridWidget::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace tallowby
