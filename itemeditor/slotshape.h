// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "itemeditor/celllook.h"

namespace tallowby {

// One body slot of the item editor drawn as a plain shape: a circle, a
// rectangle or a rounded rectangle, filled with the slot's colour and outlined
// in black. A press of any mouse button on it, or Space or Return while it has
// the keyboard focus, reports the slot as chosen; an arrow key moves the focus
// to the nearest slot in that direction and chooses it, as the grids' arrows
// choose the next cell. Moving the pointer with the left button held, past
// the platform's drag distance, reports a drag from the slot; while an item
// is dragged over it, the slot shows whether the item fits there.
class SlotShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Circle, Rectangle, RoundRect };

    explicit SlotShape(QWidget* parent = nullptr);
    SlotShape(Kind kind, QWidget* parent = nullptr);

    Kind ShapeKind() const { return kind_; }
    void SetShapeKind(Kind kind);

    // The slot's colour and outline width, as the editor's drawing rules give them.
    void SetLook(const SlotLook& look);
    const SlotLook& Look() const { return look_; }
    QColor FillColour() const;

    // The slot's own hint belongs to every shape; only some of them show it
    // on hover.
    void SetHint(const QString& hint, bool showOnHover);
    const QString& Hint() const { return hint_; }
    bool ShowsHint() const { return showHint_; }

    // Reports the slot as chosen, as a press does.
    void Choose();
    // Whether a left press leaves the selection as it is until the button
    // comes up without a drag (and only then reports the slot as chosen).
    void SetPressKeepsSelectionSource(std::function<bool()> source) { pressKeeps_ = std::move(source); }

    // Shows whether a dragged item fits here; none hides it.
    void SetDropPreview(std::optional<bool> fits);
    std::optional<bool> ShownDropPreview() const { return dropFits_; }

signals:
    void pressed();
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SlotShape* neighbour(int dx, int dy) const;

    Kind kind_ = Kind::Rectangle;
    SlotLook look_;
    QString hint_;
    bool showHint_ = false;
    std::optional<QPoint> pressedAt_;
    std::function<bool()> pressKeeps_;
    bool chooseOnRelease_ = false;
    std::optional<bool> dropFits_;
};

}  // namespace tallowby
