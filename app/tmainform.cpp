#include "app/tmainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/restorebackupdialog.h"
#include "app/taboutbox.h"
#include "app/toolbaricons.h"
#include "character/checkreport.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "items/clipboardpayload.h"
#include "platform/dialogs.h"
#include "platform/itemclipboard.h"
#include "platform/settingnames.h"
#include "platform/settings.h"
#include "savefile/characterdocument.h"

namespace tallowby {

namespace {
constexpr const char* kOpenDialogTitle = "Select character save file to open";

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

QString MenuText(const std::string& text) { return QString::fromStdString(text).replace("&", "&&"); }

FileDialogOptions SaveFileDialogOptions(const std::string& folder, const char* title) {
    FileDialogOptions o = CharacterSaveDialogOptions(folder);
    o.title = title;
    return o;
}
}  // namespace

std::string FolderOf(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return path.substr(0, i);
    return {};
}

std::string DialogFolder(const std::string& folder) {
    if (folder.size() > 1 && IsSeparator(folder.back()) && folder[folder.size() - 2] != ':')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

TMainForm::TMainForm(MainFormServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), recentFiles_(SettingNames::kRecentCapacity) {
    setObjectName("TMainForm");
    setWindowTitle("Diablo II Editor");
    setWindowIcon(ToolBarIcons::ProgramIcon());
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateSpeedPanel();
    SpeedPanel->setParent(central);
    layout->addWidget(SpeedPanel);
    mdiArea_ = new QMdiArea(central);
    mdiArea_->setObjectName("MdiArea");
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdiArea_);
    setCentralWidget(central);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setFixedHeight(19);
    StatusBar->setSizeGripEnabled(true);
    setStatusBar(StatusBar);

    CreateMenus();

    // The system chooses the frame's size; it opens large enough for one
    // character window beside its 518 x 451 design.
    resize(760, 620);
    FormCreate();
}

TMainForm::~TMainForm() {
    destroying_ = true;
    // The frame and its child windows (also those closed and waiting to be
    // deleted) go with the base class, after this part of the object: their
    // signals must reach no handler of it.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TMainForm::CreateSpeedPanel() {
    SpeedPanel = new QWidget(this);
    SpeedPanel->setObjectName("SpeedPanel");
    SpeedPanel->setFixedHeight(30);
    struct Button {
        QToolButton** member;
        const char* name;
        int x;
        const char* tip;
        ToolBarIcons::Picture picture;
        void (TMainForm::*action)();
        bool enabled;
    };
    using P = ToolBarIcons::Picture;
    const Button buttons[] = {
        {&OpenBtn, "OpenBtn", 6, "Open", P::Open, &TMainForm::FileOpenItemClick, true},
        {&SaveBtn, "SaveBtn", 31, "Save", P::Save, &TMainForm::FileSaveItemClick, false},
        {&CutBtn, "CutBtn", 64, "Cut", P::Cut, &TMainForm::CutClick, false},
        {&CopyBtn, "CopyBtn", 87, "Copy", P::Copy, &TMainForm::CopyClick, false},
        {&PasteBtn, "PasteBtn", 112, "Paste", P::Paste, &TMainForm::PasteClick, false},
        {&ExitBtn, "ExitBtn", 144, "Exit", P::Exit, &TMainForm::FileExitItemClick, true},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(SpeedPanel);
        button->setObjectName(b.name);
        button->setGeometry(b.x, 2, 25, 25);
        button->setIcon(ToolBarIcons::Icon(b.picture));
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
        // The hint is the tool tip and a bar with nothing after it: the tip
        // shows beside the pointer and the status bar is cleared.
        button->setToolTip(b.tip);
        button->setStatusTip(QString());
        button->setEnabled(b.enabled);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, b.action);
        *b.member = button;
    }
}

void TMainForm::CreateMenus() {
    auto makeMenu = [this](const char* name, const char* caption, const char* hint) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menu->menuAction()->setStatusTip(hint);
        return menu;
    };
    auto makeItem = [this](QMenu* menu, const char* name, const char* caption, const char* hint,
                           void (TMainForm::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    File1 = makeMenu("File1", "&File", "File related commands");
    New1 = makeItem(File1, "New1", "&New", "", &TMainForm::New1Click);
    FileOpenItem = makeItem(File1, "FileOpenItem", "&Open", "Open an existing file", &TMainForm::FileOpenItemClick);
    FileCloseItem = makeItem(File1, "FileCloseItem", "&Close", "Close current file", &TMainForm::FileCloseItemClick);
    FileSaveItem = makeItem(File1, "FileSaveItem", "&Save", "Save current file", &TMainForm::FileSaveItemClick);
    FileSaveAsItem =
        makeItem(File1, "FileSaveAsItem", "Save &As...", "Save current file as...", &TMainForm::FileSaveAsItemClick);
    FileSaveItem->setEnabled(false);
    FileSaveAsItem->setEnabled(false);
    RestoreBackupItem = File1->addAction(tr("Restore from &Backup..."));
    RestoreBackupItem->setObjectName("RestoreBackupItem");
    RestoreBackupItem->setStatusTip(tr("Load one of the backups Tallowby kept of the current character"));
    RestoreBackupItem->setEnabled(false);
    connect(RestoreBackupItem, &QAction::triggered, this, &TMainForm::RestoreBackupItemClick);
    File1->addSeparator()->setObjectName("N1");
    RecentFiles1 = File1->addMenu("Recent Files");
    RecentFiles1->setObjectName("RecentFiles1");
    RecentFiles1->menuAction()->setObjectName("RecentFiles1");
    RecentFiles1->addAction(QString());  // blank until the list is first rebuilt
    File1->addSeparator()->setObjectName("N2");
    FileExitItem = makeItem(File1, "FileExitItem", "E&xit", "Exit the application", &TMainForm::FileExitItemClick);

    Edit1 = makeMenu("Edit1", "&Edit", "");
    // Undo and redo of the active character, and its game check.
    auto makeOwnItem = [this](const char* name, const QString& caption, const QString& hint,
                              void (TMainForm::*handler)()) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setStatusTip(hint);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    UndoItem = makeOwnItem("UndoItem", tr("&Undo"), tr("Undo the last change"), &TMainForm::EditUndoItemClick);
    UndoItem->setShortcuts(QKeySequence::Undo);
    RedoItem = makeOwnItem("RedoItem", tr("&Redo"), tr("Redo the change last undone"), &TMainForm::EditRedoItemClick);
    RedoItem->setShortcuts(CharacterHistory::RedoKeys());
    CheckCharacterItem = makeOwnItem("CheckCharacterItem", tr("C&heck Character"),
                                     tr("List what the game is known to refuse or crash on"),
                                     &TMainForm::CheckCharacterItemClick);
    Edit1->addActions({UndoItem, RedoItem});
    Edit1->addSeparator();
    CutItem = makeItem(Edit1, "CutItem", "Cu&t", "Cut to clipboard", &TMainForm::CutClick);
    CopyItem = makeItem(Edit1, "CopyItem", "&Copy", "Copy to clipboard", &TMainForm::CopyClick);
    PasteItem = makeItem(Edit1, "PasteItem", "&Paste", "Paste from clipboard", &TMainForm::PasteClick);
    Edit1->addSeparator();
    Edit1->addAction(CheckCharacterItem);

    Options1 = makeMenu("Options1", "&Options", "");
    OneSquareMenuItem = makeItem(Options1, "OneSquareMenuItem", "Show items as one square each", "",
                                 &TMainForm::OneSquareMenuItemClick);
    OneSquareMenuItem->setCheckable(true);
    KeepBackupsItem = Options1->addAction(tr("Keep &Backups"));
    KeepBackupsItem->setObjectName("KeepBackupsItem");
    KeepBackupsItem->setStatusTip(tr("Keep a backup of a character file before each save replaces it"));
    KeepBackupsItem->setCheckable(true);
    connect(KeepBackupsItem, &QAction::triggered, this, &TMainForm::KeepBackupsItemClick);
    // The setting is read when the menu opens, so that the mark shows the latest choice.
    connect(Options1, &QMenu::aboutToShow, this, [this] { KeepBackupsItem->setChecked(backupSettings_.Enabled()); });

    Window1 = makeMenu("Window1", "&Window", "Window related commands such as Tile and Cascade");
    WindowCascadeItem = makeItem(Window1, "WindowCascadeItem", "&Cascade", "Arrange windows to overlap",
                                 &TMainForm::WindowCascadeItemClick);
    WindowTileItem = makeItem(Window1, "WindowTileItem", "&Tile", "Arrange windows without overlap",
                              &TMainForm::WindowTileItemClick);
    WindowArrangeItem = makeItem(Window1, "WindowArrangeItem", "&Arrange Icons",
                                 "Arrange window icons at bottom of main window", &TMainForm::WindowArrangeItemClick);
    WindowMinimizeItem = makeItem(Window1, "WindowMinimizeItem", "&Minimize All", "Minimize all windows",
                                  &TMainForm::WindowMinimizeItemClick);
    windowListSeparator_ = Window1->addSeparator();
    windowListSeparator_->setVisible(false);
    connect(Window1, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowMenu);

    Help1 = makeMenu("Help1", "&Help", "Help topics");
    HelpAboutItem = makeItem(Help1, "HelpAboutItem", "&About", "", &TMainForm::HelpAboutItemClick);

    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] {
        if (!destroying_) UpdateMenuItems();
    });
}

bool TMainForm::WriteOwnSetting(const std::function<void(Settings&)>& write) {
    Settings& s = services_.settings;
    if (!s.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing)) return false;
    write(s);
    s.CloseKey();
    return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // A widget with an empty status tip sends none; the tool bar's hints have
    // nothing after their bar, so entering a button clears the status bar.
    if (event->type() == QEvent::Enter && watched->parent() == SpeedPanel) {
        QStatusTipEvent tip{QString()};
        QCoreApplication::sendEvent(watched, &tip);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormCreate() {
    oneSquareItems_ = false;
    Settings& s = services_.settings;
    if (s.OpenKey(SettingNames::kOwnKey, OpenMode::ExistingOnly)) {
        d2sDirectory_ = s.ReadString(SettingNames::kD2sDirectory).value_or("");
        iteDirectory_ = s.ReadString(SettingNames::kIteDirectory).value_or("");
        if (const auto flag = s.ReadInteger(SettingNames::kOneSquareItems)) oneSquareItems_ = *flag != 0;
        OneSquareMenuItem->setChecked(oneSquareItems_);
        for (int i = 0; i < SettingNames::kRecentCapacity; ++i) {
            const std::string name = SettingNames::RecentValueName(i);
            // A missing value reads as empty text and is skipped; one that is
            // there but is not text ends the list.
            if (!s.ValueExists(name)) continue;
            const auto entry = s.ReadString(name);
            if (!entry) break;
            if (!entry->empty()) recentFiles_.Append(*entry);
        }
        s.CloseKey();
        RecentFilesRebuild();
        return;
    }
    // First start: take the game's save folder, if the game left one.
    if (!s.OpenKey(SettingNames::kGameKey, OpenMode::ExistingOnly)) return;
    const std::string savePath = s.ReadString(SettingNames::kGameSavePath).value_or("");
    s.CloseKey();
    d2sDirectory_ = iteDirectory_ = savePath;
    WriteOwnSetting([&](Settings& own) {
        own.WriteString(SettingNames::kD2sDirectory, d2sDirectory_);
        own.WriteString(SettingNames::kIteDirectory, iteDirectory_);
        own.WriteInteger(SettingNames::kOneSquareItems, SettingNames::kFlagOff);
    });
}

void TMainForm::RecentFilesRebuild() {
    RecentFiles1->clear();
    const auto& entries = recentFiles_.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QAction* item = RecentFiles1->addAction(MenuText(entries[i]));
        item->setData(static_cast<int>(i));
        connect(item, &QAction::triggered, this, [this, i] { recentFileClicked(static_cast<int>(i)); });
        WriteOwnSetting([&](Settings& s) { s.WriteString(SettingNames::RecentValueName(static_cast<int>(i)), entries[i]); });
    }
}

void TMainForm::recentFileClicked(int index) {
    const auto& entries = recentFiles_.Entries();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return;
    const std::string name = entries[static_cast<std::size_t>(index)];
    CharacterWindowOpen(name, false);
}

void TMainForm::SetD2sDirectory(const std::string& folder) {
    d2sDirectory_ = folder;
    WriteOwnSetting([&](Settings& s) { s.WriteString(SettingNames::kD2sDirectory, d2sDirectory_); });
}

void TMainForm::SetIteDirectory(const std::string& folder) {
    iteDirectory_ = folder;
    WriteOwnSetting([&](Settings& s) { s.WriteString(SettingNames::kIteDirectory, iteDirectory_); });
}

std::vector<QMdiSubWindow*> TMainForm::ChildWindows() const {
    const auto list = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    return {list.begin(), list.end()};
}

TMDIChild* TMainForm::CharacterWindowOpen(const std::string& fileName, bool isNew) {
    auto* child = new TMDIChild(fileName, isNew, services_.dialogs);
    if (!child->Loaded()) {
        delete child;
        return nullptr;
    }
    QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    sub->setWindowTitle(TMDIChild::CaptionFor(child->Document().FileName()));
    connect(child, &TMDIChild::captionChanged, sub, &QMdiSubWindow::setWindowTitle);
    connect(child, &TMDIChild::itemEditorRequested, this, &TMainForm::OpenItemEditor);
    connect(&child->History(), &CharacterHistory::changed, this, [this] {
        if (!destroying_) UpdateMenuItems();
    });
    child->SetBackupPolicy([this] { return backupSettings_.ForSave(); });
    connect(sub, &QObject::destroyed, this, [this] {
        if (!destroying_) QTimer::singleShot(0, this, &TMainForm::UpdateMenuItems);
    });
    sub->show();
    sub->resize(687, 454);
    mdiArea_->setActiveSubWindow(sub);
    child->CharNameEdit->setFocus();
    UpdateMenuItems();
    return child;
}

TMDIChild* TMainForm::SaveTarget() const {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (!active) return nullptr;
    if (auto* character = qobject_cast<TMDIChild*>(active->widget())) return character;
    if (auto* editor = qobject_cast<TItemEditForm*>(active->widget())) return &editor->Owner();
    return nullptr;
}

TItemEditForm* TMainForm::ActiveItemEditor() const {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    return active ? qobject_cast<TItemEditForm*>(active->widget()) : nullptr;
}

TItemEditForm* TMainForm::OpenItemEditor(TMDIChild* window) {
    if (!window) return nullptr;
    if (auto* open = qobject_cast<TItemEditForm*>(window->ItemEditorWindow())) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) mdiArea_->setActiveSubWindow(sub);
        return open;
    }
    auto* editor = new TItemEditForm(*window, *this);
    window->SetItemEditorWindow(editor);
    QMdiSubWindow* sub = mdiArea_->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    sub->setWindowTitle(editor->windowTitle());
    const QPointer<TMDIChild> owner(window);
    connect(editor, &QObject::destroyed, this, [this, owner, editor] {
        if (owner && owner->ItemEditorWindow() == editor) owner->SetItemEditorWindow(nullptr);
        if (!destroying_) QTimer::singleShot(0, this, &TMainForm::UpdateMenuItems);
    });
    connect(this, &TMainForm::oneSquareItemsChanged, editor, &TItemEditForm::RebuildLocationGrids);
    sub->show();
    sub->resize(681, 540);
    mdiArea_->setActiveSubWindow(sub);
    UpdateMenuItems();
    return editor;
}

void TMainForm::New1Click() { CharacterWindowOpen(services_.templatePath, true); }

void TMainForm::FileOpenItemClick() {
    FileDialogOptions o;
    o.title = kOpenDialogTitle;
    o.initialFolder = DialogFolder(d2sDirectory_);
    o.defaultExtension = "d2s";
    o.filters = {{text::SaveFilesFilter, "*.d2s"}, {text::AllFilesFilter, "*.*"}};
    o.mustExist = true;
    o.readOnlyBoxTicked = true;
    const auto chosen = services_.dialogs.OpenFileName(o);
    if (!chosen) return;
    const std::string name = *chosen;
    recentFiles_.Opened(name);
    RecentFilesRebuild();
    SetD2sDirectory(FolderOf(name));
    CharacterWindowOpen(name, false);
}

void TMainForm::FileCloseItemClick() {
    if (QMdiSubWindow* active = mdiArea_->activeSubWindow()) active->close();
}

void TMainForm::FileSaveItemClick() {
    if (TMDIChild* target = SaveTarget()) target->SaveCharacterData("");
}

void TMainForm::FileSaveAsItemClick() {
    TMDIChild* target = SaveTarget();
    if (!target) return;
    const auto chosen =
        services_.dialogs.SaveFileName(SaveFileDialogOptions(DialogFolder(d2sDirectory_), text::SaveCharacterTitle));
    if (!chosen) return;
    SetD2sDirectory(FolderOf(*chosen));
    target->SaveCharacterData(*chosen);
}

void TMainForm::FileExitItemClick() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    // Every child window's close query runs in turn; one that stays open keeps
    // the program open too.
    for (QMdiSubWindow* sub : ChildWindows()) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    destroying_ = true;  // the active-window handler no longer runs
    event->accept();
}

void TMainForm::UpdateMenuItems() {
    const bool any = !ChildWindows().empty();
    for (QAction* a : {FileCloseItem, FileSaveItem, FileSaveAsItem, CutItem, CopyItem, PasteItem, WindowCascadeItem,
                       WindowTileItem, WindowArrangeItem, WindowMinimizeItem})
        a->setEnabled(any);
    for (QToolButton* b : {SaveBtn, CutBtn, CopyBtn, PasteBtn}) b->setEnabled(any);
    // Undo, redo and the check follow the active character's history.
    TMDIChild* character = SaveTarget();
    const QUndoStack* steps = character ? &character->History().Stack() : nullptr;
    UndoItem->setEnabled(steps && steps->canUndo());
    UndoItem->setText(steps && steps->canUndo() ? tr("&Undo %1").arg(steps->undoText()) : tr("&Undo"));
    RedoItem->setEnabled(steps && steps->canRedo());
    RedoItem->setText(steps && steps->canRedo() ? tr("&Redo %1").arg(steps->redoText()) : tr("&Redo"));
    CheckCharacterItem->setEnabled(character != nullptr);
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    RestoreBackupItem->setEnabled(active && qobject_cast<TMDIChild*>(active->widget()));
}

void TMainForm::RebuildWindowMenu() {
    for (QAction* a : windowListActions_) {
        Window1->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    const auto windows = ChildWindows();
    windowListSeparator_->setVisible(!windows.empty());
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    int number = 1;
    for (QMdiSubWindow* sub : windows) {
        // The caption as the title bar shows it: the mark of unsaved changes is "*" or nothing.
        QString title = sub->windowTitle().replace("[*]", sub->isWindowModified() ? "*" : "");
        QAction* a = Window1->addAction(QString("&%1 %2").arg(number++).arg(title.replace("&", "&&")));
        a->setCheckable(true);
        a->setChecked(sub == active);
        connect(a, &QAction::triggered, this, [this, sub] { mdiArea_->setActiveSubWindow(sub); });
        windowListActions_.push_back(a);
    }
}

void TMainForm::WindowCascadeItemClick() { mdiArea_->cascadeSubWindows(); }

void TMainForm::WindowTileItemClick() {
    // Stacked one above another, each the frame's full width.
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : ChildWindows())
        if (!sub->isMinimized() && !sub->isHidden()) shown.push_back(sub);
    if (shown.empty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int height = std::max(1, area.height() / static_cast<int>(shown.size()));
    int y = 0;
    for (QMdiSubWindow* sub : shown) {
        sub->showNormal();
        sub->setGeometry(0, y, area.width(), height);
        y += height;
    }
}

void TMainForm::WindowArrangeItemClick() {
    // Minimised windows in a row along the bottom of the frame.
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow* sub : ChildWindows()) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void TMainForm::WindowMinimizeItemClick() {
    const auto windows = ChildWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->showMinimized();
}

void TMainForm::OneSquareMenuItemClick() {
    oneSquareItems_ = !oneSquareItems_;
    OneSquareMenuItem->setChecked(oneSquareItems_);
    WriteOwnSetting([&](Settings& s) {
        s.WriteInteger(SettingNames::kOneSquareItems, oneSquareItems_ ? SettingNames::kFlagOn : SettingNames::kFlagOff);
    });
    emit oneSquareItemsChanged(oneSquareItems_);
}

void TMainForm::HelpAboutItemClick() {
    auto* box = new TAboutBox(this);
    box->show();
}

void TMainForm::RestoreBackupItemClick() {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (auto* window = active ? qobject_cast<TMDIChild*>(active->widget()) : nullptr)
        RestoreBackupDialog::RestoreInto(*window, backupSettings_.Store(), services_.dialogs, this);
}

void TMainForm::KeepBackupsItemClick() {
    const bool on = !backupSettings_.Enabled();
    backupSettings_.SetEnabled(on);
    KeepBackupsItem->setChecked(on);
}

void TMainForm::CopyClick() {
    TItemEditForm* editor = ActiveItemEditor();
    if (!editor) return;
    heldItem_ = editor->CopySelectedItem();
    PutHeldItemOnClipboard();
}

void TMainForm::CutClick() {
    TItemEditForm* editor = ActiveItemEditor();
    if (!editor) return;
    heldItem_ = editor->CutSelectedItem();
    PutHeldItemOnClipboard();
}

void TMainForm::PasteClick() {
    GetHeldItemFromClipboard();
    if (TItemEditForm* editor = ActiveItemEditor(); editor && heldItem_) editor->PasteIntoSelectedSlot(heldItem_.get());
}

void TMainForm::PutHeldItemOnClipboard() {
    // The clipboard then holds the item alone: every other format goes.
    if (heldItem_) services_.clipboard.SetItemPayload(MakeClipboardPayload(*heldItem_));
}

void TMainForm::GetHeldItemFromClipboard() {
    const auto payload = services_.clipboard.GetItemPayload();
    if (!payload) return;
    ItemRecord record;
    // A payload too short to hold an item record is ignored.
    if (!PayloadRecord(*payload, record)) return;
    // The held item's own gems win over a payload that carries the same record.
    if (heldItem_ && heldItem_->Raw() == record) return;
    heldItem_ = ReadClipboardPayload(*payload);
}

void TMainForm::EditUndoItemClick() {
    if (TMDIChild* target = SaveTarget()) target->History().Undo();
}

void TMainForm::EditRedoItemClick() {
    if (TMDIChild* target = SaveTarget()) target->History().Redo();
}

void TMainForm::CheckCharacterItemClick() {
    TMDIChild* target = SaveTarget();
    if (!target) return;
    // The box being edited commits first, so the check sees its value.
    if (QWidget* focused = QApplication::focusWidget(); focused && mdiArea_->isAncestorOf(focused))
        focused->clearFocus();
    CheckReport::Show(target->Document(), services_.dialogs);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_C: CopyClick(); return;
        case Qt::Key_V: PasteClick(); return;
        case Qt::Key_X: CutClick(); return;
        default: break;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    OpenFiles(LocalFiles(*event->mimeData()));
    event->acceptProposedAction();
}

void TMainForm::OpenFiles(const std::vector<std::string>& fileNames) {
    for (const std::string& name : fileNames) CharacterWindowOpen(name, false);
}

std::vector<std::string> TMainForm::LocalFiles(const QMimeData& data) {
    std::vector<std::string> names;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
    return names;
}

}  // namespace tallowby
