// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "itemeditor/celllook.h"
#include "itemeditor/itemeditormodel.h"

namespace tallowby {

// An owner-drawn grid of the item editor: a fixed rectangle of 25 by 25 pixel
// cells separated by 1-pixel lines, sized to show every cell, so it never
// scrolls. Each cell is painted black and then, inside the look's insets, in
// the look's colour; every item's footprint is then outlined in black. A left
// click, an arrow key or Space reports a cell as selected; the widget keeps
// no selection of its own; Ctrl with an arrow key reports the focus frame
// moved, and Ctrl+Space the cell under it toggled. While the grid has the
// focus, the cell the keyboard acts on carries a white, black and white
// frame.
// Moving the pointer with the left button held, past the platform's drag
// distance, reports a drag from the cell pressed; each item's name is drawn
// in its footprint, shortened to fit; while items are dragged
// over the grid, their footprints are drawn where they would go. Each cell
// has its own hint: the tool tip beside the pointer, the one-line status tip
// for the status bar.
class LocationGridWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellSize = 25;
    static constexpr int kLineWidth = 1;

    // How a cell looks, which cell is current (the start for arrow keys), the
    // outlines of the items, and a cell's hint (empty: the grid's own).
    using LookSource = std::function<CellLook(int column, int row)>;
    using CurrentCellSource = std::function<GridCell()>;
    using OutlineSource = std::function<std::vector<FootprintOutline>()>;
    struct CellHint {
        QString toolTip;
        QString statusTip;
    };
    using HintSource = std::function<CellHint(int column, int row)>;
    // The footprints of dragged items at the cells they would cover, and
    // whether they fit there.
    struct DropPreview {
        std::vector<FootprintOutline> cells;
        bool fits = false;

        friend bool operator==(const DropPreview&, const DropPreview&) = default;
    };

    explicit LocationGridWidget(QWidget* parent = nullptr);
    LocationGridWidget(int columns, int rows, QWidget* parent = nullptr);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Sets the number of cells; the widget takes the size that shows them all.
    void SetCellCount(int columns, int rows);

    void SetLookSource(LookSource source) { look_ = std::move(source); }
    void SetCurrentCellSource(CurrentCellSource source) { current_ = std::move(source); }
    void SetOutlineSource(OutlineSource source) { outlines_ = std::move(source); }
    void SetHintSource(HintSource source) { hint_ = std::move(source); }
    // The names of the items, each drawn in its footprint.
    using LabelSource = std::function<std::vector<ItemLabel>()>;
    void SetLabelSource(LabelSource source) { labels_ = std::move(source); }
    // Whether a plain press on a cell leaves the selection as it is until the
    // button comes up without a drag (and only then selects the cell).
    using PressKeepsSelectionSource = std::function<bool(int column, int row)>;
    void SetPressKeepsSelectionSource(PressKeepsSelectionSource source) { pressKeeps_ = std::move(source); }

    // The rectangle of a cell, grid lines excluded.
    QRect CellRect(int column, int row) const;
    // The cell under a point of the widget; none on a grid line or outside.
    std::optional<GridCell> CellAt(QPoint point) const;
    // The hint of a cell: its own when it has one, else the grid's.
    CellHint HintAt(int column, int row) const;

    // Shows (or, with none, hides) a dragged item's footprint.
    void SetDropPreview(const std::optional<DropPreview>& preview);
    const std::optional<DropPreview>& ShownDropPreview() const { return dropPreview_; }

    // What screen readers hear of a cell: the name of the item on it, or
    // "empty" with its row and column; whether it is selected; the cell the
    // focus frame is on.
    QString CellName(int column, int row) const;
    bool IsCellSelected(int column, int row) const;
    GridCell FocusCell() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A click (or the keyboard) chose a cell.
    void cellSelected(int column, int row);
    // The pointer moved far enough with the left button held since it was
    // pressed on this cell.
    void dragStarted(int column, int row);
    // A click with Ctrl held (or Ctrl+Space) adds a cell's item to the
    // selected items or takes it out.
    void cellToggled(int column, int row);
    // A click with Shift held (or Shift with an arrow key) selects the items
    // from the current cell to this one.
    void rangeSelected(int column, int row);
    // Ctrl with an arrow key moved the focus frame to this cell, selecting
    // nothing.
    void focusMoved(int column, int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showStatusTip(const QString& tip);
    void paintDropPreview(QPainter& painter) const;
    void paintLabels(QPainter& painter) const;
    // The cells a footprint covers inside the grid, as one rectangle; empty
    // when it covers none.
    QRect FootprintArea(const FootprintOutline& o) const;
    // Tells screen readers of the cell under the focus frame and of the
    // cells that came into or left the selection.
    void notifyAccessibility();

    int columns_ = 1;
    int rows_ = 1;
    LookSource look_;
    CurrentCellSource current_;
    OutlineSource outlines_;
    HintSource hint_;
    LabelSource labels_;
    std::optional<GridCell> hovered_;
    // Where the left button went down on a cell, until it is released or a drag starts.
    std::optional<std::pair<QPoint, GridCell>> pressed_;
    std::optional<DropPreview> dropPreview_;
    PressKeepsSelectionSource pressKeeps_;
    bool selectOnRelease_ = false;
    // The selected cells (row * columns + column) screen readers last heard of.
    std::vector<int> announcedSelection_;
};

}  // namespace tallowby
