// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QFileSystemWatcher>
#include <QFrame>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;

class QBoxLayout;

namespace tallowby {

class CharacterDocument;

// Watches the file of a character window while it is open. When another
// program (the game, which saves a character whenever it leaves a game, or a
// second copy of Tallowby) changes or removes the file, a notice at the place the
// window's layout gives it (the foot of the sheet column) says so, and offers to reload the file when the window
// has no unsaved changes of its own. Saves over a changed file ask first in
// any case; the notice tells the user before that.
class FileChangeWatch : public QObject {
    Q_OBJECT
public:
    // `reload` reads the file again into the window; the notice takes its
    // place at the end of `place`, a layout of the window's form.
    FileChangeWatch(QWidget& window, QBoxLayout& place, CharacterDocument& document, std::function<void()> reload);

    // Follows the document's file again (after a save, a reload or a new
    // name; a save replaces the file, which ends the watch of the old one) and
    // takes the notice down when the file is as the window last read or wrote it.
    void Follow();

    // The notice and its parts, shown while the file on disk differs.
    QFrame* Notice() const { return notice_; }
    QLabel* NoticeText() const { return text_; }
    QPushButton* ReloadButton() const { return reload_; }
    QPushButton* DismissButton() const { return dismiss_; }
    const QFileSystemWatcher& Watcher() const { return watcher_; }

private:
    void look();
    void makeRoom();
    void reloadClicked();

    QWidget& window_;
    CharacterDocument& document_;
    std::function<void()> reloadFile_;
    QFileSystemWatcher watcher_;
    QTimer settle_;  // a program writes a file in several steps; look once they settle
    QFrame* notice_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* reload_ = nullptr;
    QPushButton* dismiss_ = nullptr;
};

}  // namespace tallowby
