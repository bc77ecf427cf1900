#include "itemeditor/slotshape.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tallowby {

namespace {
QColor ToQColor(CellColour colour) {
    const Rgb rgb = ColourRgb(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}
}  // namespace

SlotShape::SlotShape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // A click moves the focus here, so that an edit box being typed in
    // commits to the item it belongs to before the selection changes.
    setFocusPolicy(Qt::ClickFocus);
}

void SlotShape::SetLook(const SlotLook& look) {
    if (look == look_) return;
    look_ = look;
    update();
}

QColor SlotShape::FillColour() const { return ToQColor(look_.colour); }

void SlotShape::SetHint(const QString& hint, bool showOnHover) {
    hint_ = hint;
    setToolTip(showOnHover ? hint : QString());
}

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
}

void SlotShape::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed();
}

}  // namespace tallowby
