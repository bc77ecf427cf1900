// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "character/characterhistory.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoCommand>
#include <optional>
#include <string>

#include "platform/filenames.h"

namespace tallowby {

namespace {

// Whether two states differ in what the save file holds. The counts as read
// and the item descriptions change without a step (a save sets the counts;
// only item files keep descriptions).
bool SameCharacter(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    return a.bytes == b.bytes && a.gemCounts == b.gemCounts && a.topLevelItems == b.topLevelItems &&
           a.trailerLength == b.trailerLength && a.corpseForm == b.corpseForm;
}

// An item description and where its item lies: the list, the item's place
// and, for a gem, its host's place and its number among the gems. An undo
// puts back other item objects; the description goes to the item that lies
// where the described one lay.
struct Description {
    bool corpse = false;
    ItemLocation place;
    int gem = -1;
    std::string text;

    bool SamePlace(bool onCorpse, const ItemLocation& at, int gemNumber) const {
        return corpse == onCorpse && gem == gemNumber && place.kind == at.kind && place.row == at.row &&
               place.column == at.column;
    }
};

template <typename Visit>
void EachRecord(const ItemList& list, bool corpse, const Visit& visit) {
    for (const ItemPtr& item : list) {
        if (!item) continue;
        const ItemLocation at = item->GetLocation();
        visit(*item, corpse, at, -1);
        int number = 0;
        for (const ItemPtr& gem : item->GetGems())
            if (gem) visit(*gem, corpse, at, number++);
    }
}

std::vector<Description> Descriptions(CharacterDocument& document) {
    std::vector<Description> out;
    auto keep = [&out](DiabloItem& record, bool corpse, const ItemLocation& at, int gem) {
        if (!record.GetDescription().empty()) out.push_back({corpse, at, gem, record.GetDescription()});
    };
    EachRecord(document.Items(), false, keep);
    EachRecord(document.CorpseItems(), true, keep);
    return out;
}

// Gives each item the description kept for its place, each kept one once.
// Returns whether any record's description changed.
bool PutDescriptionsBack(CharacterDocument& document, std::vector<Description> kept) {
    bool changed = false;
    auto give = [&](DiabloItem& record, bool corpse, const ItemLocation& at, int gem) {
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (!it->SamePlace(corpse, at, gem)) continue;
            if (record.GetDescription() != it->text) {
                record.SetDescription(std::move(it->text));
                changed = true;
            }
            kept.erase(it);
            return;
        }
    };
    EachRecord(document.Items(), false, give);
    EachRecord(document.CorpseItems(), true, give);
    return changed;
}

}  // namespace

// Two steps of two characters that one move of items made: each history's
// step, while it holds it, and for a character closed (or reloaded) since,
// whether its file holds its half of the move.
struct CharacterHistory::StepLink {
    QPointer<CharacterHistory> histories[2];
    const QUndoCommand* steps[2] = {nullptr, nullptr};
    std::optional<bool> fileHasMove[2];
    QString names[2];
};

// One committed change: the states before and after it. It is pushed after
// the change was made, so its first redo does nothing. Steps of one merge id
// in a row are one step from the first one's state before to the last one's
// after.
class CharacterHistory::Step : public QUndoCommand {
public:
    Step(CharacterHistory& history, const QString& text, SnapshotPtr before, SnapshotPtr after, int mergeId)
        : QUndoCommand(text),
          history_(history),
          before_(std::move(before)),
          after_(std::move(after)),
          mergeId_(mergeId) {}
    void undo() override { history_.apply(before_); }
    void redo() override {
        if (pushed_) history_.apply(after_);
        pushed_ = true;
    }
    ~Step() override {
        if (link_) link_->steps[side_] = nullptr;
    }
    int id() const override { return mergeId_; }
    // The link is bookkeeping beside the step's states, set once the step
    // is on the stack, which hands out its steps as const.
    void SetLink(std::shared_ptr<StepLink> link, int side) const {
        link_ = std::move(link);
        side_ = side;
    }
    const std::shared_ptr<StepLink>& Link() const { return link_; }
    int Side() const { return side_; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const Step*>(other);
        if (!next || next->mergeId_ != mergeId_) return false;
        after_ = next->after_;
        setObsolete(SameCharacter(*before_, *after_));
        return true;
    }

private:
    CharacterHistory& history_;
    SnapshotPtr before_;
    SnapshotPtr after_;
    int mergeId_;
    bool pushed_ = false;
    mutable std::shared_ptr<StepLink> link_;
    mutable int side_ = 0;
};

CharacterHistory::CharacterHistory(CharacterDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    stack_.setUndoLimit(kUndoLimit);
    document_.KeepModified(true);
    heard_ = document_.OnChanged([this](const DocumentChange& change) { documentChangedItself(change); });
    connect(&stack_, &QUndoStack::indexChanged, this, &CharacterHistory::updateModified);
    connect(&stack_, &QUndoStack::cleanChanged, this, &CharacterHistory::updateModified);
    Reset();
}

CharacterHistory::~CharacterHistory() {
    releaseLinks(true);
    heard_.Drop();
    document_.KeepModified(false);
    // The stack empties itself as it goes; nobody is to hear of that, least
    // of all a main window that is being destroyed.
    stack_.blockSignals(true);
}

bool CharacterHistory::Unsaved() const { return !stack_.isClean() || !typingStep_.isEmpty() || fileGone_; }

void CharacterHistory::updateModified() {
    document_.SetModified(Unsaved());
    emit changed();
}

void CharacterHistory::Reset(bool modified) {
    if (replacing_) return;  // the replacement becomes a step instead
    typingStep_.clear();
    // A reload puts the file's contents in; other contents (a backup) agree
    // with no file.
    releaseLinks(!modified);
    stack_.clear();
    current_ = std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot());
    stack_.setClean();
    // Contents that are not on disk (a backup put back) stay unsaved through every undo.
    if (modified) stack_.resetClean();
    updateModified();
}

bool CharacterHistory::Change(const QString& text, const std::function<void()>& edit, int mergeId) {
    return Change(
        text, [&edit](CharacterEdit&) { edit(); }, mergeId);
}

bool CharacterHistory::Change(const QString& text, const std::function<void(CharacterEdit&)>& edit, int mergeId) {
    // A change made inside another is part of it.
    if (changeDepth_ > 0) {
        document_.Change(edit);
        return false;
    }
    ++changeDepth_;
    stepText_ = text;
    mergeId_ = mergeId;
    const int before = recorded_;
    document_.Change(edit);
    stepText_.clear();
    mergeId_ = -1;
    --changeDepth_;
    emit documentChanged(false);
    return recorded_ != before;
}

void CharacterHistory::documentChangedItself(const DocumentChange& change) {
    // Contents put in anew (a load, a step restored, a backup put back) are
    // no step: whoever put them in resets the history, applies the step or
    // records the replacement.
    if (change.restored || restoring_ || replacing_) return;
    record(stepText_.isEmpty() ? tr("Edit") : stepText_, mergeId_);
    // A change not made through Change (an operation of the item editor's
    // model called by itself) is announced here.
    if (changeDepth_ == 0) emit documentChanged(false);
}

bool CharacterHistory::record(const QString& text, int mergeId) {
    auto now = std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot());
    if (SameCharacter(*now, *current_)) {
        current_ = std::move(now);
        return false;
    }
    SnapshotPtr before = std::move(current_);
    current_ = now;
    ++recorded_;
    stack_.push(new Step(*this, text, std::move(before), std::move(now), mergeId));
    return true;
}

bool CharacterHistory::Replace(const QString& text, const std::function<void()>& replace) {
    replacing_ = true;
    replace();
    replacing_ = false;
    // Contents equal to the last step's are no step and leave the saved state where it was.
    const bool changed = record(text, -1);
    emit documentChanged(true);
    return changed;
}

QString CharacterHistory::Undo() {
    if (!CommitTyping()) return {};
    const Step* step = nextStep(true);
    if (!step) return {};
    if (step->Link()) {
        StepLink& link = *step->Link();
        CharacterHistory* other = link.histories[1 - step->Side()];
        // The other character's typing is stored first: it may be a later
        // change there, which then keeps the move.
        if (other && !other->CommitTyping()) return {};
        if (QString why = linkRefusal(*step, true); !why.isEmpty()) return why;
        if (other) other->stack_.undo();
    }
    stack_.undo();
    return {};
}

QString CharacterHistory::Redo() {
    // Typing stored now would be lost by the redo: it becomes a step, and
    // the redo has nothing left to do.
    const int before = recorded_;
    if (!CommitTyping() || recorded_ != before) return {};
    const Step* step = nextStep(false);
    if (!step) return {};
    if (step->Link()) {
        StepLink& link = *step->Link();
        CharacterHistory* other = link.histories[1 - step->Side()];
        if (other) {
            const int otherBefore = other->recorded_;
            if (!other->CommitTyping()) return {};
            if (other->recorded_ != otherBefore) return linkRefusal(*step, false);
        }
        if (QString why = linkRefusal(*step, false); !why.isEmpty()) return why;
        if (other) other->stack_.redo();
    }
    stack_.redo();
    return {};
}

const CharacterHistory::Step* CharacterHistory::nextStep(bool undo) const {
    const int index = undo ? stack_.index() - 1 : stack_.index();
    if (index < 0 || index >= stack_.count()) return nullptr;
    return dynamic_cast<const Step*>(stack_.command(index));
}

QString CharacterHistory::linkRefusal(const Step& step, bool undo) const {
    if (!step.Link()) return {};
    const StepLink& link = *step.Link();
    const int other = 1 - step.Side();
    const QString& name = link.names[other];
    if (const CharacterHistory* history = link.histories[other]) {
        const Step* partner = history->nextStep(undo);
        if (partner && partner == link.steps[other]) return {};
        return undo ? tr("This step moved items to or from %1, which has changed since: undo its later changes "
                         "there first, and this step then undoes the move in both characters.")
                          .arg(name)
                    : tr("This step moved items to or from %1, which has changed since: its other half can no "
                         "longer be redone there, so it is not redone here either.")
                          .arg(name);
    }
    // The other character is closed: its file decides whether this half may
    // go alone (an undo while its file does not hold the move, a redo while
    // it does).
    const std::optional<bool> has = link.fileHasMove[other];
    if (has && *has == !undo) return {};
    return undo ? tr("This step moved items to or from %1, which is closed and whose file holds the move: undoing "
                     "it here alone would leave the items in neither character or in both.")
                      .arg(name)
                : tr("This step moved items to or from %1, which is closed and whose file does not hold the move: "
                     "redoing it here alone would leave the items in neither character or in both.")
                      .arg(name);
}

void CharacterHistory::releaseLinks(bool fileKnown) {
    const int clean = stack_.cleanIndex();
    for (int i = 0; i < stack_.count(); ++i) {
        const auto* step = dynamic_cast<const Step*>(stack_.command(i));
        if (!step || !step->Link()) continue;
        StepLink& link = *step->Link();
        // The file holds the move when it was saved after the step.
        if (fileKnown && clean >= 0) link.fileHasMove[step->Side()] = clean > i;
        link.histories[step->Side()] = nullptr;
        link.steps[step->Side()] = nullptr;
    }
}

void CharacterHistory::LinkLastSteps(CharacterHistory& a, CharacterHistory& b) {
    const Step* first = a.nextStep(true);
    const Step* second = b.nextStep(true);
    if (!first || !second || &a == &b) return;
    auto link = std::make_shared<StepLink>();
    CharacterHistory* histories[] = {&a, &b};
    const Step* steps[] = {first, second};
    for (int side = 0; side < 2; ++side) {
        link->histories[side] = histories[side];
        link->steps[side] = steps[side];
        link->names[side] = QFileInfo(FileNameToDisplay(histories[side]->document_.FileName())).fileName();
        steps[side]->SetLink(link, side);
    }
}

void CharacterHistory::MarkSaved() {
    // The counts as read now equal the lists; the next step starts from here.
    current_ = std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot());
    typingStep_.clear();
    fileGone_ = false;  // written again
    stack_.setClean();
    updateModified();
}

void CharacterHistory::SetFileGone(bool gone) {
    if (fileGone_ == gone) return;
    fileGone_ = gone;
    updateModified();
}

void CharacterHistory::SetTyping(const QString& step) {
    if (typingStep_ == step) return;
    typingStep_ = step;
    updateModified();
}

void CharacterHistory::AddTypingCommit(QObject* window, std::function<bool()> commit) {
    std::erase_if(typingCommits_, [](const TypingCommit& c) { return c.window.isNull(); });
    typingCommits_.push_back({window, std::move(commit)});
}

bool CharacterHistory::CommitTyping(const QObject* except) {
    // A commit may close a window (its message box), so the list is copied.
    const std::vector<TypingCommit> commits = typingCommits_;
    for (const TypingCommit& c : commits)
        if (c.window && c.window != except && !c.commit()) return false;
    return true;
}

void CharacterHistory::apply(const SnapshotPtr& snapshot) {
    restoring_ = true;
    std::vector<Description> descriptions = Descriptions(document_);
    document_.RestoreSnapshot(*snapshot);
    // The descriptions typed since the step stay with their items.
    const bool kept = PutDescriptionsBack(document_, std::move(descriptions));
    current_ = kept ? std::make_shared<const DocumentSnapshot>(document_.TakeSnapshot()) : snapshot;
    restoring_ = false;
    emit documentChanged(true);
}

void CharacterHistory::LetBoxKeepItsUndo(QLineEdit* edit) { edit->installEventFilter(this); }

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
        // Not passed to the box: the shortcut of the menu item then runs. The
        // box undoes only typing not yet stored: typing stored is a step
        // (its box left, or the name box's every key), which the history
        // undoes once and as a whole, rather than the box's own record of
        // the keys going back over it and storing each state as a new step.
        const bool boxUndoes = edit && edit->isModified() && edit->isUndoAvailable();
        if (edit && ((undo && !boxUndoes) || (redo && !undo && !edit->isRedoAvailable()))) return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tallowby
