// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "character/characterhistory.h"
#include "character/itemeditorowner.h"
#include "character/skilltreedialog.h"
#include "platform/boxtexts.h"
#include "platform/statusnote.h"
#include "savefile/characterdocument.h"
#include "savefile/characteroperations.h"
#include "savefile/charactersheet.h"
#include "savefile/questtables.h"

namespace Ui {
class TMDIChild;
}

namespace tallowby {

class Dialogs;
class FileChangeWatch;

// The character window: one open save file in a child window of the main
// frame. It owns the character's document for its whole life, shows its
// values in the character sheet, the acts group and the skill row (the form
// tmdichild.ui), commits each edit box when the focus leaves it, saves the
// document and asks to save unsaved changes when it closes. Its caption marks
// unsaved changes.
class TMDIChild : public QWidget, public ItemEditorOwner {
    Q_OBJECT
public:
    // Creates the window for `fileName` and loads it; `isNew` marks a character
    // made from the template. Check Loaded() afterwards: a file that cannot be
    // opened leaves a window that must be closed at once.
    TMDIChild(const std::string& fileName, bool isNew, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TMDIChild() override;

    bool Loaded() const { return loaded_; }
    CharacterDocument& Document() override { return document_; }
    const CharacterDocument& Document() const { return document_; }
    // The undo history this window shares with its item editor.
    CharacterHistory& History() override { return history_; }
    QWidget* OwnerWindow() override { return this; }

    // Saves under `name`, or under the document's own name when it is empty.
    bool SaveCharacterData(const std::string& name);
    // The close query; whether the window may close. The value typed into
    // the item editor and not yet stored is stored first, so the query knows
    // of it.
    bool FormCloseQuery();
    // Stores the values typed into this window and into its item editor and
    // not yet committed (each window's own last focus widget), each a step of
    // the undo history. False when a typed text could not be stored.
    bool CommitTyping() { return history_.CommitTyping(); }

    // The window's caption for a file name, with the mark of unsaved changes
    // ("[*]", shown while the window is modified).
    static QString CaptionFor(const std::string& fileName);
    // The name of a character made by File > New until its first save gives
    // it a file: "New character".
    static QString NewCharacterName();
    // The window's caption without the modified mark's place: its file, or
    // "New character" while it has no file of its own.
    QString ShownName() const;
    // Made by File > New and not saved to a file yet.
    bool IsUnsavedNew() const;

    // Sets the window's Designer form up on `form`: the fonts, the boxes and
    // buttons fitted to the widest texts they show, the lists' entries, as a
    // character without items shows them; all that decides the window's
    // size, and nothing that needs a character. Every character window starts
    // so, and the main window measures its first size on a form set up alone.
    static void SetUpForm(Ui::TMDIChild& ui, QWidget& form);

    // --- Backups and outside changes ---
    // Gives each save its backup hook (asked for at the time of the save).
    void SetBackupPolicy(std::function<KeepReplacedBytes()> policy) { backupPolicy_ = std::move(policy); }
    // Shows the document again after its contents were replaced (a reload, a
    // restored backup), marked modified or not; an open item editor closes first.
    void ContentsReplaced(bool modified);
    // Reads the window's file again.
    bool Reload();
    FileChangeWatch* FileWatch() const { return fileWatch_; }

    // The item editor of this character, if one is open; it is a further
    // child window of the main frame, opened by "Edit Items".
    QWidget* ItemEditorWindow() const { return itemEditor_; }
    void SetItemEditorWindow(QWidget* editor) { itemEditor_ = editor; }
    void ItemEditorClosed(const QWidget* editor) override {
        if (itemEditor_ == editor || (itemEditor_ && itemEditor_ == editor->parentWidget())) itemEditor_ = nullptr;
    }

    // --- Character commands ---
    // Character > Skill Tree: opens the character's skill tree view, or
    // brings it forward. It closes with this window.
    SkillTreeDialog* ShowSkillTree();
    SkillTreeDialog* SkillTree() const { return skillTree_; }
    // Character > Level Up To, Reset Attributes, Reset Skills, Max
    // Character, Recompute Life, Mana and Stamina: says why the game's rules
    // do not allow it, or asks what it will change (for a level up, the
    // level to reach) and makes it one step named after it. Returns whether
    // it was made.
    bool RunOperation(CharacterOperation operation);

    // --- The character sheet ---
    QLineEdit* CharNameEdit = nullptr;
    QComboBox* DifficultyComboBox = nullptr;
    QComboBox* ClassComboBox = nullptr;
    QComboBox* HardcoreComboBox = nullptr;
    QLineEdit* CharSelectLevelEdit = nullptr;
    QLineEdit* LevelEdit = nullptr;
    QLineEdit* ExperienceEdit = nullptr;
    QLineEdit* StatPointsEdit = nullptr;
    QFrame* StatsPanel = nullptr;
    QLineEdit* StrengthEdit = nullptr;
    QLineEdit* EnergyEdit = nullptr;
    QLineEdit* DexterityEdit = nullptr;
    QLineEdit* VitalityEdit = nullptr;
    QLineEdit* LifeEdit = nullptr;
    QLineEdit* MaxLifeEdit = nullptr;
    QLineEdit* ManaEdit = nullptr;
    QLineEdit* MaxManaEdit = nullptr;
    QLineEdit* StaminaEdit = nullptr;
    QLineEdit* MaxStaminaEdit = nullptr;
    QLineEdit* GoldPersonEdit = nullptr;
    QLineEdit* GoldStashEdit = nullptr;
    QLineEdit* SkillPointsEdit = nullptr;
    QLabel* ItemCountCaption = nullptr;
    QPushButton* ItemEditButton = nullptr;

    // --- The skill row ---
    QComboBox* SkillComboBox = nullptr;
    QLineEdit* SkillEdit = nullptr;
    QPushButton* MaxSkillsButton = nullptr;

    // --- Acts and waypoints ---
    QGroupBox* ActsGroupBox = nullptr;
    QComboBox* ActComboBox = nullptr;
    QComboBox* ActDifficultyComboBox = nullptr;
    QCheckBox* ActEnabledCheckBox = nullptr;
    std::array<QCheckBox*, QuestTables::kMaxWaypoints> WayPointCheckBoxes{};  // WayPoint1CheckBox ...
    QPushButton* SetWaypointsButton = nullptr;
    QGroupBox* QuestStatusGroupBox = nullptr;
    QComboBox* QuestSelectionComboBox = nullptr;
    std::array<QCheckBox*, QuestTables::kQuestFlagCount> QuestCheckBoxes{};  // in flag order
    QPushButton* CowButton = nullptr;
    QPushButton* CompleteQuestsButton = nullptr;

signals:
    // The caption or its modified mark changed (a save under another name,
    // a change, an undo back to the saved state).
    void captionChanged(const QString& caption);
    // "Edit Items" was clicked: the item editor is to open, or come forward.
    void itemEditorRequested(TMDIChild* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using ExitHandler = void (TMDIChild::*)();
    // An edit box that commits when the focus leaves it, and the undo step
    // its commit makes.
    struct CommittingBox {
        QLineEdit* edit;
        ExitHandler exit;
        const char* step;
    };
    // Says in the status bar when a box's value was stored as another number
    // than the one typed (a number beyond its field, a level past the last).
    void NoteStoredOtherwise(const CommittingBox& box, const QString& typed);

    void TakeFormControls();
    void ConnectControls();
    void WatchEdit(QLineEdit* edit, int maxLength, ExitHandler exit, const char* step);
    static void FitControlsToTexts(Ui::TMDIChild& ui, QWidget& form);
    static QString ItemCountText(int count);
    static QString SetWaypointsText(const QString& difficulty);
    static QString CompleteQuestsText(const QString& difficulty);

    void LoadCharacterData();
    // Every control shows the document; a box with typing not yet stored
    // keeps it when `keepTyping`.
    void ShowLoadedValues(bool keepTyping = false);
    void ShowSkillNames();
    void EndEditing();
    bool CommitEdit(QLineEdit* edit);
    bool CommitPendingEdits();
    void FormClose();
    void CloseItemEditor();
    void ShowText(QLineEdit* edit, const QString& text);
    // The box's text was stored: the next showing of the document replaces it.
    void Stored(QLineEdit* edit);
    void ShowCharName();
    // Stores what the box being committed holds as one step named after it.
    void StoreTyped(const std::function<void()>& store);

    // Handlers of the sheet.
    void CharNameEditChange(const QString& text);
    void DifficultyComboBoxChange(int index);
    void HardcoreComboBoxChange(int index);
    void CharSelectLevelEditChange();
    void statsUpdated();
    void StatPointsEditExit();
    void SkillPointsEditExit();
    void ExperienceEditExit();
    void LevelEditExit();
    void GoldPersonEditExit();
    void GoldStashEditExit();
    void editChanged();
    void ItemEditButtonClick();
    // Handlers of the skill row.
    void UpdateSkillComboBox(int index);
    void UpdateSkillEdit();
    void SkillEditExit();
    void MaxSkillsButtonClick();
    // Handlers of the acts group.
    void UpdateActCheckBoxes();
    void ActEnabledCheckBoxClick();
    void WayPoint5CheckBoxClick();
    void QuestSelectionComboBoxChange();
    void QuestStatusCheckBoxClicked();
    void SetWaypointsButtonClick();
    void CompleteQuestsButtonClick();
    void CowButtonClick();
    void ShowQuestFlags();
    void setCaption();
    void ShowDocument(bool restored);
    void EndNameTyping();

    std::unique_ptr<Ui::TMDIChild> ui_;
    Dialogs& dialogs_;
    CharacterDocument document_;
    CharacterSheet sheet_;
    std::string templateFile_;  // the template a new character was made from, else empty
    StatusNote statusNote_;     // "Saved NAME", or a value stored otherwise than typed, until the next change
    CharacterHistory history_{document_};
    Connection modifiedHeard_;  // the document's Modified, shown as the caption's mark
    bool loaded_ = false;
    bool actPageGuard_ = false;
    bool questBoxGuard_ = false;
    bool exiting_ = false;                    // an exit handler is running (its message box takes the focus)
    bool keepTyping_ = false;                 // ShowText leaves typed boxes as they are
    const char* committingStep_ = nullptr;    // the step of the box whose exit handler runs
    QLineEdit* refusedBox_ = nullptr;         // the box whose text the running exit handler could not store
    int nameSession_ = 1;                     // the name box's typing since it last lost the focus is one step
    std::optional<std::int32_t> skillShown_;  // the skill level as typed, shown until a skill is chosen
    BoxTexts boxTexts_;
    QPointer<QWidget> itemEditor_;  // gone with the editor
    QPointer<SkillTreeDialog> skillTree_;
    std::vector<CommittingBox> exitHandlers_;
    std::function<KeepReplacedBytes()> backupPolicy_;
    FileChangeWatch* fileWatch_ = nullptr;
};

}  // namespace tallowby
