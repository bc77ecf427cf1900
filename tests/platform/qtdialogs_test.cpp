// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/qtdialogs.h"
#include "tests/support/whenmodal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tallowby {
namespace {

using test::WhenBoxShows;

// Checks the Qt message boxes and the file dialog setup behind QtDialogs, using real widgets. A
// box call blocks until its box closes, so a test first arms WhenBoxShows with a callback that
// looks at the box and closes it, and only then makes the call. What the callback sees goes into
// locals captured by reference, which are compared once the call has returned. File dialogs are
// configured and read back without being shown, so they need no callback.
TEST(QtDialogsTest, QuestionMapsTheButtons) {
    struct Case {
        QMessageBox::StandardButton button;  // NoButton: the user presses Escape
        Answer answer;
    };
    QWidget parent;
    QtDialogs dialogs(&parent);
    for (const Case& c : {Case{QMessageBox::Yes, Answer::Yes}, Case{QMessageBox::No, Answer::No},
                          Case{QMessageBox::Cancel, Answer::Cancel}, Case{QMessageBox::NoButton, Answer::Cancel}}) {
        QString title, text;
        QMessageBox::StandardButtons buttons;
        // Armed before Question is called, because Question does not return until this callback
        // has clicked a button. The locals it fills are declared inside the loop, so no row can
        // pass on what an earlier row captured.
        WhenBoxShows([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            buttons = box.standardButtons();
            // The NoButton row has no button of its own to look up. It clicks the one Qt treats as
            // the Escape button, and the expected answer is Cancel, the same as for a click on
            // Cancel itself.
            if (c.button == QMessageBox::NoButton)
                box.escapeButton()->click();
            else
                box.button(c.button)->click();
        });
        // The ë goes in as a narrow string and is compared below with a QString, so a conversion
        // that does not read UTF-8 shows up as a wrong text.
        EXPECT_EQ(dialogs.Question("Save changes to Zoë?", "Confirm"), c.answer) << c.button;
        EXPECT_EQ(title, QStringLiteral("Confirm"));
        EXPECT_EQ(text, QStringLiteral("Save changes to Zoë?"));
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
}

TEST(QtDialogsTest, MessagesShowTextCaptionAndOneOkButton) {
    struct Case {
        std::function<void(QtDialogs&)> show;
        QString caption;
        QString text;
        QMessageBox::Icon icon;
    };
    // Message takes its caption from the caller and shows no icon. ConversionError is given the
    // text alone, so its caption and its critical icon must come from QtDialogs.
    const std::vector<Case> cases = {
        {[](QtDialogs& d) { d.Message("Failed to open file", "Error"); }, "Error", "Failed to open file",
         QMessageBox::NoIcon},
        {[](QtDialogs& d) { d.ConversionError("'x' is not a valid integer value"); }, "Diablo II Character Editor",
         "'x' is not a valid integer value", QMessageBox::Critical},
    };
    QtDialogs dialogs(nullptr);
    for (const Case& c : cases) {
        // The expectations inside the callback run only if a box appears. Without this flag, a
        // call that returned without showing anything would pass.
        bool shown = false;
        WhenBoxShows([&](QMessageBox& box) {
            shown = true;
            EXPECT_EQ(box.windowTitle(), c.caption);
            EXPECT_EQ(box.text(), c.text);
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
            box.button(QMessageBox::Ok)->click();
        });
        c.show(dialogs);
        EXPECT_TRUE(shown) << c.text.toStdString();
    }
}

TEST(QtDialogsTest, BoxesAreWideEnoughForTheirCaptions) {
    // Short texts under long captions: the window manager shows the caption
    // in a title bar as wide as the box.
    QFont bold = QApplication::font();
    // The window manager's caption font is not known here, so the application font in bold serves
    // as the estimate of how wide a caption gets.
    bold.setBold(true);
    const QFontMetrics title(bold);
    QtDialogs dialogs(nullptr);
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { dialogs.Message("Nothing saved", "Error saving the character"); }, "Error saving the character"},
        {[&] { dialogs.Question("Save?", "Last changes not saved! - Bartholomew"); },
         "Last changes not saved! - Bartholomew"},
        {[&] { dialogs.YesNo("Go on?", "Number too big for this box", Answer::No); }, "Number too big for this box"},
        {[&] { dialogs.ConversionError("'x'"); }, "Diablo II Character Editor"},
    };
    for (const auto& [show, caption] : cases) {
        // Stays 0 if no box shows, which then fails the width check below, since that asks for at
        // least 100.
        int width = 0;
        WhenBoxShows([&](QMessageBox& box) {
            width = box.width();
            // Closes the box without naming a button, so one callback serves all four calls
            // although they show different buttons.
            box.reject();
        });
        show();
        // The caption with the title bar's icon and three buttons beside it.
        EXPECT_GE(width, title.horizontalAdvance(caption) + 100) << caption.toStdString();
    }
}

TEST(QtDialogsTest, NameFiltersListThePatterns) {
    // Patterns are split at semicolons, trimmed, and dropped when blank: " *.a ; ;*.b " becomes
    // "*.a *.b". An empty pattern text becomes "*", so the filter still matches files. The label
    // is kept whole, even where it already ends in patterns of its own.
    EXPECT_EQ(QtDialogs::NameFilters({{"Item files (*.item,*.ite)", "*.item;*.ite"},
                                      {"All files (*.*)", "*.*"},
                                      {"Odd", " *.a ; ;*.b "},
                                      {"None", ""}}),
              (QStringList{"Item files (*.item,*.ite) (*.item *.ite)", "All files (*.*) (*.*)", "Odd (*.a *.b)",
                           "None (*)"}));
}

TEST(QtDialogsTest, ConfiguresFileDialogs) {
    struct Case {
        QtDialogs::FileDialogKind kind;
        FileDialogOptions options;
        QFileDialog::AcceptMode acceptMode;
        QFileDialog::FileMode fileMode;
    };
    const std::vector<FileFilter> filters = {{"Diablo II save files (*.d2s)", "*.d2s"}, {"All files (*.*)", "*.*"}};
    const std::string folder = QDir::tempPath().toStdString();
    // The Open row with its last two flags set expects ExistingFile, the one with both clear
    // expects AnyFile. Both Save rows expect AnyFile, as a save may name a new file.
    const std::vector<Case> cases = {
        {QtDialogs::FileDialogKind::Open,
         {"Select character save file to open", folder, "", "d2s", filters, false, true, true},
         QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile},
        {QtDialogs::FileDialogKind::Open,
         {"Open", folder, "", "item", filters, false, false, false},
         QFileDialog::AcceptOpen,
         QFileDialog::AnyFile},
        {QtDialogs::FileDialogKind::Save,
         {"Save item as...", folder, "*.ite", "ite", filters, true, false, false},
         QFileDialog::AcceptSave,
         QFileDialog::AnyFile},
        {QtDialogs::FileDialogKind::Save,
         {"Save", folder, "", "d2s", filters, false, false, false},
         QFileDialog::AcceptSave,
         QFileDialog::AnyFile},
    };
    for (const Case& c : cases) {
        // A new dialog for each row, so that no option set by an earlier row can hide one that
        // Configure leaves out.
        QFileDialog dialog;
        QtDialogs::Configure(dialog, c.options, c.kind);
        SCOPED_TRACE(c.options.title.English());
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.options.title.English());
        // Compared as QDir values, so a difference in spelling such as a trailing slash does not
        // count.
        EXPECT_EQ(QDir(dialog.directory()), QDir(QString::fromStdString(folder)));
        EXPECT_EQ(dialog.acceptMode(), c.acceptMode);
        EXPECT_EQ(dialog.fileMode(), c.fileMode);
        EXPECT_EQ(dialog.defaultSuffix().toStdString(), c.options.defaultExtension);
        EXPECT_EQ(dialog.nameFilters(), QtDialogs::NameFilters(filters));
        // Qt's option is the negative of ours: confirmOverwrite true must leave
        // DontConfirmOverwrite clear.
        EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), !c.options.confirmOverwrite);
        // The labels already name their patterns. Without this option a user would read "All files
        // (*.*) (*.*)".
        EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    }
}

}  // namespace
}  // namespace tallowby
