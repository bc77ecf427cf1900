#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

#include "itemeditor/celllook.h"
#include "itemeditor/itemeditormodel.h"

namespace tallowby {

// An owner-drawn grid of the item editor: a fixed rectangle of 25 by 25 pixel
// cells separated by 1-pixel lines, sized to show every cell, so it never
// scrolls. Each cell is painted black and then, inside the look's insets, in
// the look's colour. A left click or an arrow key reports a cell as selected;
// the widget keeps no selection of its own.
class LocationGridWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellSize = 25;
    static constexpr int kLineWidth = 1;

    // How a cell looks, and which cell is current (the start for arrow keys).
    using LookSource = std::function<CellLook(int column, int row)>;
    using CurrentCellSource = std::function<GridCell()>;

    LocationGridWidget(int columns, int rows, QWidget* parent = nullptr);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    void SetLookSource(LookSource source) { look_ = std::move(source); }
    void SetCurrentCellSource(CurrentCellSource source) { current_ = std::move(source); }

    // The rectangle of a cell, grid lines excluded.
    QRect CellRect(int column, int row) const;
    // The cell under a point of the widget; none on a grid line or outside.
    std::optional<GridCell> CellAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void cellSelected(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int columns_;
    int rows_;
    LookSource look_;
    CurrentCellSource current_;
};

}  // namespace tallowby
