// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/toolbaricons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace tallowby {

namespace {

// Draws one picture on a 20 x 20 grid, scaled to the pixmap's size.
void Draw(QPainter& p, ToolBarIcons::Picture picture) {
    using P = ToolBarIcons::Picture;
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(40, 40, 40), 1.2);
    switch (picture) {
    case P::Open: {  // an opening folder
        p.setPen(outline);
        p.setBrush(QColor(230, 180, 60));
        p.drawRect(QRectF(2, 5, 14, 11));
        p.setBrush(QColor(250, 210, 90));
        QPainterPath front;
        front.moveTo(2, 16);
        front.lineTo(5, 8.5);
        front.lineTo(19, 8.5);
        front.lineTo(16, 16);
        front.closeSubpath();
        p.drawPath(front);
        p.setBrush(QColor(230, 180, 60));
        p.drawRect(QRectF(2, 3.5, 6, 2));
        break;
    }
    case P::Save: {  // a floppy disk
        p.setPen(outline);
        p.setBrush(QColor(50, 80, 160));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(5, 3, 10, 6));
        p.setBrush(QColor(180, 180, 190));
        p.drawRect(QRectF(6, 12, 8, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 80, 160));
        p.drawRect(QRectF(11.5, 4, 2, 4));
        break;
    }
    case P::Cut: {  // scissors
        p.setPen(QPen(QColor(40, 40, 40), 1.6));
        p.drawLine(QPointF(6, 3), QPointF(12.5, 13));
        p.drawLine(QPointF(14, 3), QPointF(7.5, 13));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(180, 30, 30), 1.8));
        p.drawEllipse(QPointF(6, 15), 2.8, 2.8);
        p.drawEllipse(QPointF(14, 15), 2.8, 2.8);
        break;
    }
    case P::Copy: {  // two sheets
        p.setPen(outline);
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(2.5, 2.5, 9, 11));
        p.drawRect(QRectF(8.5, 6.5, 9, 11));
        p.setPen(QPen(QColor(90, 90, 140), 1));
        for (int y = 9; y <= 15; y += 2) p.drawLine(QPointF(10, y + 0.5), QPointF(16, y + 0.5));
        break;
    }
    case P::Paste: {  // a clipboard with a sheet
        p.setPen(outline);
        p.setBrush(QColor(170, 120, 60));
        p.drawRoundedRect(QRectF(3, 3.5, 12, 14), 1.5, 1.5);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6, 2, 6, 3));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(8.5, 8.5, 9, 10));
        p.setPen(QPen(QColor(90, 90, 140), 1));
        for (int y = 11; y <= 16; y += 2) p.drawLine(QPointF(10, y + 0.5), QPointF(16, y + 0.5));
        break;
    }
    case P::Exit: {  // a door with an arrow leaving it
        p.setPen(outline);
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(3, 2.5, 9, 15));
        p.setBrush(QColor(230, 200, 80));
        p.drawEllipse(QPointF(10, 10.5), 0.9, 0.9);
        p.setPen(QPen(QColor(30, 140, 40), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(11, 10), QPointF(18, 10));
        p.drawLine(QPointF(15, 7), QPointF(18, 10));
        p.drawLine(QPointF(15, 13), QPointF(18, 10));
        break;
    }
    }
}

QPixmap Render(ToolBarIcons::Picture picture, int size) {
    QImage drawing(size, size, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter p(&drawing);
        p.scale(size / 20.0, size / 20.0);
        Draw(p, picture);
    }
    // A faint light rim around the picture keeps its dark outlines visible on
    // a dark tool bar; on a light one it does not show.
    QImage rim = drawing;
    {
        QPainter p(&rim);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(rim.rect(), QColor(255, 255, 255, 150));
    }
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    const int step = std::max(1, size / 20);
    for (int dx = -step; dx <= step; dx += step)
        for (int dy = -step; dy <= step; dy += step)
            if (dx || dy) p.drawImage(dx, dy, rim);
    p.drawImage(0, 0, drawing);
    p.end();
    return QPixmap::fromImage(out);
}

// The disabled look: the picture in light greys.
QPixmap Greyed(const QPixmap& normal) {
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 128 + qGray(line[x]) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 3);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

// Draws a picture when a size of it is first asked for, so that making the
// icons costs nothing until they are shown, and every screen's pixel ratio
// gets a sharp picture.
class DrawnIconEngine : public QIconEngine {
public:
    static constexpr int kProgramIcon = -1;  // the program's icon; else a tool bar picture
    explicit DrawnIconEngine(int picture) : picture_(picture) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        const bool greyed = mode == QIcon::Disabled;
        // One cache for all icons of the program: every main window shares the drawings.
        static QHash<qint64, QPixmap> cache;
        const qint64 key = (qint64{picture_ + 1} << 20) | (qint64{side} << 1) | (greyed ? 1 : 0);
        auto found = cache.find(key);
        if (found == cache.end()) {
            const QPixmap drawn = picture_ == kProgramIcon ? ToolBarIcons::ProgramPixmap(side)
                                                           : Render(static_cast<ToolBarIcons::Picture>(picture_), side);
            found = cache.insert(key, greyed ? Greyed(drawn) : drawn);
        }
        return *found;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap p = pixmap(rect.size() * ratio, mode, state);
        p.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, p);
    }
    QIconEngine* clone() const override { return new DrawnIconEngine(picture_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : {16, 20, 24, 32, 40, 48, 64, 128, 256}) sizes.push_back(QSize(side, side));
        return sizes;
    }

private:
    int picture_;
};

QIcon ToolBarIcons::Icon(Picture picture) { return QIcon(new DrawnIconEngine(static_cast<int>(picture))); }

QPixmap ToolBarIcons::ProgramPixmap(int size) {
    // A dark red shield with a golden T.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    QPainterPath shield;
    shield.moveTo(8, 6);
    shield.lineTo(56, 6);
    shield.lineTo(56, 30);
    shield.cubicTo(56, 46, 44, 54, 32, 60);
    shield.cubicTo(20, 54, 8, 46, 8, 30);
    shield.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 20), 3));
    p.setBrush(QColor(140, 20, 20));
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 190, 60));
    p.drawRect(QRectF(17, 14, 30, 8));
    p.drawRect(QRectF(28, 14, 8, 36));
    return pixmap;
}

QIcon ToolBarIcons::ProgramIcon() { return QIcon(new DrawnIconEngine(DrawnIconEngine::kProgramIcon)); }

}  // namespace tallowby
