#include "itemeditor/locationgridwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tallowby {

namespace {
constexpr int kPitch = LocationGridWidget::kCellSize + LocationGridWidget::kLineWidth;

QColor ToQColor(CellColour colour) {
    const Rgb rgb = ColourRgb(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}
}  // namespace

LocationGridWidget::LocationGridWidget(int columns, int rows, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

QSize LocationGridWidget::sizeHint() const {
    return {kLineWidth + columns_ * kPitch, kLineWidth + rows_ * kPitch};
}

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
            if (inner.isValid()) painter.fillRect(inner, ToQColor(look.colour));
        }
    }
}

void LocationGridWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (const auto cell = CellAt(event->position().toPoint())) emit cellSelected(cell->column, cell->row);
    event->accept();
}

void LocationGridWidget::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    GridCell cell = current_ ? current_() : GridCell{};
    switch (event->key()) {
    case Qt::Key_Left: --cell.column; break;
    case Qt::Key_Right: ++cell.column; break;
    case Qt::Key_Up: --cell.row; break;
    case Qt::Key_Down: ++cell.row; break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    if (cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_)
        emit cellSelected(cell.column, cell.row);
}

}  // namespace tallowby
