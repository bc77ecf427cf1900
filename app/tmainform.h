// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/backupsettings.h"
#include "app/finditemsdialog.h"
#include "app/recentfiles.h"
#include "app/settingsdialog.h"
#include "itemeditor/itemeditorhost.h"
#include "items/diabloitem.h"

namespace Ui {
class TMainForm;
}

namespace tallowby {

class CharactersPanel;
class ClipboardTransport;
class Dialogs;
class Settings;
class TItemEditForm;
class TMDIChild;

// What the main window works with: the settings store, the dialogs, the
// clipboard and the folder of the template character. The program passes the
// real ones; tests pass doubles.
struct MainFormServices {
    Settings& settings;
    Dialogs& dialogs;
    ClipboardTransport& clipboard;
    std::string templatePath;  // the template character "newbie.d2s"
};

// The main window: a multiple-document frame holding the character windows
// and item editors, with the menus, the tool bar, the status bar, the settings
// and the recent-file list. The frame is the Designer form tmainform.ui; this
// class wires its commands, places the child windows and keeps the settings.
class ItemFileView;

class TMainForm : public QMainWindow, public ItemEditorHost, public FindItemsHost {
    Q_OBJECT
public:
    explicit TMainForm(MainFormServices services, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Opens a character window for `fileName`; `isNew` for the template. Returns
    // the window, or null when the file could not be loaded.
    TMDIChild* CharacterWindowOpen(const std::string& fileName, bool isNew);

    // Opens a character as File > Open does (the recent-file list included),
    // or brings its window forward when the file is open already.
    TMDIChild* OpenCharacter(const std::string& fileName);
    // The character window of a file, or null.
    TMDIChild* CharacterWindowFor(const std::string& fileName) const;

    // The Characters panel and Find Items.
    std::string CharactersFolder() const override;
    std::vector<TMDIChild*> CharacterWindows() const override;
    void ShowFoundItem(const FoundItem& found, TMDIChild* window) override;
    void FindItemsItemClick();
    FindItemsDialog* FindItems() const { return findItems_; }

    // Opens each file in a character window of its own, as a recent-file
    // entry does (files named on the command line or dropped on the window).
    void OpenFiles(const std::vector<std::string>& fileNames);
    // The local files of dropped data.
    static std::vector<std::string> LocalFiles(const QMimeData& data);
    // Opens the files named on the command line, which join the recent files.
    void OpenCommandLineFiles(const std::vector<std::string>& fileNames);

    // Opens an item file (IsItemFile) in a read-only view of its own, with
    // Copy and Load into...; a file that cannot be read as one gets a
    // message, and nothing opens. Returns the view, or null.
    ItemFileView* OpenItemFile(const std::string& fileName);
    // The item file view's commands: the item onto the item clipboard as the
    // item editor's Copy puts one, and into a character through its item
    // editor as one step.
    void CopyItemOfFile(const DiabloItem& item);
    bool LoadItemOfFileInto(TMDIChild* window, const DiabloItem& item);

    // The character window that Save and Save As work on, or null.
    TMDIChild* SaveTarget() const;

    const std::string& D2sDirectory() const { return d2sDirectory_; }
    const std::string& IteDirectory() const override { return iteDirectory_; }
    bool OneSquareItems() const override { return oneSquareItems_; }
    const RecentFiles& Recent() const { return recentFiles_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    Dialogs& DialogsService() const override { return services_.dialogs; }

    // Sets the item-file folder and writes "ite Directory".
    void SetIteDirectory(const std::string& folder) override;

    // The item held for cut, copy and paste, or null.
    const DiabloItem* HeldItem() const { return heldItem_.get(); }
    // The item editor of the active child window, or null.
    TItemEditForm* ActiveItemEditor() const;
    // Opens the item editor of a character window, or brings it forward.
    TItemEditForm* OpenItemEditor(TMDIChild* window);

    // The text of recent-file entry `index` (from 0): its number, whose
    // digit is the entry's key, and the file.
    static QString RecentMenuText(int index, const std::string& fileName);
    // An item editor's caption: its own warning first, then the file of its
    // character (without its folder), so the Window list tells the editors apart.
    static QString ItemEditorCaption(const QString& editorCaption, const std::string& characterFile);
    // The size a child window needs to show its whole form and its title.
    QSize FormSize(const QMdiSubWindow& sub) const;
    // The same for `form` in a frame like `sub`, whether it holds it or not.
    QSize FrameSize(const QMdiSubWindow& sub, const QWidget& form) const;
    // Brings a child window forward, restoring it when it is minimised (the
    // Window list and the close query do this).
    void BringForward(QMdiSubWindow* sub);

    // Handlers (public so that the keys and tests reach them the same way).
    void New1Click();
    void FileOpenItemClick();
    void FileCloseItemClick();
    void FileSaveItemClick();
    void FileSaveAsItemClick();
    void FileExitItemClick();
    void recentFileClicked(int index);
    void RecentFilesRebuild();
    void UpdateMenuItems();
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    void OneSquareMenuItemClick();
    void HelpAboutItemClick();
    void RestoreBackupItemClick();
    void KeepBackupsItemClick();
    // Options > Settings: the dialog of every setting the program keeps.
    void SettingsItemClick();
    ProgramSettings CurrentSettings() const;
    // Stores the settings and applies them at once (the item editors'
    // squares, the Characters panel's default folder).
    void ApplySettings(const ProgramSettings& values);
    void CutClick() override;
    void CopyClick() override;
    void PasteClick() override;
    void PutHeldItemOnClipboard();
    // Reads the clipboard into the held item or the held items; false, with
    // a message and what is held unchanged, when it holds a damaged list.
    bool GetHeldItemFromClipboard();
    // Edit > Move to Stash, Move to Inventory, Move to Cube: the active item
    // editor's selected items to the first free places of that grid.
    void MoveToStashItemClick();
    void MoveToInventoryItemClick();
    void MoveToCubeItemClick();
    // Undo, redo and the game check of the active character.
    void EditUndoItemClick();
    void EditRedoItemClick();
    void CheckCharacterItemClick();
    // Character > Skill Tree: the skill trees of the active character.
    void SkillTreeItemClick();
    // The other commands of the Character menu, on the active character.
    void LevelUpItemClick();
    void ResetAttributesItemClick();
    void ResetSkillsItemClick();
    void MaxCharacterItemClick();
    void RecomputeVitalsItemClick();
    // F6, Shift+F6: the focus goes from the active child window to the
    // Characters panel and back.
    void NextPane();

    // Menus, actions and buttons, named as the window names them.
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* Character1 = nullptr;
    QMenu* Options1 = nullptr;
    QMenu* Window1 = nullptr;
    QMenu* Help1 = nullptr;
    QMenu* RecentFiles1 = nullptr;
    QAction* New1 = nullptr;
    QAction* FileOpenItem = nullptr;
    QAction* FileCloseItem = nullptr;
    QAction* FileSaveItem = nullptr;
    QAction* FileSaveAsItem = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* CutItem = nullptr;
    QAction* CopyItem = nullptr;
    QAction* PasteItem = nullptr;
    QAction* MoveToStashItem = nullptr;
    QAction* MoveToInventoryItem = nullptr;
    QAction* MoveToCubeItem = nullptr;
    QAction* UndoItem = nullptr;
    QAction* RedoItem = nullptr;
    QAction* CheckCharacterItem = nullptr;
    QAction* FindItemsItem = nullptr;
    QAction* SkillTreeItem = nullptr;
    QAction* LevelUpItem = nullptr;
    QAction* ResetAttributesItem = nullptr;
    QAction* ResetSkillsItem = nullptr;
    QAction* MaxCharacterItem = nullptr;
    QAction* RecomputeVitalsItem = nullptr;
    QMenu* View1 = nullptr;
    CharactersPanel* CharactersDock = nullptr;
    QAction* OneSquareMenuItem = nullptr;
    QAction* WindowCascadeItem = nullptr;
    QAction* WindowTileItem = nullptr;
    QAction* WindowArrangeItem = nullptr;
    QAction* WindowMinimizeItem = nullptr;
    QAction* HelpAboutItem = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* RestoreBackupItem = nullptr;
    QAction* KeepBackupsItem = nullptr;
    QAction* SettingsItem = nullptr;
    QWidget* SpeedPanel = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* CutBtn = nullptr;
    QToolButton* CopyBtn = nullptr;
    QToolButton* PasteBtn = nullptr;
    QToolButton* ExitBtn = nullptr;
    QStatusBar* StatusBar = nullptr;

signals:
    // The one-square option changed; item editors rebuild their grids.
    void oneSquareItemsChanged(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void CreateMenus();
    void CreateSpeedPanel();
    void RebuildWindowMenu();
    // Enables the Move commands for the active item editor's selection.
    void UpdateMoveItems();
    // Holds what Copy or Cut took: one item as the held item, several as the held items.
    void HoldItems(std::vector<ItemPtr> items);
    // The box of the active character window that has the focus, or null.
    QLineEdit* CharacterBoxInUse() const;
    QMdiSubWindow* AddChildWindow(QWidget* form);
    // Sees the drops on `widget` and every widget inside it, also those made
    // later (see eventFilter).
    void WatchDrops(QWidget* widget);
    void PlaceNewWindow(QMdiSubWindow* sub, const QMdiSubWindow* beside);
    QSize MinimumFormSize(const QMdiSubWindow& sub) const;
    int CascadeStep() const;
    void GrowToHold(QSize needed);
    QSize DefaultSize();
    QMargins Decoration() const;
    bool AskEveryCharacterToClose();
    void ReadWindowSettings(Settings& s);
    void WriteWindowSettings();
    void UpdateItemEditorCaption(TMDIChild* owner);
    void SetD2sDirectory(const std::string& folder);
    void OpenChosenFile(const std::string& fileName);
    // Whether a file that is no character save (empty, text) is opened as one:
    // asked, No by default; true for every file that looks like a save.
    bool ConfirmOpenAsCharacter(const std::string& fileName);
    void CreateCharactersPanel();
    bool WriteOwnSetting(const std::function<void(Settings&)>& write);
    std::vector<QMdiSubWindow*> ChildWindows() const;

    MainFormServices services_;
    std::unique_ptr<Ui::TMainForm> ui_;
    BackupSettings backupSettings_{services_.settings};
    QMdiArea* mdiArea_ = nullptr;
    QAction* windowListSeparator_ = nullptr;
    std::vector<QAction*> windowListActions_;
    RecentFiles recentFiles_;
    std::string d2sDirectory_;
    std::string iteDirectory_;
    bool oneSquareItems_ = false;
    ItemPtr heldItem_;
    ItemList heldItems_;
    bool destroying_ = false;
    bool geometryRestored_ = false;
    FindItemsDialog* findItems_ = nullptr;  // the settings gave the frame's last geometry
};

// The folder part of a path: up to and including its last separator.
std::string FolderOf(const std::string& path);
// A remembered folder as a dialog's starting folder: without its trailing
// separator, unless that leaves a root folder ("/" or "C:\").
std::string DialogFolder(const std::string& folder);

}  // namespace tallowby
