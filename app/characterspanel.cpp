// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/characterspanel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QUrl>
#include <cmath>

#include "app/sortmenu.h"
#include "base/dialogs.h"
#include "base/settingnames.h"
#include "platform/filenames.h"
#include "platform/settings.h"
#include "ui_characterspanel.h"

namespace tallowby {
namespace {

// `whole`, shortened in its middle where it needs more room than `label` has
// for its text. The width is taken as the label lays the text out: whole
// pixels rounded up from the sum of the glyphs' advances, which can be a
// pixel more than the rounded advance the elision measures with.
QString ElidedToFit(const QLabel& label, const QString& whole) {
    const int m = label.margin();
    QRect room = label.contentsRect().adjusted(m, m, -m, -m);
    if (label.indent() > 0) room.adjust(label.indent(), 0, 0, 0);
    const QFontMetrics fm = label.fontMetrics();
    const QFontMetricsF exact(label.font());
    const auto drawn = [&](const QString& text) {
        return std::max(fm.size(0, text).width(), static_cast<int>(std::ceil(exact.horizontalAdvance(text))));
    };
    if (drawn(whole) <= room.width()) return whole;
    for (int width = room.width(); width > 0;) {
        QString elided = fm.elidedText(whole, Qt::ElideMiddle, width);
        const int over = drawn(elided) - room.width();
        if (over <= 0) return elided;
        width -= over;
    }
    return {};
}

}  // namespace

CharactersPanel::CharactersPanel(Settings& settings, Dialogs& dialogs, QWidget* parent)
    : QDockWidget(parent), ui_(std::make_unique<Ui::CharactersPanel>()), settings_(settings), dialogs_(dialogs) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("CharactersPanel"));
    FolderLabel = ui_->FolderLabel;
    ChooseFolderButton = ui_->ChooseFolderButton;
    RefreshButton = ui_->RefreshButton;
    FilterEdit = ui_->FilterEdit;
    CharacterTable = ui_->CharacterTable;
    StateLabel = ui_->StateLabel;
    ReadProgress = ui_->ReadProgress;
    CancelButton = ui_->CancelButton;
    ReadProgress->hide();
    CancelButton->hide();
    // The buttons' keys reach them while the panel has the focus: a key of the
    // panel held while a character window has the focus would take the key
    // of a control there (Alt+C, Class), and neither key would work.
    for (QPushButton* button : {ChooseFolderButton, RefreshButton, CancelButton})
        keyedTexts_.emplace_back(button, button->text());
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { ShowKeys(now && isAncestorOf(now)); });
    ShowKeys(false);

    proxy_.setSourceModel(&model_);
    CharacterTable->setModel(&proxy_);
    CharacterTable->sortByColumn(CharacterTableModel::NameColumn, Qt::AscendingOrder);
    CharacterTable->verticalHeader()->hide();
    CharacterTable->horizontalHeader()->setSectionsMovable(true);
    CharacterTable->horizontalHeader()->setHighlightSections(false);
    // Columns fit the rows a user sees first, not all of a large folder.
    CharacterTable->horizontalHeader()->setResizeContentsPrecision(kFitRows);
    CharacterTable->verticalHeader()->setDefaultSectionSize(CharacterTable->fontMetrics().height() + 6);

    // The status bar's copy of the progress.
    statusWidget_ = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusWidget_);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLabel_ = new QLabel(tr("Reading characters..."), statusWidget_);
    statusProgress_ = new QProgressBar(statusWidget_);
    statusProgress_->setAccessibleName(tr("Reading the characters"));
    statusProgress_->setMaximumWidth(160);
    statusLayout->addWidget(statusLabel_);
    statusLayout->addWidget(statusProgress_);
    statusWidget_->hide();

    contextMenu_ = new QMenu(this);
    OpenAction = contextMenu_->addAction(tr("&Open"));
    RestoreAction = contextMenu_->addAction(tr("&Restore from Backup..."));
    ShowInFileManagerAction = contextMenu_->addAction(tr("Show in &File Manager"));
    contextMenu_->addSeparator();
    AddSortMenu(*contextMenu_, *CharacterTable);
    connect(OpenAction, &QAction::triggered, this, [this] {
        if (const std::string file = CurrentFile(); !file.empty()) emit openRequested(file);
    });
    connect(RestoreAction, &QAction::triggered, this, [this] {
        if (const std::string file = CurrentFile(); !file.empty()) emit restoreRequested(file);
    });
    connect(ShowInFileManagerAction, &QAction::triggered, this, [this] {
        const std::string file = CurrentFile();
        if (!file.empty() && showFolder) showFolder(QFileInfo(FileNameToDisplay(file)).absolutePath());
    });
    showFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    connect(CharacterTable, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (const std::string file = FileAtShownRow(index.row()); !file.empty()) emit openRequested(file);
    });
    connect(CharacterTable, &QWidget::customContextMenuRequested, this, &CharactersPanel::CharacterTableContextMenu);
    // Down in the filter box goes on to the list.
    FilterEdit->installEventFilter(this);
    // The filter box's clear button, which screen readers reach, says what it does.
    for (QWidget* clear : FilterEdit->findChildren<QWidget*>())
        if (clear->inherits("QToolButton")) clear->setAccessibleName(tr("Clear the filter"));
    // The folder's path is shortened in its middle to the room the label has.
    FolderLabel->installEventFilter(this);
    connect(FilterEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        proxy_.SetFilterText(text);
        UpdateState();
    });
    connect(ChooseFolderButton, &QPushButton::clicked, this, &CharactersPanel::ChooseFolderButtonClick);
    connect(RefreshButton, &QPushButton::clicked, this, [this] {
        stopped_ = false;
        model_.Refresh();
        UpdateState();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.StopReading(); });
    connect(&model_, &CharacterTableModel::readingProgress, this, &CharactersPanel::ShowProgress);
    connect(&model_, &CharacterTableModel::readingFinished, this, &CharactersPanel::ReadingFinished);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &CharactersPanel::UpdateState);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &CharactersPanel::UpdateState);
    connect(&model_, &QAbstractItemModel::modelReset, this, &CharactersPanel::UpdateState);

    UpdateState();
}

CharactersPanel::~CharactersPanel() {
    // The focus moves as the panel's controls go, when this part of it is gone.
    qApp->disconnect(this);
}

void CharactersPanel::SetFolderSetting(const std::string& folder) {
    if (folder.empty()) return;
    folder_ = folder;
    ownFolder_ = true;
    started_ = false;
    if (isVisible()) startReading();
    UpdateState();
}

void CharactersPanel::SetDefaultFolder(const std::string& folder) {
    if (ownFolder_ || folder == folder_) return;
    folder_ = folder;
    started_ = false;
    if (isVisible()) startReading();
    UpdateState();
}

void CharactersPanel::ChooseFolder(const std::string& folder) {
    folder_ = folder;
    ownFolder_ = true;
    if (settings_.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing)) {
        settings_.WriteString(SettingNames::kCharactersFolder, folder_);
        settings_.CloseKey();
    }
    startReading();
}

bool CharactersPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FolderLabel && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        ShowFolder();
    if (watched == FilterEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && proxy_.rowCount() > 0) {
        CharacterTable->setFocus(Qt::TabFocusReason);
        if (!CharacterTable->currentIndex().isValid()) CharacterTable->selectRow(0);
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

QSize CharactersPanel::sizeHint() const {
    // Room for the name, class, level and more beside the character windows.
    const QSize own = QDockWidget::sizeHint();
    return {std::max(own.width(), fontMetrics().averageCharWidth() * 64), own.height()};
}

void CharactersPanel::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // A folder is read once the panel first shows; then it follows the folder.
    if (!started_) startReading();
}

void CharactersPanel::startReading() {
    started_ = true;
    stopped_ = false;
    model_.SetFolder(folder_);
    UpdateState();
}

void CharactersPanel::ChooseFolderButtonClick() {
    FileDialogOptions o;
    o.title = tr("Choose the folder of the characters").toStdString();
    o.initialFolder = folder_;
    if (const auto chosen = dialogs_.FolderName(o)) ChooseFolder(*chosen);
}

std::string CharactersPanel::FileAtShownRow(int row) const {
    const QModelIndex source = proxy_.mapToSource(proxy_.index(row, 0));
    return source.isValid() ? model_.FileAt(source.row()) : std::string();
}

std::string CharactersPanel::CurrentFile() const {
    const QModelIndex current = CharacterTable->currentIndex();
    return current.isValid() ? FileAtShownRow(current.row()) : std::string();
}

void CharactersPanel::CharacterTableContextMenu(const QPoint& at) {
    // The commands of a row need one; sorting needs none.
    const QModelIndex index = CharacterTable->indexAt(at);
    if (index.isValid()) CharacterTable->setCurrentIndex(index);
    const bool row = CharacterTable->currentIndex().isValid();
    for (QAction* a : {OpenAction, RestoreAction, ShowInFileManagerAction}) a->setEnabled(row);
    contextMenu_->popup(CharacterTable->viewport()->mapToGlobal(at));
}

void CharactersPanel::ShowProgress(int done, int total) {
    const bool reading = model_.Reading() && total > 0 && done < total;
    for (QProgressBar* bar : {ReadProgress, statusProgress_}) {
        // A progress bar paints itself at once on each new value; held, it
        // is painted with the rest of the window in the next turn.
        bar->setUpdatesEnabled(false);
        bar->setMaximum(std::max(total, 1));
        bar->setValue(done);
        bar->setUpdatesEnabled(true);
    }
    ReadProgress->setVisible(reading);
    CancelButton->setVisible(reading);
    statusWidget_->setVisible(reading);
    UpdateState();
}

void CharactersPanel::ReadingFinished(bool stopped) {
    stopped_ = stopped;
    // The columns fit what the first reading brought.
    if (!columnsFitted_ && model_.rowCount() > 0) {
        columnsFitted_ = true;
        CharacterTable->resizeColumnsToContents();
    }
    ReadProgress->hide();
    CancelButton->hide();
    statusWidget_->hide();
    UpdateState();
}

void CharactersPanel::ShowKeys(bool shown) {
    for (const auto& [button, text] : keyedTexts_) {
        if (!shown) {
            // "&&" stays an ampersand; a lone "&" goes.
            QString plain;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] != QLatin1Char('&')) {
                    plain += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                    plain += QLatin1String("&&");
                    ++i;
                }
            }
            button->setText(plain);
        } else {
            button->setText(text);
        }
    }
}

void CharactersPanel::ShowFolder() {
    const QString whole = folder_.empty() ? tr("No folder chosen") : FileNameToDisplay(folder_);
    FolderLabel->setText(ElidedToFit(*FolderLabel, whole));
    FolderLabel->setToolTip(whole);
    FolderLabel->setAccessibleName(whole);
}

void CharactersPanel::UpdateState() {
    ShowFolder();
    const int all = model_.rowCount();
    const int shown = proxy_.rowCount();
    // While a folder is read the progress bars count; the text changes once,
    // as each change of it lays out the main window anew.
    QString state = model_.Reading() ? tr("Reading...")
                    : shown == all   ? tr("Characters: %1").arg(all)
                                     : tr("Characters: %1 of %2").arg(shown).arg(all);
    if (stopped_ && !model_.Reading()) state = tr("Stopped: %1; Refresh reads the rest").arg(state);
    if (folder_.empty()) state = tr("No folder: Choose Folder... lists the characters of a folder");
    if (StateLabel->text() == state) return;
    StateLabel->setText(state);
    CharacterTable->setAccessibleDescription(state);
}

}  // namespace tallowby
