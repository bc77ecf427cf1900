// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "items/diabloitem.h"

class QMenu;
class QPushButton;

namespace tallowby {

// An item file given to the program, shown read-only: its file, its hint and
// its properties, with "Copy" (the item onto the item clipboard) and
// "Load into..." (a menu of the open characters, putting the item into the
// one chosen). What the two do is the main window's: the view asks through
// its signals. Closing the view deletes it.
class ItemFileView : public QDialog {
    Q_OBJECT

public:
    // An open character the item can be loaded into: its window's caption
    // and the window.
    struct Target {
        QString caption;
        QPointer<QWidget> window;
    };

    ItemFileView(const std::string& fileName, ItemPtr item, std::function<std::vector<Target>()> targets,
                 QWidget* parent = nullptr);

    const std::string& FileName() const { return fileName_; }
    const DiabloItem& Item() const { return *item_; }
    QPushButton* CopyButton() const { return copyButton_; }
    QPushButton* LoadButton() const { return loadButton_; }
    // Fills the "Load into..." menu with the characters open now, as it is
    // each time it opens; with none it holds one disabled entry saying so.
    QMenu* RefreshLoadMenu();

signals:
    void copyRequested(const tallowby::DiabloItem& item);
    void loadRequested(QWidget* characterWindow, const tallowby::DiabloItem& item);

private:
    std::string fileName_;
    ItemPtr item_;
    std::function<std::vector<Target>()> targets_;
    QPushButton* copyButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QMenu* loadMenu_ = nullptr;
};

}  // namespace tallowby
