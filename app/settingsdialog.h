// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <string>

namespace tallowby {

class Dialogs;

// The settings the program keeps, as Options > Settings shows them.
struct ProgramSettings {
    std::string saveFolder;  // where Open and Save As start ("d2s Directory")
    bool backups = true;     // "backups"
    int backupsKept = 50;    // "backups kept": copies per file beside the first
    bool oneSquareItems = false;
};

// Options > Settings: one dialog for every setting the program keeps: the
// save folder (typed, or chosen through Browse), whether a save keeps the
// file it replaces and how many copies of each file, and items shown as one
// square each. OK hands back the values; nothing is written by the dialog.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(const ProgramSettings& values, Dialogs& dialogs, QWidget* parent = nullptr);

    ProgramSettings Values() const;

    // The most copies of a file that can be kept.
    static constexpr int kMostBackupsKept = 9999;

    QLineEdit* SaveFolderEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QCheckBox* BackupsCheckBox = nullptr;
    QSpinBox* BackupsKeptSpinBox = nullptr;
    QCheckBox* OneSquareCheckBox = nullptr;

protected:
    // Opens within the screen, its buttons in sight.
    void showEvent(QShowEvent* event) override;

private:
    void BrowseButtonClick();

    Dialogs& dialogs_;
};

}  // namespace tallowby
