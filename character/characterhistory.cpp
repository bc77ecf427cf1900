// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/characterhistory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoCommand>
#include <map>

#include "itemeditor/titemeditform.h"
#include "savefile/characterdocument.h"

namespace tallowby {

namespace {

// Whether two states differ in what the save file holds. The counts as read
// and the item descriptions change without a step (a save sets the counts;
// only item files keep descriptions).
bool SameCharacter(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    return a.bytes == b.bytes && a.gemCounts == b.gemCounts && a.topLevelItems == b.topLevelItems &&
           a.trailerLength == b.trailerLength && a.hasStatPoints == b.hasStatPoints &&
           a.hasSkillPoints == b.hasSkillPoints && a.hasExperience == b.hasExperience && a.hasGold == b.hasGold &&
           a.hasStashGold == b.hasStashGold && a.hadCorpseSection == b.hadCorpseSection;
}

// Selects the item editor's place again after its items were replaced: the
// cell, slot or corpse row the user last chose, with whatever item lies there
// now.
void SelectPlaceAgain(TItemEditForm& editor) {
    ItemEditorModel& model = editor.Model();
    // The tables and the selection still point at the replaced items.
    model.ClearSelectedItem();
    editor.RebuildLocationGrids();
    const LocationKind kind = model.SelectedLocation();
    switch (kind) {
    case LocationKind::Stash:
    case LocationKind::Inventory:
    case LocationKind::Cube: {
        const GridCell cell = model.CurrentCell(kind);
        if (model.SelectGridCell(kind, cell.column, cell.row)) return;
        break;
    }
    case LocationKind::Belt: {
        const GridCell cell = model.CurrentCell(kind);
        if (model.SelectBeltCell(cell.column, cell.row)) return;
        break;
    }
    case LocationKind::Equipped:
        if (model.SelectBodySlot(model.SelectedRow())) return;
        break;
    case LocationKind::Corpse:
        if (model.SelectCorpseRow(model.SelectedRow())) return;
        break;
    case LocationKind::Socket: break;
    }
    editor.ShowSelectedItem();
}

}  // namespace

// One committed change: the states before and after it. It is pushed after
// the change was made, so its first redo does nothing.
class CharacterHistory::Step : public QUndoCommand {
public:
    Step(CharacterHistory& history, const QString& text, SnapshotPtr before, SnapshotPtr after)
        : QUndoCommand(text), history_(history), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { history_.apply(before_); }
    void redo() override {
        if (pushed_) history_.apply(after_);
        pushed_ = true;
    }

private:
    CharacterHistory& history_;
    SnapshotPtr before_;
    SnapshotPtr after_;
    bool pushed_ = false;
};

CharacterHistory::CharacterHistory(CharacterDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    stack_.setUndoLimit(kUndoLimit);
    connect(&stack_, &QUndoStack::indexChanged, this, [this] {
        // Modified follows the history: at the saved state there is nothing to save.
        document_.SetModified(!stack_.isClean());
        emit changed();
    });
    connect(&stack_, &QUndoStack::cleanChanged, this, &CharacterHistory::changed);
    Reset();
}

CharacterHistory::~CharacterHistory() {
    // The stack empties itself as it goes; nobody is to hear of that, least
    // of all a main window that is being destroyed.
    stack_.blockSignals(true);
}

void CharacterHistory::Reset(bool modified) {
    if (replacing_) return;  // the replacement becomes a step instead
    stack_.clear();
    current_ = std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot());
    stack_.setClean();
    // Contents that are not on disk (a backup put back) stay unsaved through every undo.
    if (modified) stack_.resetClean();
    document_.SetModified(modified);
    emit changed();
}

void CharacterHistory::Watch(QWidget* window, std::function<void()> refresh) {
    std::erase_if(views_, [](const View& view) { return view.window.isNull(); });
    views_.push_back({window, std::move(refresh)});
    // Connected after the window's own handlers, so each handler has stored
    // its change when the history looks.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { Commit(StepText(edit)); });
        edit->installEventFilter(this);
    }
    for (QComboBox* list : window->findChildren<QComboBox*>())
        connect(list, &QComboBox::activated, this, [this, list] { Commit(StepText(list)); });
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, [this, button] { Commit(StepText(button)); });
}

void CharacterHistory::WatchItemEditor(TItemEditForm* editor) {
    Watch(editor, [editor] { SelectPlaceAgain(*editor); });
}

bool CharacterHistory::Commit(const QString& text) {
    if (restoring_) return false;
    auto now = std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot());
    if (SameCharacter(*now, *current_)) {
        current_ = std::move(now);
        return false;
    }
    SnapshotPtr before = std::move(current_);
    current_ = now;
    stack_.push(new Step(*this, text, std::move(before), std::move(now)));
    return true;
}

bool CharacterHistory::Replace(const QString& text, const std::function<void()>& replace) {
    Commit(pendingText());
    replacing_ = true;
    replace();
    replacing_ = false;
    const bool changed = Commit(text);
    // Contents equal to the last step's leave the saved state where it was.
    document_.SetModified(!stack_.isClean());
    return changed;
}

void CharacterHistory::Undo() {
    Commit(pendingText());
    stack_.undo();
}

void CharacterHistory::Redo() {
    // A change not yet recorded would be lost by the redo: it becomes a step,
    // and the redo has nothing left to do.
    if (Commit(pendingText())) return;
    stack_.redo();
}

void CharacterHistory::MarkSaved() {
    // The counts as read now equal the lists; the next step starts from here.
    current_ = std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot());
    stack_.setClean();
    document_.SetModified(false);
}

void CharacterHistory::apply(const SnapshotPtr& snapshot) {
    restoring_ = true;
    document_.RestoreSnapshot(*snapshot);
    for (const View& view : views_)
        if (view.window) view.refresh();
    // Showing the values runs the controls' change handlers, which store what
    // the controls show: the restored values themselves. The windows now
    // point at the restored items, so the document is not replaced again.
    auto shown = std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot());
    current_ = SameCharacter(*shown, *snapshot) ? snapshot : std::move(shown);
    restoring_ = false;
}

QList<QKeySequence> CharacterHistory::RedoKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!keys.contains(key)) keys.push_back(key);
    return keys;
}

bool CharacterHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) || RedoKeys().contains(pressed);
        // Not passed to the box: the shortcut of the menu item then runs.
        if (edit && ((undo && !edit->isUndoAvailable()) || (redo && !undo && !edit->isRedoAvailable()))) return true;
    }
    return QObject::eventFilter(watched, event);
}

QString CharacterHistory::pendingText() const {
    const QWidget* focused = QApplication::focusWidget();
    for (const View& view : views_)
        if (view.window && focused && view.window->isAncestorOf(focused)) return StepText(focused);
    return tr("Edit");
}

QString CharacterHistory::StepText(const QObject* control) {
    if (!control) return tr("Edit");
    static const std::map<QString, const char*> kSteps = {
        // The character window.
        {"CharNameEdit", QT_TR_NOOP("Character Name")},
        {"DifficultyComboBox", QT_TR_NOOP("Difficulty allowed")},
        {"ClassComboBox", QT_TR_NOOP("Class")},
        {"HardcoreComboBox", QT_TR_NOOP("Hardcore")},
        {"CharSelectLevelEdit", QT_TR_NOOP("Select Screen Level")},
        {"LevelEdit", QT_TR_NOOP("Level")},
        {"ExperienceEdit", QT_TR_NOOP("Experience")},
        {"StatPointsEdit", QT_TR_NOOP("Stat Points")},
        {"StrengthEdit", QT_TR_NOOP("Strength")},
        {"EnergyEdit", QT_TR_NOOP("Energy")},
        {"DexterityEdit", QT_TR_NOOP("Dexterity")},
        {"VitalityEdit", QT_TR_NOOP("Vitality")},
        {"LifeEdit", QT_TR_NOOP("Life")},
        {"MaxLifeEdit", QT_TR_NOOP("Max Life")},
        {"ManaEdit", QT_TR_NOOP("Mana")},
        {"MaxManaEdit", QT_TR_NOOP("Max Mana")},
        {"StaminaEdit", QT_TR_NOOP("Stamina")},
        {"MaxStaminaEdit", QT_TR_NOOP("Max Stamina")},
        {"GoldPersonEdit", QT_TR_NOOP("Gold on person")},
        {"GoldStashEdit", QT_TR_NOOP("Gold in stash")},
        {"SkillPointsEdit", QT_TR_NOOP("Skill Points")},
        {"SkillEdit", QT_TR_NOOP("Skill Level")},
        {"MaxSkillsButton", QT_TR_NOOP("Max Skills")},
        {"ActEnabledCheckBox", QT_TR_NOOP("Act Enabled")},
        {"SetWaypointsButton", QT_TR_NOOP("Set all waypoints")},
        {"CompleteQuestsButton", QT_TR_NOOP("Complete all quests")},
        {"CowButton", QT_TR_NOOP("COW LEVEL")},
        // The item editor.
        {"CurrentDurabilityEdit", QT_TR_NOOP("Durability")},
        {"MaxDurabilityEdit", QT_TR_NOOP("Max Durability")},
        {"QuantityEdit", QT_TR_NOOP("Quantity")},
        {"SocketedCheckBox", QT_TR_NOOP("Socketed")},
        {"IdentifiedCheckBox", QT_TR_NOOP("Identified")},
        {"NewbieCheckBox", QT_TR_NOOP("Newbie")},
        {"ItemTypeComboBox", QT_TR_NOOP("Item Type")},
        {"NameColorComboBox", QT_TR_NOOP("Quality")},
        {"UniqueItemComboBox", QT_TR_NOOP("Unique Item")},
        {"SetSelectComboBox", QT_TR_NOOP("Set Item")},
        {"MagicStrengthEdit", QT_TR_NOOP("Level Restriction")},
        {"MagicDWORD1Edit", QT_TR_NOOP("Magic Value 1")},
        {"MagicDWORD2Box", QT_TR_NOOP("Magic Value 2")},
        {"NewItemButton", QT_TR_NOOP("New Potion")},
        {"RemoveButton", QT_TR_NOOP("Remove Item")},
        {"LoadButton", QT_TR_NOOP("Load Item")},
    };
    const QString name = control->objectName();
    if (const auto found = kSteps.find(name); found != kSteps.end()) return tr(found->second);
    if (name.startsWith("WayPoint")) return tr("Waypoint");
    if (name.startsWith("Gem")) return tr("Gem");
    if (name.startsWith("Stage") || name.startsWith("Quest") || name.startsWith("Reward") ||
        name.startsWith("Completion") || name.startsWith("Multiplayer"))
        return tr("Quest Status");
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        QString text = button->text();
        text.remove('&');
        if (!text.isEmpty()) return text;
    }
    return name.isEmpty() ? tr("Edit") : name;
}

}  // namespace tallowby
