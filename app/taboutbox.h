// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace Ui {
class TAboutBox;
}

namespace tallowby {

// The About box: the program's icon, name, version and licence, and a link to
// its web page. Modeless, on top of the program's windows, gone when closed.
// The form is the Designer file taboutbox.ui; its size follows its texts.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // The one line of HTML the small view shows.
    static QString LinkHtml();
    static QString HomePage();

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductNameLabel = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QLabel* LicenceLabel = nullptr;
    QLabel* URLLabel = nullptr;
    QTextBrowser* HTML1 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The link view's least size, as the box was designed.
    static constexpr int kLinkViewWidth = 100;
    static constexpr int kLinkViewHeight = 50;

    void FitLinkView();
    void SelectLink();

    std::unique_ptr<Ui::TAboutBox> ui_;
};

}  // namespace tallowby
