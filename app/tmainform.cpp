// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/tmainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/characterdialogs.h"
#include "app/characterspanel.h"
#include "app/founditemselection.h"
#include "app/itemfileview.h"
#include "app/restorebackupdialog.h"
#include "app/taboutbox.h"
#include "app/toolbaricons.h"
#include "base/dialogs.h"
#include "base/settingnames.h"
#include "base/wholefile.h"
#include "character/checkreport.h"
#include "character/tmdichild.h"
#include "itemeditor/itemdrag.h"
#include "itemeditor/titemeditform.h"
#include "items/clipboardpayload.h"
#include "items/itemfile.h"
#include "platform/filenames.h"
#include "platform/itemclipboard.h"
#include "platform/settings.h"
#include "platform/widgettext.h"
#include "savefile/characterdocument.h"
#include "savefile/savelayout.h"
#include "ui_titemeditform.h"
#include "ui_tmainform.h"
#include "ui_tmdichild.h"

namespace tallowby {

namespace {
constexpr const char* kOpenDialogTitle = QT_TRANSLATE_NOOP("tallowby::TMainForm", "Select character save file to open");
constexpr const char* kDamagedListMessage = QT_TRANSLATE_NOOP(
    "tallowby::TMainForm", "The items on the clipboard are damaged and cannot be pasted: nothing was changed");
constexpr const char* kDamagedListCaption = QT_TRANSLATE_NOOP("tallowby::TMainForm", "Error");

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

QString MenuText(const std::string& fileName) { return FileNameToDisplay(fileName).replace("&", "&&"); }

// A character's file without its folder.
QString CharacterFileName(const std::string& fileName) { return QFileInfo(FileNameToDisplay(fileName)).fileName(); }
QString CharacterFileName(const TMDIChild& window) {
    return window.IsUnsavedNew() ? TMDIChild::NewCharacterName() : CharacterFileName(window.Document().FileName());
}

// An item editor's caption naming its character's file (or "New character").
QString EditorCaptionNaming(const QString& editorCaption, QString shownName) {
    // Ends in the modified mark's place, as the character's own caption does;
    // a "[*]" in the file name itself is doubled, so that it shows as it is.
    return TMainForm::tr("%1 - %2").arg(editorCaption,
                                        shownName.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"))) +
           QStringLiteral("[*]");
}

// An item editor's form set up alone, which asks for the size the editor
// asks for.
class ItemEditorFormAlone : public QWidget {
public:
    ItemEditorFormAlone() { TItemEditForm::SetUpForm(ui_, *this); }
    QSize sizeHint() const override { return TItemEditForm::FormSizeHint(ui_, *this); }

private:
    Ui::TItemEditForm ui_;
};

// Lays out a form that was never shown as showing it would: every layout
// measures its controls again, the innermost first, so that each group
// reports the size of what it holds now. Until then a layout keeps the sizes
// it measured while the form was being set up.
void LayOutUnshown(QWidget& form) {
    form.ensurePolished();
    // Every widget comes after those that hold it.
    const QList<QWidget*> widgets = form.findChildren<QWidget*>();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (QLayout* layout = (*it)->layout()) {
            layout->invalidate();
            layout->activate();
        }
    if (QLayout* layout = form.layout()) {
        layout->invalidate();
        layout->activate();
    }
}

// The property that keeps an item editor's own caption, before the
// character's file is appended.
constexpr const char* kEditorCaptionProperty = "tallowbyEditorCaption";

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

QString TMainForm::RecentMenuText(int index, const std::string& fileName) {
    // Numbered from 1, the number underlined: Alt and the digit open the
    // entry (the tenth takes the 0 of its 10).
    const int number = index + 1;
    const QString numbered =
        number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("%1&%2").arg(number / 10).arg(number % 10);
    return numbered + QLatin1Char(' ') + MenuText(fileName);
}

TMainForm::TMainForm(MainFormServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      ui_(std::make_unique<Ui::TMainForm>()),
      recentFiles_(SettingNames::kRecentCapacity) {
    ui_->setupUi(this);
    setWindowIcon(ToolBarIcons::ProgramIcon());
    mdiArea_ = ui_->MdiArea;
    StatusBar = ui_->StatusBar;
    StatusBar->setSizeGripEnabled(true);
    MainMenu1 = ui_->MainMenu1;
    CreateSpeedPanel();
    CreateMenus();
    CreateCharactersPanel();
    // Sees the drops on every widget of the window (see eventFilter).
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) WatchDrops(part);

    FormCreate();
    CharactersDock->SetDefaultFolder(d2sDirectory_);
    // The system chooses the frame's place; its first size, unless the
    // settings give the last one, holds a character window and its item
    // editor side by side, as far as the screen allows.
    if (!geometryRestored_) resize(DefaultSize());
    UpdateMenuItems();
}

TMainForm::~TMainForm() {
    destroying_ = true;
    // The frame and its child windows (also those closed and waiting to be
    // deleted) go with the base class, after this part of the object: their
    // signals must reach no handler of it.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    // A character window's history is part of the window, not a child of it.
    for (TMDIChild* character : findChildren<TMDIChild*>()) character->History().disconnect(this);
    // The focus leaves the windows as they go.
    qApp->disconnect(this);
}

QSize TMainForm::DefaultSize() {
    // The room a character window and its item editor need side by side, and
    // a second pair one cascade step down: measured on the two windows'
    // forms, each set up alone as the window sets it up, with the captions
    // the windows of the template character get, in this font, style and
    // scale. No character is read and no window is made.
    QWidget character;
    Ui::TMDIChild characterUi;
    TMDIChild::SetUpForm(characterUi, character);
    character.setWindowTitle(TMDIChild::CaptionFor(services_.templatePath));
    ItemEditorFormAlone editor;
    editor.setWindowTitle(ItemEditorCaption(editor.windowTitle(), services_.templatePath));
    // A child window's frame gets its margins in the area; the frame stays
    // empty and hidden, and leaves the area again.
    QMdiSubWindow frame;
    mdiArea_->addSubWindow(&frame);
    frame.ensurePolished();
    LayOutUnshown(character);
    LayOutUnshown(editor);
    const QSize characterSize = FrameSize(frame, character);
    const QSize editorSize = FrameSize(frame, editor);
    mdiArea_->removeSubWindow(&frame);
    const QSize children(characterSize.width() + editorSize.width(),
                         std::max(characterSize.height(), editorSize.height()));
    const int step = CascadeStep();
    const int areaFrame = 2 * mdiArea_->frameWidth();
    QSize wanted = children + QSize(step + areaFrame, step + areaFrame);
    wanted += QSize(0, MainMenu1->sizeHint().height() + SpeedPanel->minimumHeight() + StatusBar->sizeHint().height());
    // Within the screen, leaving room for the window manager's frame.
    const QMargins decoration = Decoration();
    if (const QScreen* s = screen())
        wanted = wanted.boundedTo(s->availableGeometry().marginsRemoved(decoration).size());
    return wanted;
}

QMargins TMainForm::Decoration() const {
    // The window manager's frame around the window, known once it has framed
    // the window; until then one as large as common frames are.
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QMargins known(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // A frame known without its title bar is one the window manager has not
    // finished (the window was just shown): growing to the full height then
    // would push the title bar off the screen.
    if (isVisible() && known.top() > 0) return known;
    return {8, 40, 8, 8};
}

void TMainForm::CreateSpeedPanel() {
    SpeedPanel = ui_->SpeedPanel;
    struct Button {
        QToolButton** member;
        QToolButton* button;
        ToolBarIcons::Picture picture;
        void (TMainForm::*action)();
    };
    using P = ToolBarIcons::Picture;
    const Button buttons[] = {
        {&OpenBtn, ui_->OpenBtn, P::Open, &TMainForm::FileOpenItemClick},
        {&SaveBtn, ui_->SaveBtn, P::Save, &TMainForm::FileSaveItemClick},
        {&CutBtn, ui_->CutBtn, P::Cut, &TMainForm::CutClick},
        {&CopyBtn, ui_->CopyBtn, P::Copy, &TMainForm::CopyClick},
        {&PasteBtn, ui_->PasteBtn, P::Paste, &TMainForm::PasteClick},
        {&ExitBtn, ui_->ExitBtn, P::Exit, &TMainForm::FileExitItemClick},
    };
    for (const auto& b : buttons) {
        b.button->setIcon(ToolBarIcons::Icon(b.picture));
        // The menu's commands with their keys: Tab passes the tool bar by.
        b.button->setFocusPolicy(Qt::NoFocus);
        // The hint is the tool tip and a bar with nothing after it: the tip
        // shows beside the pointer and the status bar is cleared.
        b.button->installEventFilter(this);
        connect(b.button, &QToolButton::clicked, this, b.action);
        *b.member = b.button;
    }
}

void TMainForm::CreateMenus() {
    // Every menu command of the form, wired to its handler in one place.
    struct Command {
        QAction** member;
        QAction* action;
        void (TMainForm::*handler)();
    };
    const Command commands[] = {
        {&New1, ui_->New1, &TMainForm::New1Click},
        {&FileOpenItem, ui_->FileOpenItem, &TMainForm::FileOpenItemClick},
        {&FileCloseItem, ui_->FileCloseItem, &TMainForm::FileCloseItemClick},
        {&FileSaveItem, ui_->FileSaveItem, &TMainForm::FileSaveItemClick},
        {&FileSaveAsItem, ui_->FileSaveAsItem, &TMainForm::FileSaveAsItemClick},
        {&FileExitItem, ui_->FileExitItem, &TMainForm::FileExitItemClick},
        {&CutItem, ui_->CutItem, &TMainForm::CutClick},
        {&CopyItem, ui_->CopyItem, &TMainForm::CopyClick},
        {&PasteItem, ui_->PasteItem, &TMainForm::PasteClick},
        {&MoveToStashItem, ui_->MoveToStashItem, &TMainForm::MoveToStashItemClick},
        {&MoveToInventoryItem, ui_->MoveToInventoryItem, &TMainForm::MoveToInventoryItemClick},
        {&MoveToCubeItem, ui_->MoveToCubeItem, &TMainForm::MoveToCubeItemClick},
        {&OneSquareMenuItem, ui_->OneSquareMenuItem, &TMainForm::OneSquareMenuItemClick},
        {&WindowCascadeItem, ui_->WindowCascadeItem, &TMainForm::WindowCascadeItemClick},
        {&WindowTileItem, ui_->WindowTileItem, &TMainForm::WindowTileItemClick},
        {&WindowArrangeItem, ui_->WindowArrangeItem, &TMainForm::WindowArrangeItemClick},
        {&WindowMinimizeItem, ui_->WindowMinimizeItem, &TMainForm::WindowMinimizeItemClick},
        {&HelpAboutItem, ui_->HelpAboutItem, &TMainForm::HelpAboutItemClick},
        {&RestoreBackupItem, ui_->RestoreBackupItem, &TMainForm::RestoreBackupItemClick},
        {&KeepBackupsItem, ui_->KeepBackupsItem, &TMainForm::KeepBackupsItemClick},
        {&UndoItem, ui_->UndoItem, &TMainForm::EditUndoItemClick},
        {&RedoItem, ui_->RedoItem, &TMainForm::EditRedoItemClick},
        {&CheckCharacterItem, ui_->CheckCharacterItem, &TMainForm::CheckCharacterItemClick},
        {&FindItemsItem, ui_->FindItemsItem, &TMainForm::FindItemsItemClick},
        {&SkillTreeItem, ui_->SkillTreeItem, &TMainForm::SkillTreeItemClick},
        {&LevelUpItem, ui_->LevelUpItem, &TMainForm::LevelUpItemClick},
        {&ResetAttributesItem, ui_->ResetAttributesItem, &TMainForm::ResetAttributesItemClick},
        {&ResetSkillsItem, ui_->ResetSkillsItem, &TMainForm::ResetSkillsItemClick},
        {&MaxCharacterItem, ui_->MaxCharacterItem, &TMainForm::MaxCharacterItemClick},
        {&RecomputeVitalsItem, ui_->RecomputeVitalsItem, &TMainForm::RecomputeVitalsItemClick},
    };
    for (const auto& c : commands) {
        connect(c.action, &QAction::triggered, this, c.handler);
        *c.member = c.action;
    }

    File1 = ui_->File1;
    Edit1 = ui_->Edit1;
    Character1 = ui_->Character1;
    Options1 = ui_->Options1;
    Window1 = ui_->Window1;
    Help1 = ui_->Help1;
    View1 = ui_->View1;
    RecentFiles1 = ui_->RecentFiles1;
    // A menu's hint shows while the menu title is highlighted.
    for (QMenu* menu : {File1, Edit1, Character1, View1, Options1, Window1, Help1, RecentFiles1}) {
        menu->menuAction()->setObjectName(menu->objectName());
        menu->menuAction()->setStatusTip(menu->statusTip());
    }
    RecentFiles1->addAction(QString());  // blank until the list is first rebuilt
    // An empty list offers nothing to choose: the submenu is greyed, so no
    // blank row shows.
    RecentFiles1->menuAction()->setEnabled(false);
    // The platform's standard keys, shown beside the menu items. An edit box
    // keeps the keys it has a use of its own for (Copy, Paste, Undo of its
    // typing); everywhere else they run the menu's command.
    // Where the platform names no key for Save As or Quit (desktops without
    // a theme of their own), the keys common on every desktop stand in.
    struct Keys {
        QAction* action;
        QKeySequence::StandardKey key;
        QKeySequence otherwise;
    };
    const Keys keys[] = {
        {New1, QKeySequence::New, {}},
        {FileOpenItem, QKeySequence::Open, {}},
        {FileCloseItem, QKeySequence::Close, {}},
        {FileSaveItem, QKeySequence::Save, {}},
        {FileSaveAsItem, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {FileExitItem, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {UndoItem, QKeySequence::Undo, {}},
        {CutItem, QKeySequence::Cut, {}},
        {CopyItem, QKeySequence::Copy, {}},
        {PasteItem, QKeySequence::Paste, {}},
        {FindItemsItem, QKeySequence::Find, {}},
    };
    for (const Keys& k : keys) {
        QList<QKeySequence> sequences = QKeySequence::keyBindings(k.key);
        if (sequences.isEmpty() && !k.otherwise.isEmpty()) sequences = {k.otherwise};
        k.action->setShortcuts(sequences);
    }
    RedoItem->setShortcuts(CharacterHistory::RedoKeys());
    // The Move commands: Ctrl with the digit of the grid's place in the menu,
    // keys no desktop and no control of the program takes (Alt with a digit
    // reaches the item editor's gem rows).
    MoveToStashItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    MoveToInventoryItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    MoveToCubeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    // The menu bar's keys are all taken by the windows' own labels, so the
    // Character menu has none (Alt or F10 and the arrow keys reach it); the
    // skill trees, which change nothing by themselves, have Ctrl+T.
    SkillTreeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // Find Items also takes Ctrl+Shift+F, the key item managers use for a
    // search over every character.
    FindItemsItem->setShortcuts(FindItemsItem->shortcuts() << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    SettingsItem = new QAction(tr("&Settings..."), this);
    SettingsItem->setObjectName(QStringLiteral("SettingsItem"));
    SettingsItem->setStatusTip(tr("Change the settings the program keeps: the save folder, backups, item squares"));
    SettingsItem->setMenuRole(QAction::PreferencesRole);
    Options1->addSeparator();
    Options1->addAction(SettingsItem);
    connect(SettingsItem, &QAction::triggered, this, &TMainForm::SettingsItemClick);
    // The backups setting is read when the menu opens, so that the mark shows the latest choice.
    connect(Options1, &QMenu::aboutToShow, this, [this] { KeepBackupsItem->setChecked(backupSettings_.Enabled()); });

    windowListSeparator_ = Window1->addSeparator();
    windowListSeparator_->setVisible(false);
    connect(Window1, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowMenu);
    // Undo names the typing in progress, which changes without a step.
    connect(Edit1, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuItems);

    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] {
        if (!destroying_) UpdateMenuItems();
    });
    // The Move commands act on the place whose focus frame shows, which Tab
    // moves without selecting: their keys follow the focus.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!destroying_) UpdateMoveItems();
    });
}

bool TMainForm::WriteOwnSetting(const std::function<void(Settings&)>& write) {
    Settings& s = services_.settings;
    if (!s.OpenKey(SettingNames::kOwnKey, OpenMode::CreateIfMissing)) return false;
    write(s);
    s.CloseKey();
    return true;
}

void TMainForm::WatchDrops(QWidget* widget) {
    // Installed again, a filter is not called twice.
    widget->installEventFilter(this);
    for (QWidget* inside : widget->findChildren<QWidget*>()) inside->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // A widget made inside a watched one is watched too, once it is complete.
    if (event->type() == QEvent::ChildPolished && !destroying_)
        if (auto* made = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) WatchDrops(made);
    // A character file dropped anywhere in this window opens, as on the
    // frame itself: an edit box or an item editor's place under the pointer
    // would otherwise take the drop or refuse it.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* drop = static_cast<QDropEvent*>(event);
        if (widget && widget != this && widget->window() == this && drop->mimeData() &&
            DropsCharacterFiles(*drop->mimeData())) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            if (event->type() == QEvent::Drop) OpenFiles(LocalFiles(*drop->mimeData()));
            return true;
        }
    }
    // A widget with an empty status tip sends none; the tool bar's hints have
    // nothing after their bar, so entering a button clears the status bar.
    if (event->type() == QEvent::Enter && watched->parent() == SpeedPanel) {
        QStatusTipEvent tip{QString()};
        QCoreApplication::sendEvent(watched, &tip);
    }
    // An item editor closing on its own (File > Close, its close button)
    // hands the focus back to its character window, not to whichever window
    // the area would activate next: the next Save then saves that character.
    // One closed by its character window, which is closing too, has no link
    // left to its character by now.
    if (event->type() == QEvent::Close && !destroying_ && qobject_cast<TItemEditForm*>(watched))
        for (TMDIChild* character : findChildren<TMDIChild*>())
            if (character->ItemEditorWindow() == watched)
                if (auto* ownerFrame = qobject_cast<QMdiSubWindow*>(character->parentWidget())) {
                    const QPointer<QMdiSubWindow> back(ownerFrame);
                    QTimer::singleShot(0, this, [this, back] {
                        if (back && back->isVisible() && !destroying_) BringForward(back);
                    });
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
        CharactersDock->SetFolderSetting(s.ReadString(SettingNames::kCharactersFolder).value_or(""));
        for (int i = 0; i < SettingNames::kRecentCapacity; ++i) {
            const std::string name = SettingNames::RecentValueName(i);
            // A missing value reads as empty text and is skipped; one that is
            // there but is not text ends the list.
            if (!s.ValueExists(name)) continue;
            const auto entry = s.ReadString(name);
            if (!entry) break;
            if (!entry->empty()) recentFiles_.Append(*entry);
        }
        ReadWindowSettings(s);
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
        QAction* item = RecentFiles1->addAction(RecentMenuText(static_cast<int>(i), entries[i]));
        item->setStatusTip(FileNameToDisplay(entries[i]));
        item->setData(static_cast<int>(i));
        connect(item, &QAction::triggered, this, [this, i] { recentFileClicked(static_cast<int>(i)); });
        WriteOwnSetting(
            [&](Settings& s) { s.WriteString(SettingNames::RecentValueName(static_cast<int>(i)), entries[i]); });
    }
    RecentFiles1->menuAction()->setEnabled(!entries.empty());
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
    // The panel lists the save dialogs' folder unless the user chose one for it.
    CharactersDock->SetDefaultFolder(d2sDirectory_);
}

void TMainForm::SetIteDirectory(const std::string& folder) {
    iteDirectory_ = folder;
    WriteOwnSetting([&](Settings& s) { s.WriteString(SettingNames::kIteDirectory, iteDirectory_); });
}

std::vector<QMdiSubWindow*> TMainForm::ChildWindows() const {
    const auto list = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    return {list.begin(), list.end()};
}

bool TMainForm::ConfirmOpenAsCharacter(const std::string& fileName) {
    // Only a file that can be read and plainly is no save is asked about:
    // one that cannot be read gets the load's own message.
    Bytes start;
    if (!ReadFileInto(fileName, start, layout::kMaxSaveFileSize)) return true;
    constexpr std::array<std::uint8_t, 4> kSaveMark{0x55, 0xAA, 0x55, 0xAA};
    if (start.size() >= kSaveMark.size() && std::equal(kSaveMark.begin(), kSaveMark.end(), start.begin())) return true;
    const QString why = start.empty() ? tr("The file is empty.") : tr("It does not begin as a character save does.");
    const QString question = tr("%1 is not a character save. %2\n\nOpen it as a character all the same?")
                                 .arg(FileNameToDisplay(fileName), why);
    return services_.dialogs.YesNo(question.toStdString(), MessageId::WarningCaption, Answer::No) == Answer::Yes;
}

TMDIChild* TMainForm::CharacterWindowOpen(const std::string& fileName, bool isNew) {
    if (!isNew && !ConfirmOpenAsCharacter(fileName)) return nullptr;
    // The window's questions come with the window brought forward and name
    // its character; the dialogs live as long as the window.
    auto dialogs = std::make_unique<CharacterDialogs>(services_.dialogs);
    auto* child = new TMDIChild(fileName, isNew, *dialogs);
    if (!child->Loaded()) {
        delete child;
        return nullptr;
    }
    dialogs->Attach(child, [this, child] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget())) BringForward(sub);
    });
    dialogs->SetSaveFolder([this] { return DialogFolder(d2sDirectory_); });
    dialogs.release()->setParent(child);
    QMdiSubWindow* sub = AddChildWindow(child);
    // A character window's caption follows its file (Save As) and shows its
    // modified mark: so does the caption of its item editor, and so do the
    // names screen readers say for both.
    connect(child, &TMDIChild::captionChanged, this, [this, child] {
        if (!destroying_) UpdateItemEditorCaption(child);
    });
    UpdateItemEditorCaption(child);
    connect(child, &TMDIChild::itemEditorRequested, this, &TMainForm::OpenItemEditor);
    connect(&child->History(), &CharacterHistory::changed, this, [this] {
        if (!destroying_) UpdateMenuItems();
    });
    child->SetBackupPolicy([this] { return backupSettings_.ForSave(); });
    // A file saved under a new name (Save As, a new character's first save) joins the recent files.
    connect(child, &TMDIChild::captionChanged, this, [this, child, last = fileName]() mutable {
        const std::string& now = child->Document().FileName();
        if (destroying_ || now == last || child->IsUnsavedNew()) return;
        last = now;
        recentFiles_.Opened(now);
        RecentFilesRebuild();
    });
    // Placed once shown: lists size themselves to their entries when they
    // first show.
    sub->show();
    PlaceNewWindow(sub, nullptr);
    mdiArea_->setActiveSubWindow(sub);
    child->CharNameEdit->setFocus();
    UpdateMenuItems();
    return child;
}

QMdiSubWindow* TMainForm::AddChildWindow(QWidget* form) {
    // The child window shows the form's own caption and its modified mark.
    QMdiSubWindow* sub = mdiArea_->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    // File > Close owns the Close keys: the frame's own menu giving them to
    // every child window too would leave each key to nobody.
    if (QMenu* own = sub->systemMenu())
        for (QAction* a : own->actions())
            if (a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close)) a->setShortcuts({});
    connect(sub, &QObject::destroyed, this, [this] {
        if (!destroying_) QTimer::singleShot(0, this, &TMainForm::UpdateMenuItems);
    });
    return sub;
}

int TMainForm::CascadeStep() const {
    QStyleOptionTitleBar options;
    options.initFrom(this);
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, &options) +
           style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
}

QSize TMainForm::FormSize(const QMdiSubWindow& sub) const {
    QWidget* form = sub.widget();
    return form ? FrameSize(sub, *form) : sub.size();
}

QSize TMainForm::FrameSize(const QMdiSubWindow& sub, const QWidget& form) const {
    // Measured as it will show: with the style's fonts and metrics applied.
    form.ensurePolished();
    // A form laid out in Designer knows its size; one placed by hand keeps
    // the size it was given.
    QSize size = form.sizeHint().isValid() ? form.sizeHint() : form.size();
    if (form.minimumSizeHint().isValid()) size = size.expandedTo(form.minimumSizeHint());
    size = size.expandedTo(form.minimumSize());
    const QMargins frame = sub.contentsMargins();
    size += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The title bar shows the whole caption: its text, the icon and buttons.
    QStyleOptionTitleBar options;
    options.initFrom(&sub);
    options.titleBarFlags = sub.windowFlags();
    options.subControls = QStyle::SC_All;
    options.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    options.rect = QRect(0, 0, size.width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &options, &sub));
    const int label = style()->subControlRect(QStyle::CC_TitleBar, &options, QStyle::SC_TitleBarLabel, &sub).width();
    const int title = options.fontMetrics.horizontalAdvance(ShownCaption(form));
    if (title > label) size.rwidth() += title - label;
    return size;
}

QSize TMainForm::MinimumFormSize(const QMdiSubWindow& sub) const {
    QWidget* form = sub.widget();
    if (!form) return sub.minimumSize();
    form->ensurePolished();
    QSize size = form->minimumSizeHint().isValid() ? form->minimumSizeHint() : FormSize(sub);
    size = size.expandedTo(form->minimumSize());
    const QMargins frame = sub.contentsMargins();
    return size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

void TMainForm::GrowToHold(QSize needed) {
    // The frame grows, within the screen's available area, until its visible
    // area holds `needed`; a maximised or full-screen frame stays as it is.
    if (isMaximized() || isFullScreen()) return;
    const QSize area = mdiArea_->viewport()->size();
    const QSize more(std::max(0, needed.width() - area.width()), std::max(0, needed.height() - area.height()));
    if (more.width() == 0 && more.height() == 0) return;
    QSize wanted = size() + more;
    QRect available = screen() ? screen()->availableGeometry() : QRect(QPoint(), wanted);
    available = available.marginsRemoved(Decoration());
    wanted = wanted.boundedTo(available.size());
    if (wanted == size()) return;
    QRect target(geometry().topLeft(), wanted);
    // Grown, the frame stays on the screen, its title bar too.
    if (target.right() > available.right()) target.moveRight(available.right());
    if (target.bottom() > available.bottom()) target.moveBottom(available.bottom());
    if (target.left() < available.left()) target.moveLeft(available.left());
    if (target.top() < available.top()) target.moveTop(available.top());
    setGeometry(target);
    if (QLayout* l = layout()) l->activate();
}

void TMainForm::PlaceNewWindow(QMdiSubWindow* sub, const QMdiSubWindow* beside) {
    const QSize whole = FormSize(*sub);
    const QSize least = MinimumFormSize(*sub);
    if (beside)
        GrowToHold(QSize(beside->geometry().left() + beside->width() + whole.width(),
                         std::max(beside->geometry().top() + whole.height(), beside->geometry().bottom() + 1)));
    else
        GrowToHold(whole);
    const QSize area = mdiArea_->viewport()->size();
    // A window at `place` with its whole form, or, where even the grown frame
    // cannot show that, with the room left, as far as its form can shrink.
    auto sizeAt = [&](QPoint place) { return whole.boundedTo(area - QSize(place.x(), place.y())).expandedTo(least); };
    // An item editor opens beside its character window when there is room.
    if (beside && !beside->isMinimized()) {
        const QPoint right(beside->geometry().right() + 1, beside->geometry().top());
        if (right.x() + whole.width() <= area.width() && right.y() + whole.height() <= area.height()) {
            sub->setGeometry(QRect(right, whole));
            return;
        }
    }
    // Else the first place down the diagonal from the top left, one title
    // bar apart, that no other window starts at and that holds the window.
    std::vector<QPoint> taken;
    for (QMdiSubWindow* other : ChildWindows())
        if (other != sub && !other->isMinimized() && !other->isHidden()) taken.push_back(other->pos());
    const int step = CascadeStep();
    int places = 0;
    for (int k = 0; k < 64; ++k) {
        const QPoint place(k * step, k * step);
        const QSize size = sizeAt(place);
        if (place.x() + size.width() > area.width() || place.y() + size.height() > area.height()) break;
        ++places;
        if (std::find(taken.begin(), taken.end(), place) == taken.end()) {
            sub->setGeometry(QRect(place, size));
            return;
        }
    }
    // Every place is taken: the cascade starts again at the top left.
    const int k = places > 0 ? static_cast<int>(taken.size()) % places : 0;
    const QPoint place(k * step, k * step);
    sub->setGeometry(QRect(place, sizeAt(place)));
}

void TMainForm::BringForward(QMdiSubWindow* sub) {
    if (!sub) return;
    if (sub->isMinimized()) sub->showNormal();
    mdiArea_->setActiveSubWindow(sub);
    sub->raise();
}

QString TMainForm::ItemEditorCaption(const QString& editorCaption, const std::string& characterFile) {
    return EditorCaptionNaming(editorCaption, CharacterFileName(characterFile));
}

void TMainForm::UpdateItemEditorCaption(TMDIChild* owner) {
    // A frame's accessible name is its caption as shown, with the mark.
    const auto nameFrame = [](QWidget* form) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            frame->setAccessibleName(ShownCaption(*form));
    };
    nameFrame(owner);
    auto* editor = qobject_cast<TItemEditForm*>(owner->ItemEditorWindow());
    if (!editor) return;
    const QString own = editor->property(kEditorCaptionProperty).toString();
    if (!own.isEmpty()) editor->setWindowTitle(EditorCaptionNaming(own, CharacterFileName(*owner)));
    editor->setWindowModified(owner->isWindowModified());
    nameFrame(editor);
}

TMDIChild* TMainForm::SaveTarget() const {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (!active) return nullptr;
    if (auto* character = qobject_cast<TMDIChild*>(active->widget())) return character;
    if (auto* editor = qobject_cast<TItemEditForm*>(active->widget()))
        return qobject_cast<TMDIChild*>(editor->Owner().OwnerWindow());
    return nullptr;
}

TItemEditForm* TMainForm::ActiveItemEditor() const {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    return active ? qobject_cast<TItemEditForm*>(active->widget()) : nullptr;
}

TItemEditForm* TMainForm::OpenItemEditor(TMDIChild* window) {
    if (!window) return nullptr;
    if (auto* open = qobject_cast<TItemEditForm*>(window->ItemEditorWindow())) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) BringForward(sub);
        return open;
    }
    auto* editor = new TItemEditForm(*window, *this);
    window->SetItemEditorWindow(editor);
    editor->setProperty(kEditorCaptionProperty, editor->windowTitle());
    UpdateItemEditorCaption(window);
    QMdiSubWindow* sub = AddChildWindow(editor);
    UpdateItemEditorCaption(window);
    editor->installEventFilter(this);
    connect(this, &TMainForm::oneSquareItemsChanged, editor, &TItemEditForm::RebuildLocationGrids);
    // The hint of an item under the pointer goes with its window.
    connect(editor, &QObject::destroyed, this, [this] {
        if (!destroying_) StatusBar->clearMessage();
    });
    connect(editor, &TItemEditForm::selectionShown, this, [this] {
        if (!destroying_) UpdateMoveItems();
    });
    sub->show();
    PlaceNewWindow(sub, qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    mdiArea_->setActiveSubWindow(sub);
    UpdateMenuItems();
    return editor;
}

void TMainForm::New1Click() { CharacterWindowOpen(services_.templatePath, true); }

void TMainForm::FileOpenItemClick() {
    FileDialogOptions o;
    o.title = tr(kOpenDialogTitle).toStdString();
    o.initialFolder = DialogFolder(d2sDirectory_);
    o.defaultExtension = "d2s";
    o.filters = {{MessageId::SaveFilesFilter, "*.d2s"},
                 {tr("Item files (*.ite *.item)").toStdString(), "*.ite;*.item"},
                 {MessageId::AllFilesFilter, "*.*"}};
    o.mustExist = true;
    o.readOnlyBoxTicked = true;
    const auto chosen = services_.dialogs.OpenFileName(o);
    if (!chosen) return;
    OpenChosenFile(*chosen);
}

void TMainForm::OpenChosenFile(const std::string& name) {
    // An item file opens as the item, never as a character.
    if (IsItemFile(name)) {
        OpenItemFile(name);
        return;
    }
    recentFiles_.Opened(name);
    RecentFilesRebuild();
    SetD2sDirectory(FolderOf(name));
    // A file open already is brought forward: a second window of it would
    // carry the same title, and a save from either would undo the other's.
    if (TMDIChild* open = CharacterWindowFor(name))
        BringForward(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
    else
        CharacterWindowOpen(name, false);
}

ItemFileView* TMainForm::OpenItemFile(const std::string& fileName) {
    ItemFileProblem problem = ItemFileProblem::None;
    ItemPtr item = ReadItemFile(fileName, problem);
    if (!item) {
        services_.dialogs.Message(TItemEditForm::ReadFailedText(problem),
                                  QCoreApplication::translate("TItemEditForm", "Error opening file").toStdString());
        return nullptr;
    }
    auto targets = [this] {
        std::vector<ItemFileView::Target> open;
        for (TMDIChild* window : CharacterWindows()) {
            const auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            open.push_back({(sub ? sub->windowTitle() : window->windowTitle()).remove(QStringLiteral("[*]")), window});
        }
        return open;
    };
    auto* view = new ItemFileView(fileName, std::move(item), targets, this);
    connect(view, &ItemFileView::copyRequested, this, &TMainForm::CopyItemOfFile);
    connect(view, &ItemFileView::loadRequested, this, [this](QWidget* window, const DiabloItem& held) {
        LoadItemOfFileInto(qobject_cast<TMDIChild*>(window), held);
    });
    view->show();
    view->raise();
    view->activateWindow();
    return view;
}

void TMainForm::CopyItemOfFile(const DiabloItem& item) {
    std::vector<ItemPtr> held;
    held.push_back(item.Clone());
    HoldItems(std::move(held));
    PutHeldItemOnClipboard();
}

bool TMainForm::LoadItemOfFileInto(TMDIChild* window, const DiabloItem& item) {
    if (!window || !window->Loaded()) return false;
    TItemEditForm* editor = OpenItemEditor(window);
    return editor && editor->LoadItemCopy(item);
}

void TMainForm::CreateCharactersPanel() {
    // Hidden until View > Characters shows it (or the saved window state does).
    CharactersDock = new CharactersPanel(services_.settings, services_.dialogs, this);
    CharactersDock->hide();
    addDockWidget(Qt::LeftDockWidgetArea, CharactersDock);
    QAction* show = CharactersDock->toggleViewAction();
    show->setText(tr("&Characters"));
    show->setStatusTip(tr("Show or hide the characters of the save folder"));
    View1->addAction(show);
    connect(show, &QAction::triggered, this, [this](bool shown) {
        if (!shown) return;
        // Shown by the menu for the first time: wide enough for its main columns.
        if (!CharactersDock->property("tallowbySized").toBool() &&
            CharactersDock->width() < CharactersDock->sizeHint().width())
            resizeDocks({CharactersDock}, {std::min(CharactersDock->sizeHint().width(), width() / 3)}, Qt::Horizontal);
        CharactersDock->setProperty("tallowbySized", true);
        CharactersDock->FilterEdit->setFocus();
    });
    StatusBar->addPermanentWidget(CharactersDock->StatusWidget());
    // Shown again as the settings left it, the panel takes at most a third
    // of the window: the child windows and their notices keep the rest.
    connect(CharactersDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (!visible || destroying_ || CharactersDock->property("tallowbyCapped").toBool()) return;
        CharactersDock->setProperty("tallowbyCapped", true);
        QTimer::singleShot(0, this, [this] {
            if (!destroying_ && CharactersDock->isVisible() && !CharactersDock->isFloating() &&
                CharactersDock->width() > width() / 3)
                resizeDocks({CharactersDock}, {width() / 3}, Qt::Horizontal);
        });
    });
    // F6 and Shift+F6 move the focus between the panel and the active window.
    auto* nextPane = new QAction(this);
    nextPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    nextPane->setShortcutContext(Qt::WindowShortcut);
    addAction(nextPane);
    connect(nextPane, &QAction::triggered, this, &TMainForm::NextPane);
    connect(CharactersDock, &CharactersPanel::openRequested, this, &TMainForm::OpenCharacter);
    connect(CharactersDock, &CharactersPanel::restoreRequested, this, [this](const std::string& file) {
        if (TMDIChild* window = OpenCharacter(file))
            RestoreBackupDialog::RestoreInto(*window, backupSettings_.Store(), backupSettings_.Enabled(),
                                             services_.dialogs, this);
    });
}

void TMainForm::NextPane() {
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    const bool inPanel = focus && CharactersDock->isAncestorOf(focus);
    if (!inPanel && CharactersDock->isVisible()) {
        // Back where the focus was in the panel, else in its filter box.
        QWidget* last = CharactersDock->focusWidget();
        (last && last->isVisible() ? last : CharactersDock->FilterEdit)->setFocus(Qt::TabFocusReason);
        return;
    }
    if (active && active->widget()) {
        BringForward(active);
        QWidget* last = active->widget()->focusWidget();
        if (last && last->isVisible())
            last->setFocus(Qt::TabFocusReason);
        else
            active->widget()->setFocus(Qt::TabFocusReason);
    }
}

TMDIChild* TMainForm::CharacterWindowFor(const std::string& fileName) const {
    const QString wanted = FileIdentity(fileName);
    for (TMDIChild* window : CharacterWindows())
        if (window->Document().HasOwnName() && FileIdentity(window->Document().FileName()) == wanted) return window;
    return nullptr;
}

TMDIChild* TMainForm::OpenCharacter(const std::string& fileName) {
    if (TMDIChild* open = CharacterWindowFor(fileName)) {
        BringForward(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return open;
    }
    OpenChosenFile(fileName);
    return CharacterWindowFor(fileName);
}

std::string TMainForm::CharactersFolder() const { return CharactersDock->Folder(); }

std::vector<TMDIChild*> TMainForm::CharacterWindows() const {
    std::vector<TMDIChild*> windows;
    for (QMdiSubWindow* sub : ChildWindows())
        if (auto* character = qobject_cast<TMDIChild*>(sub->widget()); character && character->Loaded())
            windows.push_back(character);
    return windows;
}

void TMainForm::ShowFoundItem(const FoundItem& found, TMDIChild* window) {
    if (window)
        BringForward(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    else
        window = OpenCharacter(found.file);
    if (!window) return;
    TItemEditForm* editor = OpenItemEditor(window);
    if (!editor || SelectFoundItem(*editor, found)) return;
    // The character holds the item no longer as it was found (moved in a
    // window closed since, changed, removed): nothing is selected for it.
    editor->Model().ClearSelectedItem();
    editor->ShowSelectedItem();
    const QString message =
        tr("%1 no longer holds this item as the search found it: it was moved, changed or removed since. Find "
           "again to see where it is now.")
            .arg(QString::fromStdString(found.character));
    services_.dialogs.Message(message.toStdString(), tr("Find Items").toStdString());
}

void TMainForm::FindItemsItemClick() {
    if (!findItems_) findItems_ = new FindItemsDialog(*this, this);
    findItems_->show();
    findItems_->raise();
    findItems_->activateWindow();
    findItems_->FocusSearch();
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
    // The window's own dialogs propose the character's name and warn when the file is named otherwise.
    auto* own = target->findChild<CharacterDialogs*>(QString(), Qt::FindDirectChildrenOnly);
    Dialogs& dialogs = own ? static_cast<Dialogs&>(*own) : services_.dialogs;
    const auto chosen = dialogs.SaveFileName(CharacterSaveDialogOptions(DialogFolder(d2sDirectory_)));
    if (!chosen) return;
    SetD2sDirectory(FolderOf(*chosen));
    target->SaveCharacterData(*chosen);
}

void TMainForm::FileExitItemClick() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    // Every character window's close query runs first, each with its window
    // brought forward; none closes until no answer was Cancel. A Cancel keeps
    // the program and every window open, and a save made for an earlier
    // window stays made.
    if (!AskEveryCharacterToClose()) {
        event->ignore();
        return;
    }
    for (QMdiSubWindow* sub : ChildWindows()) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    WriteWindowSettings();
    destroying_ = true;  // the active-window handler no longer runs
    event->accept();
}

bool TMainForm::AskEveryCharacterToClose() {
    std::vector<TMDIChild*> discarded;
    for (QMdiSubWindow* sub : ChildWindows()) {
        auto* character = qobject_cast<TMDIChild*>(sub->widget());
        if (!character || !character->Loaded()) continue;
        if (!character->FormCloseQuery()) return false;
        // Still modified after the query: the answer was No.
        if (character->Document().Modified()) discarded.push_back(character);
    }
    // The changes the user chose not to save go with their windows.
    for (TMDIChild* character : discarded) character->Document().DiscardChanges();
    return true;
}

void TMainForm::ReadWindowSettings(Settings& s) {
    if (const auto geometry = s.ReadString(SettingNames::kMainWindowGeometry))
        geometryRestored_ = restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*geometry)));
    if (const auto state = s.ReadString(SettingNames::kMainWindowState))
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*state)));
}

void TMainForm::WriteWindowSettings() {
    WriteOwnSetting([&](Settings& s) {
        s.WriteString(SettingNames::kMainWindowGeometry, saveGeometry().toBase64().toStdString());
        s.WriteString(SettingNames::kMainWindowState, saveState().toBase64().toStdString());
    });
}

void TMainForm::UpdateMenuItems() {
    const bool any = !ChildWindows().empty();
    for (QAction* a : {FileCloseItem, FileSaveItem, FileSaveAsItem, CutItem, CopyItem, PasteItem, WindowCascadeItem,
                       WindowTileItem, WindowArrangeItem, WindowMinimizeItem})
        a->setEnabled(any);
    for (QToolButton* b : {SaveBtn, CutBtn, CopyBtn, PasteBtn}) b->setEnabled(any);
    // Undo, redo and the check follow the active character's history.
    TMDIChild* character = SaveTarget();
    const CharacterHistory* history = character ? &character->History() : nullptr;
    const QUndoStack* steps = history ? &history->Stack() : nullptr;
    UndoItem->setEnabled(history && history->CanUndo());
    UndoItem->setText(history && history->CanUndo() ? tr("&Undo %1").arg(history->UndoText()) : tr("&Undo"));
    RedoItem->setEnabled(steps && steps->canRedo());
    RedoItem->setText(steps && steps->canRedo() ? tr("&Redo %1").arg(steps->redoText()) : tr("&Redo"));
    CheckCharacterItem->setEnabled(character != nullptr);
    for (QAction* a :
         {SkillTreeItem, LevelUpItem, ResetAttributesItem, ResetSkillsItem, MaxCharacterItem, RecomputeVitalsItem})
        a->setEnabled(character != nullptr);
    UpdateMoveItems();
    // Restoring works on the character that Save works on.
    RestoreBackupItem->setEnabled(character != nullptr);
    // The Characters panel marks the files open in windows.
    QSet<QString> open;
    for (TMDIChild* window : CharacterWindows())
        if (window->Document().HasOwnName()) open.insert(FileIdentity(window->Document().FileName()));
    CharactersDock->Model().SetOpenFiles(open);
}

void TMainForm::UpdateMoveItems() {
    // The Move commands need a selected item that lies elsewhere.
    TItemEditForm* editor = ActiveItemEditor();
    MoveToStashItem->setEnabled(editor && editor->CanMoveSelectedTo(LocationKind::Stash));
    MoveToInventoryItem->setEnabled(editor && editor->CanMoveSelectedTo(LocationKind::Inventory));
    MoveToCubeItem->setEnabled(editor && editor->CanMoveSelectedTo(LocationKind::Cube));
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
        // An item editor is listed by its character's file first: the warning
        // of its caption would be read out before telling the editors apart.
        QString caption = ShownCaption(*sub);
        if (auto* editor = qobject_cast<TItemEditForm*>(sub->widget()))
            if (auto* owner = qobject_cast<TMDIChild*>(editor->Owner().OwnerWindow()))
                caption = tr("%1 - Item editor").arg(CharacterFileName(*owner));
        QAction* a = Window1->addAction(QStringLiteral("&%1 %2").arg(number++).arg(caption.replace("&", "&&")));
        a->setCheckable(true);
        a->setChecked(sub == active);
        const QPointer<QMdiSubWindow> chosen(sub);
        connect(a, &QAction::triggered, this, [this, chosen] { BringForward(chosen); });
        windowListActions_.push_back(a);
    }
}

void TMainForm::WindowCascadeItemClick() {
    // Overlapping from the top left by one title bar each, so that every
    // title shows, every window with its whole form (the frame's scroll bars
    // reach what the visible area cannot hold). Only when the next title bar
    // would leave the area does the cascade start at the top again.
    const int step = CascadeStep();
    const int rows = std::max(1, mdiArea_->viewport()->height() / step - 1);
    int slot = 0;
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    for (QMdiSubWindow* sub : ChildWindows()) {
        if (sub->isMinimized() || sub->isHidden()) continue;
        if (sub->isMaximized()) sub->showNormal();
        const int k = slot++ % rows;
        sub->setGeometry(QRect(QPoint(k * step, k * step), FormSize(*sub)));
        sub->raise();
    }
    if (active) mdiArea_->setActiveSubWindow(active);
}

void TMainForm::WindowTileItemClick() {
    // Stacked one above another, each the frame's full width, none smaller
    // than its form allows.
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : ChildWindows())
        if (!sub->isMinimized() && !sub->isHidden()) shown.push_back(sub);
    if (shown.empty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int height = std::max(1, area.height() / static_cast<int>(shown.size()));
    int y = 0;
    for (QMdiSubWindow* sub : shown) {
        sub->showNormal();
        const QSize least = MinimumFormSize(*sub);
        const QSize size(std::max(area.width(), least.width()), std::max(height, least.height()));
        sub->setGeometry(0, y, size.width(), size.height());
        y += size.height();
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
    if (TMDIChild* window = SaveTarget())
        RestoreBackupDialog::RestoreInto(*window, backupSettings_.Store(), backupSettings_.Enabled(), services_.dialogs,
                                         this);
}

void TMainForm::KeepBackupsItemClick() {
    const bool on = !backupSettings_.Enabled();
    backupSettings_.SetEnabled(on);
    KeepBackupsItem->setChecked(on);
}

QLineEdit* TMainForm::CharacterBoxInUse() const {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    auto* character = active ? qobject_cast<TMDIChild*>(active->widget()) : nullptr;
    auto* box = character ? qobject_cast<QLineEdit*>(character->focusWidget()) : nullptr;
    return box && box->isEnabled() ? box : nullptr;
}

ProgramSettings TMainForm::CurrentSettings() const {
    ProgramSettings v;
    v.saveFolder = DialogFolder(d2sDirectory_);
    v.backups = backupSettings_.Enabled();
    v.backupsKept = backupSettings_.Kept();
    v.oneSquareItems = oneSquareItems_;
    return v;
}

void TMainForm::ApplySettings(const ProgramSettings& values) {
    // The save folder is kept as the dialogs keep it: with its separator.
    std::string folder = values.saveFolder;
    if (!folder.empty() && !IsSeparator(folder.back())) folder += '/';
    if (folder != d2sDirectory_) SetD2sDirectory(folder);
    if (values.backups != backupSettings_.Enabled()) backupSettings_.SetEnabled(values.backups);
    if (values.backupsKept != backupSettings_.Kept()) backupSettings_.SetKept(values.backupsKept);
    KeepBackupsItem->setChecked(values.backups);
    if (values.oneSquareItems != oneSquareItems_) OneSquareMenuItemClick();
}

void TMainForm::SettingsItemClick() {
    SettingsDialog dialog(CurrentSettings(), services_.dialogs, this);
    if (dialog.exec() == QDialog::Accepted) ApplySettings(dialog.Values());
}

void TMainForm::CopyClick() {
    // In a box of the character window the menu copies its text, as Ctrl+C there does.
    if (QLineEdit* box = CharacterBoxInUse()) return box->copy();
    TItemEditForm* editor = ActiveItemEditor();
    if (!editor) return;
    if (QLineEdit* box = editor->TextBoxInUse()) return box->copy();
    HoldItems(editor->CopySelectedItems());
    PutHeldItemOnClipboard();
}

void TMainForm::CutClick() {
    if (QLineEdit* box = CharacterBoxInUse()) return box->cut();
    TItemEditForm* editor = ActiveItemEditor();
    if (!editor) return;
    if (QLineEdit* box = editor->TextBoxInUse()) return box->cut();
    HoldItems(editor->CutSelectedItems());
    PutHeldItemOnClipboard();
}

void TMainForm::HoldItems(std::vector<ItemPtr> items) {
    // One item is the held item; several are held as a list.
    heldItem_.reset();
    heldItems_.clear();
    if (items.size() == 1)
        heldItem_ = std::move(items.front());
    else
        heldItems_ = std::move(items);
}

void TMainForm::PasteClick() {
    // In an edit box the menu pastes text, as Ctrl+V there does.
    if (QLineEdit* box = CharacterBoxInUse()) return box->paste();
    if (TItemEditForm* editor = ActiveItemEditor())
        if (QLineEdit* box = editor->TextBoxInUse()) return box->paste();
    if (!GetHeldItemFromClipboard()) return;
    TItemEditForm* editor = ActiveItemEditor();
    if (!editor) return;
    if (heldItem_) {
        editor->PasteIntoSelectedSlot(heldItem_.get());
    } else if (!heldItems_.empty()) {
        std::vector<const DiabloItem*> held;
        for (const ItemPtr& item : heldItems_) held.push_back(item.get());
        editor->PasteItems(held);
    }
}

void TMainForm::PutHeldItemOnClipboard() {
    // The clipboard then holds the item alone: every other format goes.
    if (heldItem_) {
        services_.clipboard.SetItemPayload(MakeClipboardPayload(*heldItem_));
    } else if (!heldItems_.empty()) {
        std::vector<const DiabloItem*> held;
        for (const ItemPtr& item : heldItems_) held.push_back(item.get());
        services_.clipboard.SetItemListPayload(MakeClipboardList(held));
    }
}

bool TMainForm::GetHeldItemFromClipboard() {
    if (const auto list = services_.clipboard.GetItemListPayload()) {
        std::optional<ItemList> items = ReadClipboardList(*list);
        if (!items) {
            services_.dialogs.Message(tr(kDamagedListMessage).toStdString(), tr(kDamagedListCaption).toStdString());
            return false;
        }
        heldItem_.reset();
        heldItems_ = std::move(*items);
        return true;
    }
    const auto payload = services_.clipboard.GetItemPayload();
    if (!payload) return true;
    ItemRecord record;
    // A payload too short to hold an item record is ignored.
    if (!PayloadRecord(*payload, record)) return true;
    heldItems_.clear();
    // The held item's own gems win over a payload that carries the same record.
    if (heldItem_ && heldItem_->Raw() == record) return true;
    heldItem_ = ReadClipboardPayload(*payload);
    return true;
}

void TMainForm::MoveToStashItemClick() {
    if (TItemEditForm* editor = ActiveItemEditor()) editor->MoveSelectedTo(LocationKind::Stash);
}

void TMainForm::MoveToInventoryItemClick() {
    if (TItemEditForm* editor = ActiveItemEditor()) editor->MoveSelectedTo(LocationKind::Inventory);
}

void TMainForm::MoveToCubeItemClick() {
    if (TItemEditForm* editor = ActiveItemEditor()) editor->MoveSelectedTo(LocationKind::Cube);
}

void TMainForm::EditUndoItemClick() {
    TMDIChild* target = SaveTarget();
    if (!target) return;
    // A move between two characters that cannot be undone in both says why.
    if (const QString why = target->History().Undo(); !why.isEmpty())
        services_.dialogs.Message(why.toStdString(), tr("Undo").toStdString());
}

void TMainForm::EditRedoItemClick() {
    TMDIChild* target = SaveTarget();
    if (!target) return;
    if (const QString why = target->History().Redo(); !why.isEmpty())
        services_.dialogs.Message(why.toStdString(), tr("Redo").toStdString());
}

void TMainForm::CheckCharacterItemClick() {
    TMDIChild* target = SaveTarget();
    if (!target) return;
    // The boxes being edited, in the character window and its item editor,
    // commit first, so the check sees their values.
    if (!target->CommitTyping()) return;
    CheckReport::Show(target->Document(), services_.dialogs);
}

void TMainForm::SkillTreeItemClick() {
    if (TMDIChild* target = SaveTarget()) target->ShowSkillTree();
}

void TMainForm::LevelUpItemClick() {
    if (TMDIChild* target = SaveTarget()) target->RunOperation(CharacterOperation::LevelUp);
}

void TMainForm::ResetAttributesItemClick() {
    if (TMDIChild* target = SaveTarget()) target->RunOperation(CharacterOperation::ResetAttributes);
}

void TMainForm::ResetSkillsItemClick() {
    if (TMDIChild* target = SaveTarget()) target->RunOperation(CharacterOperation::ResetSkills);
}

void TMainForm::MaxCharacterItemClick() {
    if (TMDIChild* target = SaveTarget()) target->RunOperation(CharacterOperation::MaxCharacter);
}

void TMainForm::RecomputeVitalsItemClick() {
    if (TMDIChild* target = SaveTarget()) target->RunOperation(CharacterOperation::RecomputeVitals);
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
    // Files open as characters; a dragged item (which offers its item file
    // too) has its places in the item editors.
    const QMimeData& dropped = *event->mimeData();
    const bool items = ItemPayloadOf(dropped) ||
                       dropped.hasFormat(QString::fromLatin1(QtClipboardTransport::kListMimeType)) ||
                       dropped.hasFormat(QString::fromLatin1(DragMarker::kMimeType));
    if (dropped.hasUrls() && !items) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    OpenFiles(LocalFiles(*event->mimeData()));
    event->acceptProposedAction();
}

void TMainForm::OpenFiles(const std::vector<std::string>& fileNames) {
    // One open already comes forward.
    for (const std::string& name : fileNames)
        if (IsItemFile(name))
            OpenItemFile(name);
        else if (TMDIChild* open = CharacterWindowFor(name))
            BringForward(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        else
            CharacterWindowOpen(name, false);
}

void TMainForm::OpenCommandLineFiles(const std::vector<std::string>& fileNames) {
    // Files the program was started with (a double click in a file manager)
    // join the recent files as File > Open's do.
    for (const std::string& name : fileNames) {
        if (IsItemFile(name)) continue;
        recentFiles_.Opened(name);
        RecentFilesRebuild();
    }
    OpenFiles(fileNames);
}

std::vector<std::string> TMainForm::LocalFiles(const QMimeData& data) {
    std::vector<std::string> names;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) names.push_back(LocalFileOfUrl(url));
    return names;
}

}  // namespace tallowby
