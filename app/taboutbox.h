#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace tallowby {

// The About box: the program's icon, name and version, and a link to its web
// page. Modeless, on top of the program's windows, gone when closed.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The one line of HTML the small view shows.
    static QString LinkHtml();
    static QString HomePage();

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductNameLabel = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QLabel* URLLabel = nullptr;
    QTextBrowser* HTML1 = nullptr;
    QPushButton* OKButton = nullptr;
};

}  // namespace tallowby
