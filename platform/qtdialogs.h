// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "base/dialogs.h"

class QFileDialog;

namespace tallowby {

// The program's Dialogs on screen: QMessageBox for messages and questions and
// the platform's own file dialogs (through QFileDialog), all modal over the
// parent window.
class QtDialogs : public Dialogs {
public:
    enum class FileDialogKind { Open, Save, Folder };

    explicit QtDialogs(QWidget* parent);

    // The window the dialogs are modal over.
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Message(const Text& text, const Text& caption) override;
    Answer Question(const Text& text, const Text& caption) override;
    Answer YesNo(const Text& text, const Text& caption, Answer defaultAnswer) override;
    Answer RetryCancel(const Text& text, const Text& caption) override;
    void ConversionError(const Text& text) override;
    std::optional<std::string> OpenFileName(const FileDialogOptions& options) override;
    std::optional<std::string> SaveFileName(const FileDialogOptions& options) override;
    std::optional<std::string> FolderName(const FileDialogOptions& options) override;

    // Qt's name filters for the filter choices: each description followed by its
    // patterns, "Item files (*.item,*.ite) (*.item *.ite)". The dialog hides the
    // appended patterns, so the user sees the description alone.
    static QStringList NameFilters(const std::vector<FileFilter>& filters);

    // Sets a file dialog up as the options ask.
    static void Configure(QFileDialog& dialog, const FileDialogOptions& options, FileDialogKind kind);

private:
    std::optional<std::string> RunFileDialog(const FileDialogOptions& options, FileDialogKind kind);

    QPointer<QWidget> parent_;
};

}  // namespace tallowby
