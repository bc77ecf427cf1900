// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "base/scripteddialogs.h"

namespace tallowby::test {

// A Dialogs double that behaves on screen as the program's real dialogs do:
// every message, question and file dialog is a modal QDialog that comes up
// over the window, takes the input focus away from it, and is answered only
// once it holds the focus. The answers come from ScriptedDialogs' queues, and
// everything shown is recorded there. A dialog that never gets the focus is
// closed after a while and counted in `unfocused`, so that a test cannot hang
// and can tell.
class FocusingDialogs : public ScriptedDialogs {
public:
    explicit FocusingDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    int unfocused = 0;  // dialogs closed without ever holding the focus

    void Message(const Text& text, const Text& caption) override {
        ShowModal(caption);
        ScriptedDialogs::Message(text, caption);
    }
    Answer Question(const Text& text, const Text& caption) override {
        ShowModal(caption);
        return ScriptedDialogs::Question(text, caption);
    }
    Answer YesNo(const Text& text, const Text& caption, Answer defaultAnswer) override {
        ShowModal(caption);
        return ScriptedDialogs::YesNo(text, caption, defaultAnswer);
    }
    Answer RetryCancel(const Text& text, const Text& caption) override {
        ShowModal(caption);
        return ScriptedDialogs::RetryCancel(text, caption);
    }
    void ConversionError(const Text& text) override {
        ShowModal(kApplicationTitle);
        ScriptedDialogs::ConversionError(text);
    }
    std::optional<std::string> OpenFileName(const FileDialogOptions& options) override {
        ShowModal(options.title);
        return ScriptedDialogs::OpenFileName(options);
    }
    std::optional<std::string> SaveFileName(const FileDialogOptions& options) override {
        ShowModal(options.title);
        return ScriptedDialogs::SaveFileName(options);
    }

private:
    void ShowModal(const Text& title) {
        QDialog dialog(parent_ ? parent_.data() : QApplication::activeWindow());
        dialog.setWindowTitle(QString::fromStdString(title.English()));
        auto* layout = new QVBoxLayout(&dialog);
        auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
        button->setDefault(true);
        layout->addWidget(button);
        int triesLeft = 500;
        QTimer answer;
        answer.setInterval(1);
        QObject::connect(&answer, &QTimer::timeout, &dialog, [&] {
            QWidget* focus = QApplication::focusWidget();
            if (focus && (focus == &dialog || dialog.isAncestorOf(focus))) {
                dialog.accept();
            } else if (--triesLeft <= 0) {
                ++unfocused;
                dialog.reject();
            }
        });
        answer.start();
        dialog.exec();
    }

    QPointer<QWidget> parent_;
};

}  // namespace tallowby::test
