// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backups/backupstore.h"

namespace Ui {
class RestoreBackupDialog;
}

namespace tallowby {

class Dialogs;
class TMDIChild;

// File > "Restore from Backup...": lists the backups of a character's file,
// newest first, with the time each was taken (local time) and the character's
// name, class, level, experience and item count read from the backup itself.
// A backup that cannot be read is listed as such and cannot be chosen.
class RestoreBackupDialog : public QDialog {
    Q_OBJECT
public:
    RestoreBackupDialog(const std::string& fileName, const BackupStore& store, QWidget* parent = nullptr);
    ~RestoreBackupDialog() override;

    // The backup chosen, once the dialog was accepted.
    std::optional<BackupCopy> Chosen() const;

    // Asks for a backup of the window's file and loads the one chosen into the
    // window as its current, unsaved state. Unsaved changes of the window are
    // replaced only when the user agrees. Returns whether a backup was loaded.
    static bool RestoreInto(TMDIChild& window, const BackupStore& store, Dialogs& dialogs, QWidget* parent);

private:
    void fillList();
    void selectionChanged();

    std::unique_ptr<Ui::RestoreBackupDialog> ui_;
    std::vector<BackupCopy> copies_;
};

}  // namespace tallowby
