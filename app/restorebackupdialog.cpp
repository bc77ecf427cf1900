// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/restorebackupdialog.h"

#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include "character/tmdichild.h"
#include "platform/dialogs.h"
#include "platform/widgettext.h"
#include "savefile/skilltables.h"
#include "ui_restorebackupdialog.h"

namespace tallowby {

namespace {
// The copy's index in the list, kept with its row.
constexpr int kCopyRole = Qt::UserRole;

QString ClassText(int charClass) {
    if (!SkillTables::IsKnownClass(charClass)) return QString::number(charClass);
    return QString::fromLatin1(SkillTables::ClassNames()[static_cast<std::size_t>(charClass)]);
}
}  // namespace

RestoreBackupDialog::RestoreBackupDialog(const std::string& fileName, const BackupStore& store, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::RestoreBackupDialog>()), copies_(store.List(fileName)) {
    ui_->setupUi(this);
    const QString file = QDir::toNativeSeparators(QString::fromStdString(fileName));
    ui_->IntroLabel->setText(ui_->IntroLabel->text().arg(file));
    const std::string folder = store.FolderFor(fileName);
    ui_->FolderLabel->setText(copies_.empty() || folder.empty()
                                  ? tr("Tallowby has kept no backups of this file yet.")
                                  : ui_->FolderLabel->text().arg(QDir::toNativeSeparators(QString::fromStdString(folder))));
    connect(ui_->BackupList, &QTreeWidget::itemSelectionChanged, this, &RestoreBackupDialog::selectionChanged);
    fillList();
    connect(ui_->BackupList, &QTreeWidget::itemActivated, this, [this] {
        if (Chosen()) accept();
    });
    connect(ui_->RestoreButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

RestoreBackupDialog::~RestoreBackupDialog() = default;

void RestoreBackupDialog::fillList() {
    QTreeWidget* list = ui_->BackupList;
    QTreeWidgetItem* first = nullptr;
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        const BackupCopy& copy = copies_[i];
        const BackupSummary summary = BackupStore::Summarize(copy.path);
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, QDateTime::fromSecsSinceEpoch(copy.takenAt).toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
        row->setData(0, kCopyRole, static_cast<int>(i));
        if (summary.readable) {
            row->setText(1, FromFileText(summary.name));
            row->setText(2, ClassText(summary.charClass));
            row->setText(3, QString::number(summary.level));
            row->setText(4, QString::number(summary.experience));
            row->setText(5, QString::number(summary.itemCount));
            for (int column = 3; column <= 5; ++column) row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            if (!first) first = row;
        } else {
            row->setText(1, tr("cannot be read"));
            row->setFlags(Qt::NoItemFlags);  // shown, but not offered
        }
    }
    for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
    // The newest readable copy is chosen for real, selected as well as
    // current, so that Restore (and Return) take it without a click.
    if (first) {
        list->setCurrentItem(first);
        first->setSelected(true);
        list->scrollToItem(first);
    }
    selectionChanged();
}

void RestoreBackupDialog::selectionChanged() { ui_->RestoreButton->setEnabled(Chosen().has_value()); }

std::optional<BackupCopy> RestoreBackupDialog::Chosen() const {
    const auto selected = ui_->BackupList->selectedItems();
    if (selected.isEmpty() || !(selected.front()->flags() & Qt::ItemIsEnabled)) return std::nullopt;
    const int index = selected.front()->data(0, kCopyRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= copies_.size()) return std::nullopt;
    return copies_[static_cast<std::size_t>(index)];
}

bool RestoreBackupDialog::RestoreInto(TMDIChild& window, const BackupStore& store, Dialogs& dialogs,
                                      QWidget* parent) {
    const std::string caption = tr("Restore from Backup").toStdString();
    CharacterDocument& document = window.Document();
    RestoreBackupDialog dialog(document.FileName(), store, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const auto chosen = dialog.Chosen();
    if (!chosen) return false;
    Bytes bytes;
    if (!CharacterDocument::ReadSaveFile(chosen->path, bytes) || !BackupStore::Summarize(chosen->path).readable) {
        dialogs.Message(tr("The backup %1 cannot be read.").arg(QString::fromStdString(chosen->path)).toStdString(),
                        caption);
        return false;
    }
    if (document.Modified() &&
        dialogs.YesNo(tr("This window has unsaved changes. Replace them with the backup?").toStdString(), caption,
                      Answer::No) != Answer::Yes)
        return false;
    // One step of the character's history, so that a wrong pick can be taken back.
    window.History().Replace(tr("Restore from Backup"), [&] {
        const LoadNotes notes = document.LoadFromBytes(bytes);
        // A copy that would not come back as read is asked about at the save.
        document.NoteWriteBackProblem(document.WriteBackReason(bytes, notes));
        window.ContentsReplaced(true);
    });
    return true;
}

}  // namespace tallowby
