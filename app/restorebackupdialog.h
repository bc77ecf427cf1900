// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QDialog>
#include <QMutex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/filebatchworker.h"
#include "backups/backupstore.h"

namespace Ui {
class RestoreBackupDialog;
}

namespace tallowby {

class Dialogs;
class TMDIChild;

class CharacterDocument;

// File > "Restore from Backup...": lists the backups of a character's file,
// newest first, each with its number (as tallowby-cli counts them), the time
// it was taken (local time), the first copy ever marked, and the character's
// name, class, level, experience, gold, item count and the copy's size read
// from the backup itself; and, for the backup chosen, what it would change in
// the character as it is now. A backup that cannot be read is listed as such
// and cannot be chosen. The first copies are read as the dialog opens; the
// rest, of a file with thousands, off the window thread, each copy once.
class RestoreBackupDialog : public QDialog {
    Q_OBJECT
public:
    // `keepsCurrent`: backups are on, so Save keeps the file it replaces;
    // `current`, when given, is the character the differences are told against.
    RestoreBackupDialog(const std::string& fileName, const BackupStore& store, bool keepsCurrent,
                        const CharacterDocument* current = nullptr, QWidget* parent = nullptr);
    ~RestoreBackupDialog() override;

    // The backup chosen, once the dialog was accepted.
    std::optional<BackupCopy> Chosen() const;
    // Still reading the copies beyond the first.
    bool Reading() const { return worker_.Running(); }

    // The copies read as the dialog opens, the first screens of the list.
    static constexpr std::size_t kReadAtOnce = 60;

    // Asks for a backup of the window's file and loads the one chosen into the
    // window as its current, unsaved state. Unsaved changes of the window are
    // replaced only when the user agrees. Returns whether a backup was loaded.
    // Without backups (`keepsCurrent` false) it warns that the file as it is
    // now will not be kept.
    static bool RestoreInto(TMDIChild& window, const BackupStore& store, bool keepsCurrent, Dialogs& dialogs,
                            QWidget* parent);

protected:
    // Opens within the screen, its buttons in sight.
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    // Shows what copy `index` holds in its row.
    void showSummary(std::size_t index, const BackupSummary& summary);
    void takeSummaries();
    void selectionChanged();
    void showDifferences();
    // The copy read as a character, or null when it is none.
    static std::unique_ptr<CharacterDocument> Load(const std::string& path);

    std::unique_ptr<Ui::RestoreBackupDialog> ui_;
    std::vector<BackupCopy> copies_;
    const CharacterDocument* current_ = nullptr;
    FileBatchWorker worker_;
    // What the worker read and the window has not shown yet.
    QMutex readLock_;
    std::vector<std::pair<std::size_t, BackupSummary>> read_;
};

}  // namespace tallowby
