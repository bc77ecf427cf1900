// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "itemeditor/locationgridwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusTipEvent>
#include <QStringList>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <map>

namespace tallowby {

namespace {
// Draws one grid of item cells and turns mouse and keyboard input into signals. The widget holds
// no items: look_, outlines_, labels_, hint_ and current_ are callbacks, asked again whenever a
// paint, a hint or a key needs them. Painting and pointing share one geometry, CellRect and its
// inverse CellAt. After a press or key has sent its signal, notifyAccessibility reads the
// selection back through look_, so the connected slots must have changed it by then.
// GridAccessible and GridCellAccessible offer the same cells to screen readers as a table.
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
    // bottom() is the last row inside the rectangle, hence the + 1: with top 0, height 10 and
    // width 2 it is 9, and the strip starts at 8 and fills rows 8 and 9.
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}

class GridAccessible;

// One cell of a grid as screen readers see it.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(LocationGridWidget* grid, int column, int row) : grid_(grid), column_(column), row_(row) {}

    // A screen reader may keep a cell after the grid is destroyed or has been made smaller by
    // SetCellCount, so the methods that ask the grid about this cell test this first.
    bool isValid() const override { return !grid_.isNull() && column_ < grid_->Columns() && row_ < grid_->Rows(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    // Qt hands out one interface per object, so this is the same GridAccessible that made the
    // cell; its indexOfChild relies on that when it compares parents.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return grid_->CellName(column_, row_);
        if (t == QAccessible::Description) return grid_->HintAt(column_, row_).statusTip;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = grid_->CellRect(column_, row_);
        // Screen readers work in screen coordinates, while CellRect counts from the widget's
        // corner.
        return QRect(grid_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = grid_->IsCellSelected(column_, row_);
        const GridCell at = grid_->FocusCell();
        s.focused = grid_->hasFocus() && at.column == column_ && at.row == row_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the table cell interface is the second base, so its address differs
        // from that of the object, and the bare void pointer could not be put right by the caller.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && grid_->IsCellSelected(column_, row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Becomes null by itself when the widget is destroyed, which is what isValid tests.
    QPointer<LocationGridWidget> grid_;
    int column_;
    int row_;
};

// A grid as screen readers see it: a table of its cells, named as the grid.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(LocationGridWidget* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override {
        // The cells were registered with Qt under these ids and nobody else removes them, so they
        // go together with their table.
        for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would hold the same ids and delete the cells a second time.
    GridAccessible(const GridAccessible&) = delete;
    GridAccessible& operator=(const GridAccessible&) = delete;

    LocationGridWidget* grid() const { return static_cast<LocationGridWidget*>(widget()); }

    int childCount() const override { return grid()->Columns() * grid()->Rows(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Children are numbered row by row: with 7 columns, index 16 is row 2, column 2.
        // indexOfChild, cellAt and the events of notifyAccessibility count in the same way and
        // have to change together.
        return cellAt(index / grid()->Columns(), index % grid()->Columns());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // Anything that is no table cell, or is a cell of another grid, is no child of this one;
        // without the parent test a foreign cell would get an index here.
        if (!cell || child->parent() != this) return -1;
        return cell->rowIndex() * grid()->Columns() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point comes in screen coordinates. One on a line between cells belongs to no cell
        // and gives null.
        const auto cell = grid()->CellAt(grid()->mapFromGlobal(QPoint(x, y)));
        return cell ? cellAt(cell->row, cell->column) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!grid()->hasFocus()) return nullptr;
        const GridCell at = grid()->FocusCell();
        return cellAt(at.row, at.column);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        // The widget's own interfaces stay reachable through the base class; only the table is
        // added here.
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= grid()->Rows() || column >= grid()->Columns()) return nullptr;
        const int index = row * grid()->Columns() + column;
        const auto found = cells_.find(index);
        if (found != cells_.end()) {
            QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second);
            if (cell && cell->isValid()) return cell;
            QAccessible::deleteAccessibleInterface(found->second);
            cells_.erase(found);
        }
        auto* cell = new GridCellAccessible(grid(), column, row);
        // Registering hands the new interface over to Qt and returns the id by which it is found
        // again and, in the destructor, deleted.
        cells_[index] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    // Counts by building the whole list, which also makes the interface of each selected cell that
    // had none yet.
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int row = 0; row < grid()->Rows(); ++row)
            for (int column = 0; column < grid()->Columns(); ++column)
                if (grid()->IsCellSelected(column, row)) cells.append(cellAt(row, column));
        return cells;
    }
    int columnCount() const override { return grid()->Columns(); }
    int rowCount() const override { return grid()->Rows(); }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The selection follows the item editor's own rules: screen readers
    // choose cells as the keyboard does.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The cells' interfaces, made when first asked for, by child index.
    mutable std::map<int, QAccessible::Id> cells_;
};

QAccessibleInterface* GridAccessibleFactory(const QString&, QObject* object) {
    // Qt offers the factory every object that needs an interface; null for the others leaves them
    // to the remaining factories. Subclasses of the grid match the cast as well.
    if (auto* grid = qobject_cast<LocationGridWidget*>(object)) return new GridAccessible(grid);
    return nullptr;
}
}  // namespace

// Starts as a single cell; SetCellCount gives such a grid its real size later.
LocationGridWidget::LocationGridWidget(QWidget* parent) : LocationGridWidget(1, 1, parent) {}

LocationGridWidget::LocationGridWidget(int columns, int rows, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows) {
    // Screen readers see each grid as a table of its cells.
    static const bool factoryInstalled = [] {
        // The initialiser of the static runs once in the whole program, when the first grid is
        // built, so further grids do not install the factory again.
        QAccessible::installFactory(GridAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    // Promises Qt that paintEvent fills every pixel, as Qt no longer clears the background. The
    // fill of the whole rectangle at its start keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down, and the status tip would not
    // follow the pointer from cell to cell.
    setMouseTracking(true);
    // This class's own size hint: a subclass is not made yet.
    setFixedSize(LocationGridWidget::sizeHint());
}

void LocationGridWidget::SetCellCount(int columns, int rows) {
    // At least one column and one row remain, whatever is asked for; FocusCell needs that for its
    // clamping.
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    setFixedSize(sizeHint());
    update();
}

// One line more than there are cells each way: 3 columns take 3 cells and 4 lines, the first line
// being the one added in front.
QSize LocationGridWidget::sizeHint() const { return {kLineWidth + columns_ * kPitch, kLineWidth + rows_ * kPitch}; }

QRect LocationGridWidget::CellRect(int column, int row) const {
    return {kLineWidth + column * kPitch, kLineWidth + row * kPitch, kCellSize, kCellSize};
}

std::optional<GridCell> LocationGridWidget::CellAt(QPoint point) const {
    // Points left of or above the widget occur while a button is held. They are turned away before
    // the division, since an offset of exactly -kPitch would otherwise pass as column -1.
    if (point.x() < kLineWidth || point.y() < kLineWidth) return std::nullopt;
    const int column = (point.x() - kLineWidth) / kPitch;
    const int row = (point.y() - kLineWidth) / kPitch;
    if (column >= columns_ || row >= rows_) return std::nullopt;
    // The division counts the line after a cell as part of that cell. This test drops such points,
    // so a line belongs to no cell.
    if (!CellRect(column, row).contains(point)) return std::nullopt;
    return GridCell{column, row};
}

LocationGridWidget::CellHint LocationGridWidget::HintAt(int column, int row) const {
    // Each tip falls back on its own: an empty tool tip takes the grid's tool tip, an empty status
    // tip the grid's status tip and, if that is empty too, the grid's tool tip. The cell's own
    // tool tip is not used for the status bar.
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
        // An empty tip has to hide the last one, or the text of the cell just left would stay up.
        // The cell's rectangle given to showText makes the tip vanish once the pointer leaves that
        // cell.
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
        // Remembered here so that the first move inside the same cell does not send its status tip
        // again.
        hovered_ = CellAt(enter->position().toPoint());
        if (hovered_) {
            // QWidget::event would send the grid's own status tip, so it is not reached on this
            // path, and the handler it would have called is called by hand.
            enterEvent(enter);
            showStatusTip(HintAt(hovered_->column, hovered_->row).statusTip);
            return true;
        }
    }
    return QWidget::event(event);
}

QString LocationGridWidget::CellName(int column, int row) const {
    if (labels_)
        for (const ItemLabel& label : labels_()) {
            // The first label whose footprint covers the cell names it, even where several items
            // overlap. The ranges leave out their end: 2 columns from column 2 cover 2 and 3, not
            // 4.
            const FootprintOutline& at = label.at;
            if (column >= at.column && column < at.column + at.columns && row >= at.row && row < at.row + at.rows)
                return QString::fromStdString(label.name);
        }
    // Rows and columns are spoken from 1, so the top-left cell is row 1 column 1. A grid without
    // labels names its cells like this too.
    return tr("empty, row %1 column %2").arg(row + 1).arg(column + 1);
}

bool LocationGridWidget::IsCellSelected(int column, int row) const { return look_ && look_(column, row).selected; }

// Screen readers always need a cell that exists, so a current cell outside the grid is pulled to
// the nearest one, whereas paintEvent draws no frame for it. std::clamp requires columns_ and
// rows_ to be at least 1.
GridCell LocationGridWidget::FocusCell() const {
    GridCell at = current_ ? current_() : GridCell{};
    at.column = std::clamp(at.column, 0, columns_ - 1);
    at.row = std::clamp(at.row, 0, rows_ - 1);
    return at;
}

void LocationGridWidget::notifyAccessibility() {
    // Filled row by row, so the indices rise. set_difference below works only on sorted lists, and
    // announcedSelection_ is sorted because it is an earlier copy of this one.
    std::vector<int> selection;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            if (IsCellSelected(column, row)) selection.push_back(row * columns_ + column);
    if (hasFocus()) {
        const GridCell at = FocusCell();
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(at.row * columns_ + at.column);
        QAccessible::updateAccessibility(&focus);
    }
    if (selection != announcedSelection_) {
        std::vector<int> added;
        std::vector<int> removed;
        // From {8} to {9}, added is {9} and removed is {8}, which makes one Selection event for
        // cell 9. From {8} to {8, 9} only added has an entry, which makes one SelectionAdd event.
        std::ranges::set_difference(selection, announcedSelection_, std::back_inserter(added));
        std::ranges::set_difference(announcedSelection_, selection, std::back_inserter(removed));
        // A selection that replaced the last one is one event; cells added
        // to it or taken out are told one by one.
        const bool replaced = !removed.empty() && !added.empty();
        if (replaced) {
            QAccessibleEvent changed(this, QAccessible::Selection);
            changed.setChild(added.front());
            QAccessible::updateAccessibility(&changed);
        } else {
            for (const int index : added) {
                QAccessibleEvent event(this, QAccessible::SelectionAdd);
                event.setChild(index);
                QAccessible::updateAccessibility(&event);
            }
            for (const int index : removed) {
                QAccessibleEvent event(this, QAccessible::SelectionRemove);
                event.setChild(index);
                QAccessible::updateAccessibility(&event);
            }
        }
        // Kept as the base of the next comparison; a call that finds the same selection again then
        // sends no selection event.
        announcedSelection_ = std::move(selection);
    }
}

void LocationGridWidget::showStatusTip(const QString& tip) {
    // Qt passes a status tip event on to the parent widgets until one accepts it; a main window
    // shows it in its status bar. sendEvent returns when that is done, so the event can live on
    // the stack.
    QStatusTipEvent status(tip);
    QCoreApplication::sendEvent(this, &status);
}

void LocationGridWidget::SetDropPreview(const std::optional<DropPreview>& preview) {
    // The same preview again returns before the repaint. An empty one takes the preview away.
    if (preview == dropPreview_) return;
    dropPreview_ = preview;
    update();
}

void LocationGridWidget::mouseMoveEvent(QMouseEvent* event) {
    // pressed_ is set only by a plain left press on a cell, so a move with Ctrl or Shift held from
    // the press on never starts a drag. Moves shorter than the system's drag distance still count
    // as a click.
    if (pressed_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressed_->first).manhattanLength() >= QApplication::startDragDistance()) {
        const GridCell from = pressed_->second;
        // Both are cleared before the signal, because a slot may run the whole drag before it
        // returns; a move or release arriving meanwhile must neither start a second drag nor
        // select the cell. The signal names the cell pressed, not the one now under the pointer.
        pressed_.reset();
        selectOnRelease_ = false;
        emit dragStarted(from.column, from.row);
        return;
    }
    const auto cell = CellAt(event->position().toPoint());
    // Only a change of cell sends a tip. Moving onto a line clears hovered_ but leaves the last
    // tip showing, and coming back to the cell sends it again.
    if (cell != hovered_) {
        hovered_ = cell;
        if (cell) showStatusTip(HintAt(cell->column, cell->row).statusTip);
    }
    QWidget::mouseMoveEvent(event);
}

void LocationGridWidget::leaveEvent(QEvent* event) {
    // Forgotten so that the pointer's return to the same cell counts as a change.
    hovered_.reset();
    QWidget::leaveEvent(event);
}

void LocationGridWidget::paintEvent(QPaintEvent*) {
    // The layers are drawn from back to front: lines, cells, outlines, names, drop preview, focus
    // frame. The order matters, as each covers what lies below it and the focus frame has to stay
    // visible on top of all.
    QPainter painter(this);
    // The lines between the cells.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const QRect cell = CellRect(column, row);
            // The insets below leave a strip of this black free as the cell's margin.
            painter.fillRect(cell, Qt::black);
            if (!look_) continue;
            const CellLook look = look_(column, row);
            const QRect inner =
                cell.adjusted(look.insets.left, look.insets.top, -look.insets.right, -look.insets.bottom);
            // Insets that use up the whole cell leave it black, without a selection mark.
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
            const QRect area = FootprintArea(o);
            if (area.isEmpty()) continue;
            FillFrame(painter, area, kFootprintOutlineWidth, ToQColor(CellColour::Black));
        }
    }
    // After the outlines, so that the frame of an overlapping item does not run through a name.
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

QRect LocationGridWidget::FootprintArea(const FootprintOutline& o) const {
    // Cuts the footprint to the held cells. With 7 columns, an item 2 wide at column 6 gets left 6
    // and right min(8, 7) - 1 = 6, one column. A footprint wholly outside ends with left past
    // right and gives an empty rectangle, which the callers skip.
    const int left = std::max(o.column, 0);
    const int top = std::max(o.row, 0);
    const int right = std::min(o.column + o.columns, columns_) - 1;
    const int bottom = std::min(o.row + o.rows, rows_) - 1;
    if (left > right || top > bottom) return {};
    return CellRect(left, top).united(CellRect(right, bottom));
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
        const QRect area = FootprintArea(label.at);
        if (area.isEmpty()) continue;
        const QRect room = area.adjusted(kFootprintOutlineWidth + 1, kFootprintOutlineWidth + 1,
                                         -kFootprintOutlineWidth - 1, -kFootprintOutlineWidth - 1);
        // Lines may take up about half of the room's height, and one is always allowed: a room 80
        // pixels high with lines of 12 gives 80 / 24 = 3 lines.
        const int maxLines = std::max(1, room.height() / (2 * lineHeight));
        // Word by word into lines; what does not fit goes into the last one.
        const QStringList words = QString::fromStdString(label.name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList lines;
        for (const QString& word : words) {
            const QString joined = lines.isEmpty() ? word : lines.back() + QLatin1Char(' ') + word;
            // A word joins the last line if it fits or if no further line is allowed. With room
            // for one word a line and 2 lines, "Long War Bow" becomes "Long" and "War Bow", and
            // the second is shortened below. The first word always opens a line, however wide it
            // is.
            if (!lines.isEmpty() && (metrics.horizontalAdvance(joined) <= room.width() || lines.size() == maxLines))
                lines.back() = joined;
            else
                lines.push_back(word);
        }
        // A name that is empty or only spaces gives no words, and no black ground is drawn for it.
        if (lines.isEmpty()) continue;
        int widest = 0;
        for (QString& line : lines) {
            line = metrics.elidedText(line, Qt::ElideRight, room.width());
            // Measured after the shortening, so the ground is as wide as the text that is really
            // drawn.
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // The 2 pixels are one on either side of the text, which starts at left + 1 below.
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
    // Reads dropPreview_ without a test, so the caller must have checked that there is one, as
    // paintEvent does.
    const Rgb rgb = dropPreview_->fits ? kDropFitsRgb : kDropRefusedRgb;
    const QColor colour(rgb.red, rgb.green, rgb.blue);
    for (const FootprintOutline& at : dropPreview_->cells) {
        const int left = std::max(at.column, 0);
        const int top = std::max(at.row, 0);
        const int right = std::min(at.column + at.columns, columns_) - 1;
        const int bottom = std::min(at.row + at.rows, rows_) - 1;
        // A footprint that lies wholly outside the held cells is skipped; the others of the same
        // preview are still drawn.
        if (left > right || top > bottom) continue;
        // One block over the footprint's cells and the lines between them.
        const QRect area = CellRect(left, top).united(CellRect(right, bottom));
        painter.fillRect(area.adjusted(kDropInset, kDropInset, -kDropInset, -kDropInset), colour);
        // Goes over the single cells only for the crosses of a refused drop; one that fits draws
        // nothing here.
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const QRect cell = CellRect(column, row);
                if (dropPreview_->fits) continue;
                // Crossed out, in white edged in black, where they do not fit.
                painter.setRenderHint(QPainter::Antialiasing);
                const QRectF cross = QRectF(cell).adjusted(7, 7, -7, -7);
                // The wide black stroke goes first and the narrow white one over it: 5 less 2.5
                // leaves 1.25 pixels of black on either side.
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
        // One pixel further in and 2 wide on a black frame of 4, which leaves one pixel of black
        // outside and one inside.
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
        // Ctrl is asked first, so Ctrl and Shift together toggle the cell.
        if (event->modifiers() & Qt::ControlModifier) {
            emit cellToggled(cell->column, cell->row);
        } else if (event->modifiers() & Qt::ShiftModifier) {
            emit rangeSelected(cell->column, cell->row);
        } else {
            pressed_.emplace(event->position().toPoint(), *cell);
            // When pressKeeps_ says that the press must leave the selection alone, cellSelected
            // waits for the release. Selecting at once would change the selection before a drag
            // could carry it.
            selectOnRelease_ = pressKeeps_ && pressKeeps_(cell->column, cell->row);
            if (!selectOnRelease_) emit cellSelected(cell->column, cell->row);
        }
        // After the signals, so that it sees the selection the slots have made.
        notifyAccessibility();
    }
    event->accept();
}

void LocationGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press that kept the selection and started no drag selects now.
        if (pressed_ && selectOnRelease_) {
            // Selects the cell that was pressed, even if the pointer has slipped onto a neighbour
            // within the drag distance.
            emit cellSelected(pressed_->second.column, pressed_->second.row);
            notifyAccessibility();
        }
        pressed_.reset();
        selectOnRelease_ = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void LocationGridWidget::keyPressEvent(QKeyEvent* event) {
    // Arrow keys of the number pad carry this modifier, on macOS the ordinary ones too; left in,
    // it would defeat the exact comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Space && current_) {
        event->accept();
        const GridCell at = current_();
        emit cellToggled(at.column, at.row);
        notifyAccessibility();
        return;
    }
    // Ctrl with an arrow key moves the focus frame alone, so that Ctrl+Space
    // can then add items that do not lie side by side.
    const bool frameOnly = modifiers == Qt::ControlModifier;
    // Alt, and Ctrl together with another modifier, go to the base class, so those combinations
    // stay free for the window.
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
        // Plain Space leaves `cell` unmoved and so selects it, and with Shift it ends a range
        // there. Ctrl+Space gets this far only without current_ and goes on to the base class.
        if (!frameOnly) break;  // the current cell itself
        [[fallthrough]];
    default: QWidget::keyPressEvent(event); return;
    }
    // Accepted before the edge is tested, so an arrow key at the border does nothing rather than
    // passing on to a parent widget.
    event->accept();
    if (cell.column < 0 || cell.column >= columns_ || cell.row < 0 || cell.row >= rows_) return;
    if (frameOnly) {
        emit focusMoved(cell.column, cell.row);
        // The selection has not changed, so the repaint that moves the frame is asked for here.
        update();
    } else if (modifiers == Qt::ShiftModifier) {
        emit rangeSelected(cell.column, cell.row);
    } else {
        emit cellSelected(cell.column, cell.row);
    }
    notifyAccessibility();
}

void LocationGridWidget::focusInEvent(QFocusEvent* event) {
    // The focus frame is drawn only while the grid has the focus, so gaining it needs a repaint,
    // as does losing it below.
    update();
    QWidget::focusInEvent(event);
    // Screen readers hear the cell under the frame after the grid's name.
    notifyAccessibility();
}

void LocationGridWidget::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace tallowby
