// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <vector>

#include "savefile/characterdocument.h"
#include "savefile/documentsnapshot.h"

class QLineEdit;

namespace tallowby {

// The undo history of one open character, shared by its character window and
// its item editor, and the way their changes reach the document: a window
// makes each change through Change, naming the step ("Strength", "Max
// Skills"); the document stores it, the history records it as one step of a
// QUndoStack holding whole-document snapshots (the state before and after),
// and announces it with documentChanged, from which every window of the
// character shows the document again. Undo and redo restore a snapshot and
// announce it the same way.
//
// Modified is decided here, by one rule (Unsaved), and handed to the
// document whenever one of its inputs moves (updateModified): the character
// differs from its file while the stack is away from its clean state (a save
// marks it clean), while a box of the character window holds typing not yet
// stored, or while its file is gone from the disk (another program removed
// it: only a save puts it back). Undoing back to the saved state leaves the
// character unmodified. The history hears of every change from the document
// itself (CharacterDocument::OnChanged), whoever made it.
//
// Item descriptions are no part of the character (only item files keep
// them): typing one is no step, and undo and redo keep the descriptions the
// items have.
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

    // Makes one change of the character: runs `edit` (operations of the
    // character sheet, of the item editor's model or the document's setters)
    // as one change of the document. When the character is then different it
    // is one step named `text`; consecutive changes with the same `mergeId`
    // (not -1) are one step, as the name box stores every key typed.
    // Announces documentChanged in any case, so the windows show what was
    // stored. Returns whether a step was recorded.
    bool Change(const QString& text, const std::function<void()>& edit, int mergeId = -1);
    // The same, for an edit that sets values through the document's setters.
    bool Change(const QString& text, const std::function<void(CharacterEdit&)>& edit, int mergeId = -1);

    // Runs `replace`, which puts other contents in the document and shows
    // them (a backup put back), as one step named `text` that undo takes
    // back; a Reset it makes on the way keeps the history. Returns whether
    // the contents changed.
    bool Replace(const QString& text, const std::function<void()>& replace);

    // Undo and redo. Typing not yet stored in either window is stored first,
    // as its own step, which Undo then takes back and Redo leaves as the
    // newest step; typing that cannot be stored (its error has been shown)
    // stops them. A step linked to another character's (LinkLastSteps) is
    // undone and redone together with it; where that cannot be (the other
    // character has changed since, or is closed with a file that does not
    // agree), nothing changes and the result says why. Empty otherwise.
    QString Undo();
    QString Redo();

    // Links the newest step of `a` with the newest step of `b`: one move of
    // items between two characters, whose halves are undone and redone
    // together, so that no undo leaves the items in neither character or in
    // both.
    static void LinkLastSteps(CharacterHistory& a, CharacterHistory& b);

    // The document was saved: the present state is the clean one.
    void MarkSaved();
    // Whether the character's file is gone from the disk (another program
    // removed or renamed it): until a save writes it again, the character
    // differs from any file.
    void SetFileGone(bool gone);

    // The step that the typing in a box of the character window would make
    // ("Energy"), or empty when no box holds typing not yet stored.
    void SetTyping(const QString& step);
    // What stores the typing of `window` (its boxes committed as when the
    // focus leaves them); false when a typed text could not be stored.
    void AddTypingCommit(QObject* window, std::function<bool()> commit);
    // What Undo would take back: the typing's step, else the newest step.
    bool CanUndo() const { return !typingStep_.isEmpty() || stack_.canUndo(); }
    QString UndoText() const { return typingStep_.isEmpty() ? stack_.undoText() : typingStep_; }
    // Stores the typing of every window of the character but `except`.
    // False when a typed text could not be stored.
    bool CommitTyping(const QObject* except = nullptr);

    // Undo keys pressed in `edit` go to the box while it holds typing not yet
    // stored that it can take back, redo keys while it can bring typing back;
    // otherwise they go to the history.
    void LetBoxKeepItsUndo(QLineEdit* edit);

    // The keys of Redo: the platform's, and both Ctrl+Shift+Z and Ctrl+Y.
    static QList<QKeySequence> RedoKeys();

    // The one rule of Modified: the stack away from its clean state, typing
    // not yet stored, or the file gone.
    bool Unsaved() const;

signals:
    // A step was recorded, undone or redone, or the clean state moved.
    void changed();
    // The document was changed (`restored`: by an undo or redo, which also
    // replaced its item objects); every window shows it again.
    void documentChanged(bool restored);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Step;
    struct StepLink;
    using SnapshotPtr = std::shared_ptr<const DocumentSnapshot>;

    void documentChangedItself(const DocumentChange& change);
    // Hands the document what Unsaved now says.
    void updateModified();
    // The step Undo (or Redo) would take, or none.
    const Step* nextStep(bool undo) const;
    // Why the linked half of `step` cannot go along with it, or empty when
    // it can (or the step has no link); `undo` tells which way.
    QString linkRefusal(const Step& step, bool undo) const;
    // The steps linked to others are cut loose, each remembering whether
    // the file of this character holds its half: the history forgets them.
    void releaseLinks(bool fileKnown);

    bool record(const QString& text, int mergeId);
    void apply(const SnapshotPtr& snapshot);

    CharacterDocument& document_;
    Connection heard_;  // the document's changes
    QUndoStack stack_;
    SnapshotPtr current_;  // the document after the last recorded or restored step
    struct TypingCommit {
        QPointer<QObject> window;
        std::function<bool()> commit;
    };
    std::vector<TypingCommit> typingCommits_;
    QString stepText_;  // the step being made through Change
    int mergeId_ = -1;
    int changeDepth_ = 0;
    int recorded_ = 0;  // steps recorded so far
    QString typingStep_;
    bool restoring_ = false;
    bool replacing_ = false;
    bool fileGone_ = false;
};

}  // namespace tallowby
