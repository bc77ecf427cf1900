// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QFileSystemWatcher>
#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "base/signal.h"
#include "platform/statusnote.h"

class QLabel;
class QPushButton;

class QBoxLayout;

namespace tallowby {

class CharacterDocument;
class CharacterHistory;
class Dialogs;

// Watches the file of a character window while it is open. When another
// program (the game, which saves a character whenever it leaves a game, or a
// second copy of Tallowby) or another window of this one changes or removes
// the file, a notice at the top of the window says so, the main window's
// status bar repeats it and screen readers are alerted; the notice offers to
// reload the file while the window has no unsaved changes of its own, and
// follows the document's Modified as the user edits and undoes. A file gone
// makes the character unsaved until a save writes it again, so that closing
// asks. Saves over a changed file ask first in any case; the notice tells the
// user before that.
class FileChangeWatch : public QObject {
    Q_OBJECT
public:
    // `reload` reads the file again into the window; the notice takes its
    // place at the start of `place`, a layout of the window's form. Reload
    // asks through `dialogs` before it throws away changes made meanwhile.
    FileChangeWatch(QWidget& window, QBoxLayout& place, CharacterDocument& document, CharacterHistory& history,
                    Dialogs& dialogs, std::function<void()> reload);

    // Follows the document's file again (after a save, a reload or a new
    // name; a save replaces the file, which ends the watch of the old one) and
    // takes the notice down when the file is as the window last read or wrote it.
    void Follow();
    // The window has just saved its file: other windows of this program on
    // the same file tell their users that a window of Tallowby wrote it.
    void Saved();

    // The notice and its parts, shown while the file on disk differs.
    QFrame* Notice() const { return notice_; }
    QLabel* NoticeText() const { return text_; }
    QPushButton* ReloadButton() const { return reload_; }
    QPushButton* DismissButton() const { return dismiss_; }
    const QFileSystemWatcher& Watcher() const { return watcher_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();
    void watchFolderWhileGone(bool gone);
    void makeRoom();
    void reloadClicked();
    void announce();
    // The notice goes while one of its buttons has the focus: the focus goes
    // back to where the user left it, its text as it was, rather than on to
    // the next box in the Tab order with its whole text selected.
    void handBackFocus();

    QWidget& window_;
    CharacterDocument& document_;
    CharacterHistory& history_;
    Connection modifiedHeard_;
    Dialogs& dialogs_;
    std::function<void()> reloadFile_;
    QFileSystemWatcher watcher_;
    QTimer settle_;  // a program writes a file in several steps; look once they settle
    QFrame* notice_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* reload_ = nullptr;
    QPushButton* dismiss_ = nullptr;
    QPointer<QWidget> focusBefore_;  // the window's last focus outside the notice
    StatusNote statusNote_;          // the notice's copy in the status bar, while the notice shows
};

}  // namespace tallowby
