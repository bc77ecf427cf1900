// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "savefile/documentsnapshot.h"

namespace tallowby {

class CharacterDocument;
class TItemEditForm;

// The undo history of one open character, shared by its character window and
// its item editor: one QUndoStack whose steps hold whole-document snapshots
// (the state before and after each committed change). The windows it
// watches commit a change as they always do (an edit box when the focus
// leaves it, a list, check box or button at once); the history then compares
// the document with the state after the last step and records the
// difference as one step, named after the control ("Strength", "Max Skills").
// Undo and redo restore a snapshot and refresh every watched window. The
// document's Modified flag follows the stack's clean state: the save marks it
// clean, and undoing back to it leaves the character unmodified.
//
// Memory: at most kUndoLimit steps; consecutive steps share their snapshots,
// so the history holds at most kUndoLimit + 1 snapshots, each the size of the
// saved file plus about a hundred bytes.
class CharacterHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kUndoLimit = 500;

    explicit CharacterHistory(CharacterDocument& document, QObject* parent = nullptr);
    ~CharacterHistory() override;

    QUndoStack& Stack() { return stack_; }
    const QUndoStack& Stack() const { return stack_; }

    // Forgets every step; the document as it is now is the start of the
    // history (after a load: undo never reaches past it) and, unless
    // `modified`, its clean state.
    void Reset(bool modified = false);

    // Watches the controls of `window` for committed changes; `refresh` shows
    // the document again after an undo or redo.
    void Watch(QWidget* window, std::function<void()> refresh);
    // Watches an item editor; its refresh selects its place again, since the
    // items it pointed at are replaced.
    void WatchItemEditor(TItemEditForm* editor);

    // Records the change since the last step, if any, as a step named `text`.
    // Returns whether a step was recorded.
    bool Commit(const QString& text);

    // Runs `replace`, which puts other contents in the document and shows
    // them (a backup put back), as one step named `text` that undo takes
    // back; a Reset it makes on the way keeps the history. A change not yet
    // recorded becomes a step of its own first. Returns whether the contents
    // changed.
    bool Replace(const QString& text, const std::function<void()>& replace);

    // Undo and redo; a change not yet recorded is recorded first.
    void Undo();
    void Redo();

    // The document was saved: the present state is the clean one.
    void MarkSaved();

    // The step name of a control.
    static QString StepText(const QObject* control);

    // The keys of Redo: the platform's, and both Ctrl+Shift+Z and Ctrl+Y.
    static QList<QKeySequence> RedoKeys();

signals:
    // A step was recorded, undone or redone, or the clean state moved.
    void changed();

protected:
    // An edit box keeps Undo and Redo for its own typing; when it has none,
    // the keys go to the character's history.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Step;
    using SnapshotPtr = std::shared_ptr<const DocumentSnapshot>;

    void apply(const SnapshotPtr& snapshot);
    QString pendingText() const;

    CharacterDocument& document_;
    QUndoStack stack_;
    SnapshotPtr current_;  // the document after the last recorded or restored step
    struct View {
        QPointer<QWidget> window;
        std::function<void()> refresh;
    };
    std::vector<View> views_;
    bool restoring_ = false;
    bool replacing_ = false;
};

}  // namespace tallowby
