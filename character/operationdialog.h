// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <memory>
#include <vector>

#include "savefile/characteroperations.h"

namespace Ui {
class OperationDialog;
}

namespace tallowby {

class CharacterDocument;

// Asks before a command of the Character menu: what it will change in the
// character, value by value ("Level: 1 → 99"), with OK and Cancel; for Level
// Up To, the level to reach, the list following it.
class OperationDialog : public QDialog {
    Q_OBJECT
public:
    // `request` names the operation (and for a level up the first level
    // offered); the document is only read.
    OperationDialog(const CharacterDocument& document, OperationRequest request, QWidget* parent = nullptr);
    ~OperationDialog() override;

    // The operation as the user leaves it: for a level up, the level chosen.
    OperationRequest Request() const;

    // The name of an operation, as its undo step and the dialog's caption
    // give it: "Level Up To 99", "Reset Attributes", ...
    static QString StepName(const OperationRequest& request);
    // The changes as the dialog lists them, one line each, the skills in one.
    static QStringList ChangeLines(const std::vector<ValueChange>& changes);

    QSpinBox* LevelSpinBox() const;
    QLabel* ChangesLabel() const;

private:
    void ShowChanges();

    std::unique_ptr<Ui::OperationDialog> ui_;
    const CharacterDocument& document_;
    OperationRequest request_;
};

}  // namespace tallowby
