// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/finditemsdialog.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMutexLocker>
#include <QPushButton>
#include <QSet>

#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "items/catalogue.h"
#include "platform/coretexts.h"
#include "platform/filenames.h"
#include "savefolder/savefolderlist.h"
#include "savefolder/savesummary.h"
#include "ui_finditemsdialog.h"

namespace tallowby {

namespace {

constexpr int kResultRole = Qt::UserRole + 1;

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString AbsoluteFile(const std::string& file) { return QFileInfo(FileNameToDisplay(file)).absoluteFilePath(); }

}  // namespace

FindItemsDialog::FindItemsDialog(FindItemsHost& host, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FindItemsDialog>()), host_(host) {
    ui_->setupUi(this);
    ui_->SearchProgress->hide();
    ui_->QualityComboBox->addItem(tr("Any quality"));
    for (unsigned q = 0; q < kQualityCount; ++q) ui_->QualityComboBox->addItem(CoreTexts::Translate(QualityText(q)), q);
    ui_->PlaceComboBox->addItem(tr("Anywhere"));
    const std::pair<const char*, LocationKind> places[] = {
        {QT_TR_NOOP("Stash"), LocationKind::Stash},  {QT_TR_NOOP("Inventory"), LocationKind::Inventory},
        {QT_TR_NOOP("Horadric Cube"), LocationKind::Cube}, {QT_TR_NOOP("Belt"), LocationKind::Belt},
        {QT_TR_NOOP("Worn"), LocationKind::Equipped}, {QT_TR_NOOP("Corpse"), LocationKind::Corpse},
    };
    for (const auto& [name, kind] : places) ui_->PlaceComboBox->addItem(tr(name), static_cast<int>(kind));

    results_.setColumnCount(ColumnCount);
    results_.setHorizontalHeaderLabels({tr("Character"), tr("Location"), tr("Item")});
    ui_->ResultsTable->setModel(&results_);
    ui_->ResultsTable->verticalHeader()->hide();
    ui_->ResultsTable->horizontalHeader()->setStretchLastSection(true);
    ui_->ResultsTable->sortByColumn(CharacterColumn, Qt::AscendingOrder);
    ui_->ResultsTable->verticalHeader()->setDefaultSectionSize(ui_->ResultsTable->fontMetrics().height() + 6);

    // Down in the text box goes on to the results.
    ui_->FindEdit->installEventFilter(this);
    connect(ui_->FindButton, &QPushButton::clicked, this, &FindItemsDialog::Find);
    connect(ui_->FindEdit, &QLineEdit::returnPressed, this, &FindItemsDialog::Find);
    connect(ui_->StopButton, &QPushButton::clicked, this, &FindItemsDialog::Stop);
    connect(ui_->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(ui_->ResultsTable, &QTableView::activated, this,
            [this](const QModelIndex& index) { ActivateRow(index.row()); });
    connect(&worker_, &FileBatchWorker::progress, this, [this](int done, int total) {
        filesSearched_ = done;
        ui_->SearchProgress->setMaximum(std::max(total, 1));
        ui_->SearchProgress->setValue(done);
        UpdateState();
    });
    connect(&worker_, &FileBatchWorker::finished, this, [this](bool stopped) {
        stopped_ = stopped;
        ui_->SearchProgress->hide();
        ui_->StopButton->setEnabled(false);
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
    results_.removeRows(0, results_.rowCount());
    shown_.clear();
    foundSoFar_.clear();
    stopped_ = false;
    filesSearched_ = 0;
    search_ = std::make_unique<ItemSearch>(Query(), TItemEditForm::TranslatedHintWords());

    // The open windows' unsaved state first, in place of their files.
    QSet<QString> openFiles;
    std::vector<Result> fromWindows;
    for (TMDIChild* window : host_.CharacterWindows()) {
        const CharacterDocument& document = window->Document();
        if (document.HasOwnName()) openFiles.insert(AbsoluteFile(document.FileName()));
        for (FoundItem& f : search_->Find(document, document.FileName()))
            fromWindows.push_back({std::move(f), window, true});
    }
    AddResults(std::move(fromWindows));

    files_.clear();
    for (SaveFileEntry& entry : ListSaveFiles(host_.CharactersFolder()))
        if (!openFiles.contains(AbsoluteFile(entry.path))) files_.push_back(std::move(entry.path));
    ui_->StopButton->setEnabled(!files_.empty());
    ui_->SearchProgress->setVisible(!files_.empty());
    if (files_.empty()) {
        UpdateState();
        return;
    }
    worker_.Start(
        files_.size(),
        [this](std::size_t i) {
            thread_local SaveSummaryReader reader;
            const SaveSummary summary = reader.Read(files_[i]);
            if (!summary.hasValues) return;
            std::vector<FoundItem> found = search_->Find(reader.Document(), files_[i]);
            if (found.empty()) return;
            QMutexLocker lock(&foundLock_);
            for (FoundItem& f : found) foundSoFar_.push_back({std::move(f), nullptr, false});
        },
        [this] {
            std::vector<Result> batch;
            {
                QMutexLocker lock(&foundLock_);
                batch.swap(foundSoFar_);
            }
            AddResults(std::move(batch));
        });
    UpdateState();
}

void FindItemsDialog::Stop() { worker_.Stop(); }

bool FindItemsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->FindEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && results_.rowCount() > 0) {
        ui_->ResultsTable->setFocus(Qt::TabFocusReason);
        if (!ui_->ResultsTable->currentIndex().isValid()) ui_->ResultsTable->selectRow(0);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FindItemsDialog::AddResults(std::vector<Result> batch) {
    if (batch.empty()) return;
    // Sorted anew once the batch is in, not row by row.
    const int sortColumn = ui_->ResultsTable->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = ui_->ResultsTable->horizontalHeader()->sortIndicatorOrder();
    for (Result& r : batch) {
        const int index = static_cast<int>(shown_.size());
        QList<QStandardItem*> row;
        const QString character = r.found.character.empty()
                                      ? QFileInfo(FileNameToDisplay(r.found.file)).fileName()
                                      : Utf8(r.found.character);
        row << new QStandardItem(character) << new QStandardItem(Utf8(r.found.place))
            << new QStandardItem(Utf8(r.found.hint));
        row[0]->setData(index, kResultRole);
        row[0]->setToolTip(FileNameToDisplay(r.found.file));
        if (r.window) row[0]->setToolTip(tr("%1 (open, with its unsaved changes)").arg(row[0]->toolTip()));
        row[2]->setToolTip(Utf8(r.found.hint));
        shown_.push_back(std::move(r));
        results_.appendRow(row);
    }
    if (sortColumn >= 0 && sortColumn < ColumnCount) results_.sort(sortColumn, order);
    UpdateState();
}

void FindItemsDialog::ActivateRow(int row) {
    const QStandardItem* item = results_.item(row, CharacterColumn);
    if (!item) return;
    const int index = item->data(kResultRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return;
    const Result& r = shown_[static_cast<std::size_t>(index)];
    // The window it was found in has closed: its state is gone with it.
    if (r.fromWindow && !r.window) return;
    host_.ShowFoundItem(r.found, r.window.data());
}

void FindItemsDialog::UpdateState() {
    const int found = results_.rowCount();
    QString state = tr("%n item(s) found", nullptr, found);
    if (worker_.Running())
        state = tr("Searching %1 of %2 characters... %3").arg(filesSearched_).arg(files_.size()).arg(state);
    else if (stopped_)
        state = tr("Stopped: %1").arg(state);
    ui_->StateLabel->setText(state);
    ui_->ResultsTable->setAccessibleDescription(state);
}

}  // namespace tallowby
