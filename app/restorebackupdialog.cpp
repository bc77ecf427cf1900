// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/restorebackupdialog.h"

#include <QDateTime>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "app/characterdifferences.h"
#include "base/dialogs.h"
#include "character/tmdichild.h"
#include "platform/screenfit.h"
#include "platform/widgettext.h"
#include "savefile/skilltables.h"
#include "ui_restorebackupdialog.h"

namespace tallowby {

namespace {
// The copy's index in the list, kept with its row.
constexpr int kCopyRole = Qt::UserRole;

// A class number without a name is shown as the number. The check has to come first, since the
// cast would turn a negative value into a huge index.
QString ClassText(int charClass) {
    if (!SkillTables::IsKnownClass(charClass)) return QString::number(charClass);
    return QString::fromLatin1(SkillTables::ClassNames()[static_cast<std::size_t>(charClass)]);
}
}  // namespace

// Lists the copies once; copies_ does not change afterwards, so row indexes stay valid and the
// worker can read it without a lock. `current` is kept as a plain pointer and must outlive the
// dialog.
RestoreBackupDialog::RestoreBackupDialog(const std::string& fileName, const BackupStore& store, bool keepsCurrent,
                                         const CharacterDocument* current, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::RestoreBackupDialog>()),
      copies_(store.List(fileName)),
      current_(current) {
    ui_->setupUi(this);
    const QString file = QDir::toNativeSeparators(QString::fromStdString(fileName));
    // What Save does with the file as it is now follows the backup setting.
    const QString intro =
        keepsCurrent ? ui_->IntroLabel->text()
                     : tr("Backups of %1, newest first. The one you choose is loaded into the character window as "
                          "unsaved changes; Save then puts it in place of the file. Backups are switched off "
                          "(Options > Keep Backups), so the file as it is now is not kept.");
    ui_->IntroLabel->setText(intro.arg(file));
    const std::string folder = store.FolderFor(fileName);
    ui_->FolderLabel->setText(copies_.empty() || folder.empty() ? tr("Tallowby has kept no backups of this file yet.")
                                                                : ui_->FolderLabel->text().arg(QDir::toNativeSeparators(
                                                                      QString::fromStdString(folder))));
    ui_->DifferencesLabel->setVisible(current_ != nullptr);
    ui_->DifferencesList->setVisible(current_ != nullptr);
    connect(ui_->BackupList, &QTreeWidget::itemSelectionChanged, this, &RestoreBackupDialog::selectionChanged);
    fillList();
    // A double-click or Return on a row accepts like the Restore button, but only when the row can
    // be chosen.
    connect(ui_->BackupList, &QTreeWidget::itemActivated, this, [this] {
        if (Chosen()) accept();
    });
    connect(ui_->RestoreButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The worker's functions use copies_, readLock_ and read_. The last two are declared after worker_
// and so destroyed before it, which is why the worker is joined here, while all members still
// exist.
RestoreBackupDialog::~RestoreBackupDialog() { worker_.Join(); }

namespace {
// The values are the column indexes of BackupList, so a change of order has to be made in the form
// too.
enum Column { Number, Taken, Name, Class, Level, Experience, Gold, Stash, Items, Size };
}  // namespace

void RestoreBackupDialog::fillList() {
    QTreeWidget* list = ui_->BackupList;
    const std::size_t atOnce = std::min(copies_.size(), kReadAtOnce);
    // With 200 copies, 60 are read here and 140 are left to the worker, whose item 0 is
    // copies_[60].
    for (std::size_t i = 0; i < atOnce; ++i) showSummary(i, BackupStore::Summarize(copies_[i].path));
    // Widths are fitted to these first rows; rows added later do not shift the columns.
    for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
    list->scrollToTop();
    // Called directly because no selection signal comes when none of these rows can be chosen, and
    // Restore must be disabled then too.
    selectionChanged();
    if (atOnce == copies_.size()) return;
    // The rest is listed as it is read, in the list's order.
    worker_.Start(
        copies_.size() - atOnce,
        [this, atOnce](std::size_t i) {
            // The slow file read happens before the lock is taken, so the window waits at most for
            // an append. No widget is touched here; the rows are made in takeSummaries.
            BackupSummary summary = BackupStore::Summarize(copies_[atOnce + i].path);
            QMutexLocker lock(&readLock_);
            read_.emplace_back(atOnce + i, std::move(summary));
        },
        [this] { takeSummaries(); });
}

void RestoreBackupDialog::takeSummaries() {
    std::vector<std::pair<std::size_t, BackupSummary>> read;
    {
        // Swapping with an empty vector takes everything read so far in one short step. The worker
        // can go on adding while the rows are built, and no summary is shown twice.
        QMutexLocker lock(&readLock_);
        read.swap(read_);
    }
    const bool chosen = Chosen().has_value();
    for (const auto& [index, summary] : read) showSummary(index, summary);
    // Reached when the first rows were all unreadable and showSummary has just picked a copy from
    // this batch; the button and the differences must follow.
    if (!chosen && Chosen()) selectionChanged();
}

// Must be called in index order: each row goes to the end of the tree, and the first readable one
// to arrive is taken as the newest.
void RestoreBackupDialog::showSummary(std::size_t index, const BackupSummary& summary) {
    QTreeWidget* list = ui_->BackupList;
    const BackupCopy& copy = copies_[index];
    auto* row = new QTreeWidgetItem(list);
    row->setText(Number, QString::number(index + 1));
    QString taken = QDateTime::fromSecsSinceEpoch(copy.takenAt).toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
    // The oldest copy is kept for good: the file as Tallowby first replaced it.
    if (index + 1 == copies_.size()) taken += tr(" (first copy)");
    row->setText(Taken, taken);
    // Chosen reads this index back from column 0. It counts from 0, while the number shown counts
    // from 1.
    row->setData(0, kCopyRole, static_cast<int>(index));
    row->setText(Size, QString::number(copy.size));
    for (const int column : {Number, Level, Experience, Gold, Stash, Items, Size})
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    if (!summary.readable) {
        row->setText(Name, tr("cannot be read"));
        row->setFlags(Qt::NoItemFlags);  // shown, but not offered
        return;
    }
    row->setText(Name, FromFileText(summary.name));
    row->setText(Class, ClassText(summary.charClass));
    row->setText(Level, QString::number(summary.level));
    row->setText(Experience, QString::number(summary.experience));
    row->setText(Gold, QString::number(summary.gold));
    row->setText(Stash, QString::number(summary.stashGold));
    row->setText(Items, QString::number(summary.itemCount));
    // The newest readable copy is chosen for real, selected as well as
    // current, so that Restore (and Return) take it without a click; the
    // list opens at its top, the newest copies in sight.
    if (!list->currentItem() || !(list->currentItem()->flags() & Qt::ItemIsEnabled)) {
        list->setCurrentItem(row);
        row->setSelected(true);
    }
}

// The button and the differences both go by Chosen, so they agree on whether a row can be
// restored.
void RestoreBackupDialog::selectionChanged() {
    ui_->RestoreButton->setEnabled(Chosen().has_value());
    showDifferences();
}

void RestoreBackupDialog::showDifferences() {
    QListWidget* list = ui_->DifferencesList;
    // Cleared before the early returns, so that the lines of an earlier choice do not stay beside
    // a new one.
    list->clear();
    if (!current_) return;
    const auto chosen = Chosen();
    if (!chosen) return;
    // Reads the backup again at each change of selection, on the window thread. If it has become
    // unreadable since it was listed, the differences stay empty.
    const auto backup = Load(chosen->path);
    if (!backup) return;
    const QStringList lines = CharacterDifferences::Between(*current_, *backup);
    list->addItems(lines.isEmpty() ? QStringList{tr("Nothing: the backup holds the character as it is now.")} : lines);
}

std::unique_ptr<CharacterDocument> RestoreBackupDialog::Load(const std::string& path) {
    Bytes bytes;
    // Both tests come before the document is made: the file must be readable, and its summary must
    // be too. The notes of the load are dropped, since the document serves only for comparison.
    if (!CharacterDocument::ReadSaveFile(path, bytes) || !BackupStore::Summarize(path).readable) return nullptr;
    auto document = std::make_unique<CharacterDocument>(path, false);
    document->LoadFromBytes(bytes);
    return document;
}

std::optional<BackupCopy> RestoreBackupDialog::Chosen() const {
    const auto selected = ui_->BackupList->selectedItems();
    // A selected but disabled row, an unreadable copy, counts as no choice.
    if (selected.isEmpty() || !(selected.front()->flags() & Qt::ItemIsEnabled)) return std::nullopt;
    const int index = selected.front()->data(0, kCopyRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= copies_.size()) return std::nullopt;
    return copies_[static_cast<std::size_t>(index)];
}

// Choosing, reading and asking all come before the document is touched, so every return of false
// leaves the character as it was.
bool RestoreBackupDialog::RestoreInto(TMDIChild& window, const BackupStore& store, bool keepsCurrent, Dialogs& dialogs,
                                      QWidget* parent) {
    const std::string caption = tr("Restore from Backup").toStdString();
    CharacterDocument& document = window.Document();
    RestoreBackupDialog dialog(document.FileName(), store, keepsCurrent, &document, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const auto chosen = dialog.Chosen();
    if (!chosen) return false;
    Bytes bytes;
    // The file may have gone or changed since it was listed, so it is read afresh, and before the
    // questions, so that the user is not asked about a backup that cannot be loaded.
    if (!CharacterDocument::ReadSaveFile(chosen->path, bytes) || !BackupStore::Summarize(chosen->path).readable) {
        dialogs.Message(tr("The backup %1 cannot be read.").arg(QString::fromStdString(chosen->path)).toStdString(),
                        caption);
        return false;
    }
    // Any answer but Yes keeps the changes, and No is the default. With backups off as well, the
    // next question follows, and both need a Yes.
    if (document.Modified() &&
        dialogs.YesNo(tr("This window has unsaved changes. Replace them with the backup?").toStdString(), caption,
                      Answer::No) != Answer::Yes)
        return false;
    if (!keepsCurrent &&
        dialogs.YesNo(tr("Backups are switched off (Options > Keep Backups): once you save, %1 as it is now is "
                         "replaced and not kept anywhere.\n\nRestore the backup?")
                          .arg(QDir::toNativeSeparators(QString::fromStdString(document.FileName())))
                          .toStdString(),
                      caption, Answer::No) != Answer::Yes)
        return false;
    // One step of the character's history, so that a wrong pick can be taken back.
    window.History().Replace(tr("Restore from Backup"), [&] {
        // The load comes first because WriteBackReason needs its notes together with the same
        // bytes.
        const LoadNotes notes = document.LoadFromBytes(bytes);
        // A copy that would not come back as read is asked about at the save.
        document.NoteWriteBackProblem(document.WriteBackReason(bytes, notes));
        window.ContentsReplaced(true);
    });
    return true;
}

void RestoreBackupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // QDialog positions itself in its own showEvent, so the fit to the screen has to come after
    // it.
    FitToScreen(*this);
}

}  // namespace tallowby
