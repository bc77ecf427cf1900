// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "tools/fileicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "app/toolbaricons.h"

namespace tallowby {

namespace {

// The page: a parchment sheet whose top right corner is folded down. Small
// sizes get a thicker outline so that the sheet stays visible at 16 pixels.
void DrawPage(QPainter& p, int size) {
    const qreal outline = size <= 24 ? 3.0 : 2.0;
    QPainterPath sheet;
    sheet.moveTo(12, 3);
    sheet.lineTo(42, 3);
    sheet.lineTo(54, 15);
    sheet.lineTo(54, 61);
    sheet.lineTo(12, 61);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 70, 40), outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(240, 226, 190));
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(42, 3);
    fold.lineTo(42, 15);
    fold.lineTo(54, 15);
    fold.closeSubpath();
    p.setBrush(QColor(205, 185, 140));
    p.drawPath(fold);
}

QPixmap Canvas(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap FileIcons::SavePixmap(int size) {
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size / 64.0, size / 64.0);
    DrawPage(p, size);
    // The program's shield in the lower part of the page.
    const int emblem = std::max(1, qRound(size * 34 / 64.0));
    p.drawPixmap(QRectF(16, 22, 34, 34), ToolBarIcons::ProgramPixmap(emblem), QRectF(0, 0, emblem, emblem));
    return pixmap;
}

QPixmap FileIcons::ItemFilePixmap(int size) {
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    DrawPage(p, size);
    // A cut gem: an outlined octagon with a lighter table in its middle.
    const QPolygonF gem({{26, 24}, {40, 24}, {48, 32}, {48, 44}, {40, 52}, {26, 52}, {18, 44}, {18, 32}});
    p.setPen(QPen(QColor(20, 40, 90), size <= 24 ? 3.0 : 2.0));
    p.setBrush(QColor(40, 90, 200));
    p.drawPolygon(gem);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 190, 250));
    p.drawPolygon(QPolygonF({{28, 31}, {38, 31}, {41, 35}, {41, 41}, {38, 45}, {28, 45}, {25, 41}, {25, 35}}));
    return pixmap;
}

}  // namespace tallowby
