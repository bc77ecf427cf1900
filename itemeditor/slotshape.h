#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "itemeditor/celllook.h"

namespace tallowby {

// One body slot of the item editor drawn as a plain shape: a circle, a
// rectangle or a rounded rectangle, filled with the slot's colour and outlined
// in black. A press of any mouse button on it reports the slot as chosen.
class SlotShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Circle, Rectangle, RoundRect };

    SlotShape(Kind kind, QWidget* parent = nullptr);

    Kind ShapeKind() const { return kind_; }

    // The slot's colour and outline width, as the editor's drawing rules give them.
    void SetLook(const SlotLook& look);
    const SlotLook& Look() const { return look_; }
    QColor FillColour() const;

    // The hint belongs to every shape; only some of them show it on hover.
    void SetHint(const QString& hint, bool showOnHover);
    const QString& Hint() const { return hint_; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    SlotLook look_;
    QString hint_;
};

}  // namespace tallowby
