// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace tallowby {

// One choice of a file dialog's filter: the text shown and the patterns it
// stands for, separated by semicolons ("*.item;*.ite").
struct FileFilter {
    Text description;
    std::string patterns;
};

// What a file dialog shows and checks.
struct FileDialogOptions {
    Text title;
    std::string initialFolder;     // empty: the system's default folder
    std::string initialFileName;   // the file name box's first text ("*.ite"), or empty
    std::string defaultExtension;  // without the dot, appended when the user types none
    std::vector<FileFilter> filters;
    bool confirmOverwrite = false;   // save dialogs: ask before replacing a file
    bool mustExist = false;          // open dialogs: the file and its folder must exist
    bool readOnlyBoxTicked = false;  // open dialogs: the read-only box, shown ticked; its state is not used
};

enum class Answer { Yes, No, Cancel };

// Every message box, question and file dialog of the program goes through this
// interface, so loading, saving and the close query run without windows. The
// program shows real dialogs; tests script the answers and record what was
// shown. A text taken as it is is UTF-8; a message is shown in the user's
// language.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal message with one OK button.
    virtual void Message(const Text& text, const Text& caption) = 0;

    // A modal question with the buttons Yes, No and Cancel.
    virtual Answer Question(const Text& text, const Text& caption) = 0;

    // A modal question with the buttons Yes and No; `defaultAnswer` (Yes or No)
    // is the button that Return presses. Escape and closing the box answer No.
    virtual Answer YesNo(const Text& text, const Text& caption, Answer defaultAnswer) = 0;

    // A modal message with the buttons Retry and Cancel, Retry the default:
    // Yes for Retry, Cancel for Cancel (also Escape and closing the box).
    virtual Answer RetryCancel(const Text& text, const Text& caption) = 0;

    // The application's general error box (text that is not a number); its
    // caption is the application title.
    virtual void ConversionError(const Text& text) = 0;

    // The Open and Save dialogs; no value when the user cancels.
    virtual std::optional<std::string> OpenFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> SaveFileName(const FileDialogOptions& options) = 0;

    // A folder dialog (title and starting folder of `options`); no value when
    // the user cancels. Dialogs that never choose a folder answer as a cancel.
    virtual std::optional<std::string> FolderName(const FileDialogOptions& options) {
        static_cast<void>(options);
        return std::nullopt;
    }
};

// The application title, the caption of the general error box.
inline const Text kApplicationTitle{MessageId::ApplicationTitle};

}  // namespace tallowby
