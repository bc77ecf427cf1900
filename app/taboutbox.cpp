#include "app/taboutbox.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

#include "app/toolbaricons.h"

#ifndef TALLOWBY_HOMEPAGE
#define TALLOWBY_HOMEPAGE "https://github.com/tallowby/tallowby"
#endif

namespace tallowby {

QString TAboutBox::HomePage() { return QStringLiteral(TALLOWBY_HOMEPAGE); }

QString TAboutBox::LinkHtml() {
    return QString("Visit <a href=\"%1\">the Tallowby page</a> for the latest version").arg(HomePage().toHtmlEscaped());
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("TAboutBox");
    setWindowTitle("About Tallowby");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(320, 177);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 8, 304, 128);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 40, 40);
    ProgramIcon->setPixmap(ToolBarIcons::ProgramIcon().pixmap(32, 32));
    ProgramIcon->setAlignment(Qt::AlignCenter);

    ProductNameLabel = new QLabel("Tallowby", panel);
    ProductNameLabel->setObjectName("ProductNameLabel");
    ProductNameLabel->setGeometry(60, 10, 236, 16);
    QFont bold = ProductNameLabel->font();
    bold.setBold(true);
    ProductNameLabel->setFont(bold);

    Version = new QLabel(QString("Version %1").arg(TALLOWBY_VERSION), panel);
    Version->setObjectName("Version");
    Version->setGeometry(60, 30, 236, 16);

    Comments = new QLabel("Character and item editor for early Diablo II saves", panel);
    Comments->setObjectName("Comments");
    Comments->setGeometry(8, 54, 288, 16);

    URLLabel = new QLabel("The latest version is on the program's web page.", panel);
    URLLabel->setObjectName("URLLabel");
    URLLabel->setGeometry(8, 76, 176, 44);
    URLLabel->setWordWrap(true);

    HTML1 = new QTextBrowser(panel);
    HTML1->setObjectName("HTML1");
    HTML1->setGeometry(194, 72, 100, 50);
    HTML1->setOpenExternalLinks(true);
    HTML1->setFrameShape(QFrame::NoFrame);
    HTML1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HTML1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HTML1->setHtml(LinkHtml());

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(122, 144, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::close);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }
}

}  // namespace tallowby
