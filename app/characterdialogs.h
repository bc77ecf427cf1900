// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "base/dialogs.h"

namespace tallowby {

class TMDIChild;

// The dialogs of one character window. Its questions (the close query) first
// bring the window forward, and name the character and its file on a second
// line under the question, so that with several characters open the user
// knows which one is meant; the caption stays the question's own. Everything
// else passes through unchanged. Owned by the window it serves.
class CharacterDialogs : public QObject, public Dialogs {
    Q_OBJECT
public:
    explicit CharacterDialogs(Dialogs& dialogs);

    // The window these dialogs serve, and how to bring it forward.
    void Attach(const TMDIChild* window, std::function<void()> bringForward);
    // The folder the window's own save dialog (the first Save of a new
    // character) starts in when it names none: the main window's save folder.
    void SetSaveFolder(std::function<std::string()> folder);

    void Message(const Text& text, const Text& caption) override;
    Answer Question(const Text& text, const Text& caption) override;
    Answer YesNo(const Text& text, const Text& caption, Answer defaultAnswer) override;
    Answer RetryCancel(const Text& text, const Text& caption) override;
    void ConversionError(const Text& text) override;
    std::optional<std::string> OpenFileName(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFileName(const FileDialogOptions& options) override;

private:
    Dialogs& dialogs_;
    const TMDIChild* window_ = nullptr;
    std::function<void()> bringForward_;
    std::function<std::string()> saveFolder_;
};

}  // namespace tallowby
