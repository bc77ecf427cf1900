// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/skilltreepage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "savefile/classtables.h"

namespace tallowby {

namespace {

// The frame's colours: a learnt skill is marked in the highlight colour, an
// unavailable one greyed.
QColor Mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

}  // namespace

SkillCell::SkillCell(int slot, const QString& name, QWidget* parent) : QFrame(parent), slot_(slot) {
    setObjectName(QStringLiteral("SkillCell%1").arg(slot));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin - 2, kMargin, kMargin - 2);
    layout->setSpacing(2);
    // The name, and the level box beside it under the caption "Level:",
    // which names the box for the keyboard and screen readers.
    auto* top = new QHBoxLayout;
    NameLabel = new QLabel(name, this);
    QFont bold = NameLabel->font();
    bold.setBold(true);
    NameLabel->setFont(bold);
    NameLabel->setWordWrap(true);
    LevelCaption = new QLabel(tr("Level:"), this);
    LevelEdit = new QLineEdit(this);
    LevelEdit->setObjectName(QStringLiteral("SkillLevelEdit%1").arg(slot));
    LevelEdit->setAlignment(Qt::AlignRight);
    LevelCaption->setBuddy(LevelEdit);
    top->addWidget(NameLabel, 1);
    top->addWidget(LevelCaption);
    top->addWidget(LevelEdit);
    layout->addLayout(top);

    RequirementLabel = new QLabel(this);
    RequirementLabel->setWordWrap(true);
    layout->addWidget(RequirementLabel);
    StateLabel = new QLabel(this);
    StateLabel->setWordWrap(true);
    layout->addWidget(StateLabel);
    layout->addStretch(1);
}

void SkillCell::SetLook(Look look, bool warning) {
    if (look == look_ && warning == warning_) return;
    look_ = look;
    warning_ = warning;
    // An unavailable skill's texts are greyed, a learnt one's against the
    // rules shows its state in the colour of a warning.
    const QPalette base = parentWidget() ? parentWidget()->palette() : palette();
    QPalette texts = base;
    // Grey, but dark enough to read.
    if (look == Look::Unavailable)
        texts.setColor(QPalette::WindowText,
                       Mixed(base.color(QPalette::WindowText), base.color(QPalette::Window), 0.4));
    for (QLabel* label : {NameLabel, LevelCaption, RequirementLabel}) label->setPalette(texts);
    QPalette state = texts;
    if (warning) state.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    StateLabel->setPalette(state);
    QFont font = StateLabel->font();
    font.setBold(look == Look::Learnt);
    StateLabel->setFont(font);
    update();
}

void SkillCell::paintEvent(QPaintEvent* event) {
    static_cast<void>(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& p = palette();
    QColor fill = p.color(QPalette::Base);
    QPen pen(p.color(QPalette::Mid), 1);
    switch (look_) {
    case Look::Learnt:
        fill = Mixed(p.color(QPalette::Base), p.color(QPalette::Highlight), 0.18);
        pen = QPen(p.color(QPalette::Highlight), 2.5);
        break;
    case Look::Available: pen = QPen(p.color(QPalette::Text), 1.2); break;
    case Look::Unavailable:
        fill = p.color(QPalette::Window);
        pen = QPen(p.color(QPalette::Mid), 1, Qt::DashLine);
        break;
    }
    if (warning_) pen.setColor(QColor(0xB0, 0x00, 0x20));
    const qreal inset = pen.widthF() / 2 + 0.5;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 5, 5);
}

SkillTreePage::SkillTreePage(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);
}

void SkillTreePage::SetTree(int charClass, int tree, const std::vector<QString>& names) {
    charClass_ = charClass;
    tree_ = tree;
    for (SkillCell* cell : cells_) delete cell;
    cells_.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    for (const SkillPlace& place : ClassTables::Skills(charClass)) {
        if (place.tree != tree) continue;
        const QString name = static_cast<std::size_t>(place.slot) < names.size()
                                 ? names[static_cast<std::size_t>(place.slot)]
                                 : QString();
        auto* cell = new SkillCell(place.slot, name, this);
        grid->addWidget(cell, place.row, place.column);
        cells_.push_back(cell);
    }
    // Every row and column keeps its room where the tree has no skill, so
    // that each skill stands at its place of the game's tree.
    for (int r = 0; r < ClassTables::kTreeRows; ++r) grid->setRowStretch(r, 1);
    for (int c = 0; c < ClassTables::kTreeColumns; ++c) grid->setColumnStretch(c, 1);
    // Tab follows the rows, left to right, as the tree reads.
    tabOrder_ = cells_;
    std::vector<SkillCell*>& ordered = tabOrder_;
    std::sort(ordered.begin(), ordered.end(), [charClass](const SkillCell* a, const SkillCell* b) {
        const SkillPlace& pa = ClassTables::Skills(charClass)[static_cast<std::size_t>(a->Slot())];
        const SkillPlace& pb = ClassTables::Skills(charClass)[static_cast<std::size_t>(b->Slot())];
        return pa.row != pb.row ? pa.row < pb.row : pa.column < pb.column;
    });
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1]->LevelEdit, ordered[i]->LevelEdit);
    update();
}

SkillCell* SkillTreePage::CellOfSlot(int slot) const {
    for (SkillCell* cell : cells_)
        if (cell->Slot() == slot) return cell;
    return nullptr;
}

void SkillTreePage::paintEvent(QPaintEvent* event) {
    static_cast<void>(event);
    // A line from each required skill to the skill that needs it, drawn
    // under the cells: strong when the required skill is learnt.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto skills = ClassTables::Skills(charClass_);
    for (const SkillCell* cell : cells_) {
        const SkillPlace& place = skills[static_cast<std::size_t>(cell->Slot())];
        for (const int required : place.Required()) {
            const SkillCell* from = CellOfSlot(required);
            if (!from) continue;
            const QRect a = from->geometry();
            const QRect b = cell->geometry();
            QPointF start;
            QPointF end;
            QPointF direction;
            if (a.bottom() < b.top()) {
                start = QPointF(a.center().x(), a.bottom());
                end = QPointF(b.center().x(), b.top());
            } else {  // in the same row: side by side
                const bool left = a.right() < b.left();
                start = QPointF(left ? a.right() : a.left(), a.center().y());
                end = QPointF(left ? b.left() : b.right(), b.center().y());
            }
            direction = end - start;
            const bool strong = from->CurrentLook() == SkillCell::Look::Learnt;
            const QColor colour = strong ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
            painter.setPen(QPen(colour, strong ? 2.5 : 1.5));
            painter.drawLine(start, end);
            // The arrow's head at the skill that needs the other.
            const qreal length = std::hypot(direction.x(), direction.y());
            if (length < 1) continue;
            const QPointF unit = direction / length;
            const QPointF normal(-unit.y(), unit.x());
            constexpr qreal kHead = 8;
            QPainterPath head;
            head.moveTo(end);
            head.lineTo(end - unit * kHead + normal * kHead / 2);
            head.lineTo(end - unit * kHead - normal * kHead / 2);
            head.closeSubpath();
            painter.fillPath(head, colour);
        }
    }
}

}  // namespace tallowby
