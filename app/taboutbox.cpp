// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/taboutbox.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "app/toolbaricons.h"
#include "ui_taboutbox.h"

#ifndef TALLOWBY_HOMEPAGE
#define TALLOWBY_HOMEPAGE "https://github.com/tallowby/tallowby"
#endif

namespace tallowby {

QString TAboutBox::HomePage() { return QStringLiteral(TALLOWBY_HOMEPAGE); }

QString TAboutBox::LinkHtml() {
    return tr("Visit <a href=\"%1\">the Tallowby page</a> for the latest version").arg(HomePage().toHtmlEscaped());
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TAboutBox>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    ProgramIcon = ui_->ProgramIcon;
    ProductNameLabel = ui_->ProductNameLabel;
    Version = ui_->Version;
    Comments = ui_->Comments;
    LicenceLabel = ui_->LicenceLabel;
    URLLabel = ui_->URLLabel;
    HTML1 = ui_->HTML1;
    OKButton = ui_->OKButton;

    ProgramIcon->setPixmap(ToolBarIcons::ProgramIcon().pixmap(32, 32));
    Version->setText(tr("Version %1").arg(QStringLiteral(TALLOWBY_VERSION)));
    HTML1->setHtml(LinkHtml());
    FitLinkView();
    HTML1->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::close);

    // The box takes the size its texts need, centred on the screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }
}

TAboutBox::~TAboutBox() = default;

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Reached by the keyboard, the view shows its link chosen, as the next
    // Return would follow it; without that the focus would show nowhere.
    if (watched == HTML1 && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            SelectLink();
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::SelectLink() {
    // The link is the run of text that carries an address.
    QTextCursor cursor(HTML1->document());
    for (QTextBlock block = HTML1->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor()) continue;
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            HTML1->setTextCursor(cursor);
            return;
        }
}

void TAboutBox::FitLinkView() {
    // The link's line wraps once, at a word, and the view is as large as the
    // text it then shows: nothing scrolls away. It is measured on a document
    // of its own, laid out as the view lays out its text.
    QTextDocument measure;
    measure.setDefaultFont(HTML1->font());
    measure.setDocumentMargin(HTML1->document()->documentMargin());
    measure.setHtml(LinkHtml());
    const double margins = 2 * measure.documentMargin();
    const double oneLine = measure.idealWidth() - margins;
    const int width = std::max(kLinkViewWidth, static_cast<int>(std::ceil(oneLine / 2 + margins)) +
                                                   HTML1->fontMetrics().averageCharWidth() * 4);
    measure.setTextWidth(width);
    const int height = std::max(kLinkViewHeight, static_cast<int>(std::ceil(measure.size().height())));
    HTML1->setFixedSize(width, height);
    // The view is part of the panel, not a box of its own.
    QPalette palette = HTML1->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    HTML1->setPalette(palette);
}

}  // namespace tallowby
