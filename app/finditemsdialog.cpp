// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/finditemsdialog.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMutexLocker>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>

#include "app/sortmenu.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "items/catalogue.h"
#include "platform/coretexts.h"
#include "platform/filenames.h"
#include "platform/screenfit.h"
#include "savefolder/savefolderlist.h"
#include "savefolder/savesummary.h"
#include "ui_finditemsdialog.h"

namespace tallowby {

FindItemsDialog::FindItemsDialog(FindItemsHost& host, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::FindItemsDialog>()),
      host_(host),
      results_(TItemEditForm::TranslatedHintWords()) {
    ui_->setupUi(this);
    ui_->SearchProgress->hide();
    ui_->QualityComboBox->addItem(tr("Any quality"));
    for (unsigned q = 0; q < kQualityCount; ++q)
        ui_->QualityComboBox->addItem(CoreTexts::Translate(QualityListEntry(q)), q);
    ui_->PlaceComboBox->addItem(tr("Anywhere"));
    const std::pair<const char*, LocationKind> places[] = {
        {QT_TR_NOOP("Stash"), LocationKind::Stash},        {QT_TR_NOOP("Inventory"), LocationKind::Inventory},
        {QT_TR_NOOP("Horadric Cube"), LocationKind::Cube}, {QT_TR_NOOP("Belt"), LocationKind::Belt},
        {QT_TR_NOOP("Worn"), LocationKind::Equipped},      {QT_TR_NOOP("Corpse"), LocationKind::Corpse},
    };
    for (const auto& [name, kind] : places) ui_->PlaceComboBox->addItem(tr(name), static_cast<int>(kind));

    ui_->ResultsTable->setModel(&results_);
    ui_->ResultsTable->setSortingEnabled(true);
    ui_->ResultsTable->verticalHeader()->hide();
    ui_->ResultsTable->horizontalHeader()->setStretchLastSection(true);
    ui_->ResultsTable->sortByColumn(FoundItemsModel::CharacterColumn, Qt::AscendingOrder);
    // The results sort from the keyboard too, through the table's context menu.
    resultsMenu_ = new QMenu(this);
    AddSortMenu(*resultsMenu_, *ui_->ResultsTable);
    ui_->ResultsTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->ResultsTable, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { resultsMenu_->popup(ui_->ResultsTable->viewport()->mapToGlobal(at)); });
    ui_->ResultsTable->verticalHeader()->setDefaultSectionSize(ui_->ResultsTable->fontMetrics().height() + 6);

    // Down in the text box goes on to the results.
    ui_->FindEdit->installEventFilter(this);
    connect(ui_->FindButton, &QPushButton::clicked, this, &FindItemsDialog::Find);
    connect(ui_->FindEdit, &QLineEdit::returnPressed, this, &FindItemsDialog::Find);
    connect(ui_->StopButton, &QPushButton::clicked, this, &FindItemsDialog::Stop);
    connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Closed, the dialog stops searching; its results stay for the next time it shows.
    connect(this, &QDialog::rejected, this, &FindItemsDialog::Stop);
    connect(ui_->ResultsTable, &QTableView::activated, this,
            [this](const QModelIndex& index) { ActivateRow(index.row()); });
    connect(&worker_, &FileBatchWorker::progress, this, [this](int done, int total) {
        filesSearched_ = done;
        filesToSearch_ = total;
        // A progress bar paints itself at once on each new value; held, it
        // is painted with the rest of the dialog in the next turn.
        ui_->SearchProgress->setUpdatesEnabled(false);
        ui_->SearchProgress->setMaximum(std::max(total, 1));
        ui_->SearchProgress->setValue(done);
        ui_->SearchProgress->setUpdatesEnabled(true);
        UpdateState();
    });
    connect(&worker_, &FileBatchWorker::finished, this, [this](bool stopped) {
        stopped_ = stopped;
        ui_->SearchProgress->hide();
        ui_->StopButton->setEnabled(false);
        // The rows came in as found; now in the order asked for.
        results_.sort(results_.SortColumn(), results_.SortOrder());
        UpdateState();
    });
    UpdateState();
}

FindItemsDialog::~FindItemsDialog() { worker_.Join(); }

ItemQuery FindItemsDialog::Query() const {
    ItemQuery query;
    query.text = ui_->FindEdit->text().toStdString();
    if (const QVariant q = ui_->QualityComboBox->currentData(); q.isValid()) query.quality = q.toUInt();
    if (const QVariant p = ui_->PlaceComboBox->currentData(); p.isValid())
        query.place = static_cast<LocationKind>(p.toInt());
    return query;
}

void FindItemsDialog::Find() {
    worker_.Join();
    results_.Clear();
    foundSoFar_ = {};
    stopped_ = false;
    filesSearched_ = 0;
    filesToSearch_ = 0;
    openWindowsOnly_ = host_.CharactersFolder().empty();
    search_ = std::make_unique<ItemSearch>(Query(), TItemEditForm::TranslatedHintWords());

    // The open windows' unsaved state first, in place of their files.
    QSet<QString> openFiles;
    FoundItemsModel::Batch fromWindows;
    for (TMDIChild* window : host_.CharacterWindows()) {
        const CharacterDocument& document = window->Document();
        if (document.HasOwnName()) openFiles.insert(FileIdentity(document.FileName()));
        fromWindows.AddMatches(*search_, document, document.FileName(), window, document.HasOwnName());
    }
    results_.Add(std::move(fromWindows));

    // The folder is listed off the window thread, then searched file by file.
    ui_->StopButton->setEnabled(true);
    ui_->SearchProgress->setValue(0);
    ui_->SearchProgress->show();
    worker_.Start(
        [this, folder = host_.CharactersFolder(), openFiles] {
            files_.clear();
            for (SaveFileEntry& entry : ListSaveFiles(folder))
                if (openFiles.isEmpty() || !openFiles.contains(FileIdentity(entry.path)))
                    files_.push_back(std::move(entry.path));
            return files_.size();
        },
        [this](std::size_t i) {
            thread_local SaveSummaryReader reader;
            const SaveSummary summary = reader.Read(files_[i]);
            if (!summary.hasValues) return;
            QMutexLocker lock(&foundLock_);
            foundSoFar_.AddMatches(*search_, reader.Document(), files_[i]);
        },
        [this] {
            FoundItemsModel::Batch batch;
            {
                QMutexLocker lock(&foundLock_);
                // The dialog outlives its worker (its destructor joins it): `this` is never null here.
                // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
                std::swap(batch, foundSoFar_);
            }
            results_.Add(std::move(batch));
            UpdateState();
        });
    UpdateState();
}

void FindItemsDialog::Stop() { worker_.Stop(); }

void FindItemsDialog::FocusSearch() {
    ui_->FindEdit->setFocus(Qt::OtherFocusReason);
    ui_->FindEdit->selectAll();
}

QMenu* FindItemsDialog::ResultsMenu() const { return resultsMenu_; }

bool FindItemsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->FindEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && results_.rowCount() > 0) {
        ui_->ResultsTable->setFocus(Qt::TabFocusReason);
        if (!ui_->ResultsTable->currentIndex().isValid()) ui_->ResultsTable->selectRow(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FindItemsDialog::ActivateRow(int row) {
    if (row < 0 || row >= results_.rowCount()) return;
    // The window it was found in has closed, and its unsaved state with it:
    // the character's file opens instead, with the item selected where the
    // file holds it. A character of New had no file of its own.
    TMDIChild* window = results_.WindowAt(row);
    if (results_.FromWindowAt(row) && !window) {
        if (results_.OwnFileAt(row)) host_.ShowFoundItem(results_.At(row), nullptr);
        return;
    }
    host_.ShowFoundItem(results_.At(row), window);
}

void FindItemsDialog::UpdateState() {
    const int found = results_.rowCount();
    QString state = tr("Items found: %1").arg(found);
    if (worker_.Running())
        state = tr("Searching %1 of %2 characters... %3").arg(filesSearched_).arg(filesToSearch_).arg(state);
    else if (stopped_)
        state = tr("Stopped: %1").arg(state);
    else if (openWindowsOnly_)
        state = tr("%1, searched in the open windows only: no folder of characters is chosen").arg(state);
    ui_->StateLabel->setText(state);
    ui_->ResultsTable->setAccessibleDescription(state);
}

void FindItemsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitToScreen(*this);
}

}  // namespace tallowby
