// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// The German translation, loaded as the program loads it: CTest runs these
// cases with LANGUAGE=de, LANG=de_DE.UTF-8 and LC_ALL=de_DE.UTF-8.
#include "tests/support/whenmodal.h"
#include "platform/coretexts.h"
#include "platform/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "app/tmainform.h"
#include "character/tmdichild.h"
#include "itemeditor/itemeditortext.h"
#include "platform/dialogs.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "platform/qtdialogs.h"
#include "platform/scripteddialogs.h"
#include "savefile/characterdocument.h"
#include "savefile/charactersheet.h"
#include "savefile/numberconversion.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"

// Failures show texts as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace tallowby {
namespace {

using test::WhenModalShows;

class GermanTest : public testing::Test {
protected:
    static void SetUpTestSuite() { installed_ = Translations::Install(*QCoreApplication::instance()); }
    static inline QString installed_;
};

TEST(TranslationsTest, TheFirstLanguageWithATranslationOrEnglishIsChosen) {
    const QStringList offered{QStringLiteral("de")};
    struct Case {
        QStringList wanted;
        QString chosen;
    };
    for (const Case& c : {
             Case{{"de-DE", "de"}, "de"},
             Case{{"de_AT"}, "de"},
             Case{{"fr-FR", "fr", "de-DE"}, "de"},      // no French: the next language that has one
             Case{{"en-US", "de-DE"}, ""},              // English first: the source texts
             Case{{"en"}, ""},
             Case{{"fr-FR", "it"}, ""},                 // nothing offered: English
             Case{{"C", "de"}, "de"},                   // the C locale names no language
             Case{{}, ""},
         }) {
        EXPECT_EQ(Translations::Choose(c.wanted, offered), c.chosen) << c.wanted.join(',').toStdString();
    }
}

TEST(TranslationsTest, GermanIsBuiltIntoTheProgram) {
    EXPECT_TRUE(Translations::Available().contains(QStringLiteral("de")));
}

TEST_F(GermanTest, TheSystemLanguageChoosesGerman) {
    ASSERT_TRUE(QLocale::system().uiLanguages().value(0).startsWith(QStringLiteral("de")))
        << "CTest runs this case with LANGUAGE=de";
    EXPECT_EQ(installed_, QStringLiteral("de"));
}

TEST_F(GermanTest, CoreTextsAreGerman) {
    struct Case {
        std::string english;
        const char* german;
    };
    for (const Case& c : {
             Case{text::FailedToOpen, "Die Datei konnte nicht geöffnet werden"},
             Case{text::SaveBeforeClosing, "Vor dem Schließen speichern?"},
             Case{text::SaveErrorCaption, "Fehler beim Speichern des Charakters"},
             Case{CharacterSheet::kGoldTooHighCaption, "Zu viel Gold"},
             Case{editortext::CorpseFull, "Die Leiche ist voll -- es können keine weiteren Gegenstände "
                                          "hinzugefügt werden"},
             Case{kApplicationTitle, "Diablo-II-Charakter-Editor"},
             // Messages built from parts: each part is translated, a typed text is kept.
             Case{InvalidIntegerText("12a"), "„12a“ ist keine gültige ganze Zahl"},
             Case{InvalidNumberText("x; y"), "„x; y“ ist keine gültige Gleitkommazahl"},
             Case{CharacterDocument::WriteBackWarning(
                      "it does not start with the signature and version of an early save; the file is shorter "
                      "than its header"),
                  "Diese Datei würde nicht genau so zurückgeschrieben, wie sie gelesen wurde (sie beginnt nicht mit "
                  "der Signatur und Version eines frühen Spielstands; die Datei ist kürzer als ihr Kopf). Speichern "
                  "kann den Charakter beschädigen: Bewahren Sie eine Kopie der Datei auf."},
             Case{CharacterDocument::WriteBackWarning("the byte at offset 600 would change"),
                  "Diese Datei würde nicht genau so zurückgeschrieben, wie sie gelesen wurde (das Byte an Position "
                  "600 würde sich ändern). Speichern kann den Charakter beschädigen: Bewahren Sie eine Kopie der "
                  "Datei auf."},
             // A message about a file: its text translated, the name on the second line kept.
             Case{NamingFile(text::FailedToOpen, "/home/me/Zoë.d2s"),
                  "Die Datei konnte nicht geöffnet werden\n/home/me/Zoë.d2s"},
             // A core text that a window names the character after.
             Case{std::string(text::LastChangesNotSaved) + " - Zoë", "Letzte Änderungen nicht gespeichert! - Zoë"},
             Case{std::string(text::SaveBeforeClosing) + "\n/saves/Zoë.d2s",
                  "Vor dem Schließen speichern?\n/saves/Zoë.d2s"},
             // No core text: a file name comes back as it is, also one full of separators.
             Case{"/home/me/Zoë.d2s", "/home/me/Zoë.d2s"},
             Case{"a - b; c\nd - e; f - g", "a - b; c\nd - e; f - g"},
         }) {
        EXPECT_EQ(CoreTexts::Translate(c.english), QString::fromUtf8(c.german)) << c.english;
    }
}

// Every message text of the core has its German text: a core text changed or
// added without the list of platform/coretexts.cpp shows up here.
TEST_F(GermanTest, EveryCoreMessageHasAGermanText) {
    for (const char* english :
         {text::FailedToOpen, text::ErrorCaption, text::WarningCaption, text::VitalsWarning, text::SaveErrorCaption,
          text::CouldNotWrite, text::HeaderWriteFailed, text::ErrorWriting, text::UnknownSaveError,
          text::SaveBeforeClosing, text::LastChangesNotSaved, text::SaveCharacterTitle, text::SaveFilesFilter,
          text::AllFilesFilter, CharacterSheet::kGoldTooHighText, CharacterSheet::kGoldTooHighCaption,
          editortext::CorpseWarning, editortext::CorpseWarningCaption, editortext::CorpseFull,
          editortext::CorpseFullCaption, editortext::EmptyCorpseRow, text::ChangedOnDiskCaption,
          text::BackupFailedCaption}) {
        EXPECT_NE(CoreTexts::Translate(english), QString::fromUtf8(english)) << english;
    }
}

// The main window's menus are German, their accelerators kept.
TEST_F(GermanTest, TheMainWindowsMenusAreGerman) {
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    TMainForm form({settings, dialogs, clipboard, std::string()});
    EXPECT_EQ(form.File1->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(form.Edit1->title(), QStringLiteral("&Bearbeiten"));
    EXPECT_EQ(form.Window1->title(), QStringLiteral("&Fenster"));
    EXPECT_EQ(form.Help1->title(), QStringLiteral("&Hilfe"));
}

// The character window speaks German: the texts of its form and those its
// code sets.
TEST_F(GermanTest, TheCharacterWindowIsGerman) {
    test::TempDir dir;
    ScriptedDialogs dialogs;
    TMDIChild window(dir.Write("char.d2s", test::SaveBuilder().Build()), false, dialogs);
    QStringList labels;
    // As shown: the key of a label is underlined, not written.
    for (const QLabel* label : window.findChildren<QLabel*>()) labels << QString(label->text()).remove('&');
    for (const char* german : {"Stärke:", "Geschicklichkeit:", "Gold in der Truhe:", "Erfahrung:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(german))) << german;
    EXPECT_TRUE(window.ItemCountCaption->text().startsWith(QStringLiteral("Anzahl der Gegenstände: ")))
        << window.ItemCountCaption->text().toStdString();
}

// The close query is German around the names of the character and its file.
TEST_F(GermanTest, TheCloseQueryIsGermanAndNamesTheCharacter) {
    test::TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    TMainForm form({settings, dialogs, clipboard, std::string()});
    const std::string path = dir.Write("held.d2s", test::SaveBuilder().Build());
    TMDIChild* window = form.CharacterWindowOpen(path, false);
    ASSERT_TRUE(window);
    window->Document().Change([&] { window->Document().SetStrength(5); });
    dialogs.answers = {Answer::No};
    form.FileCloseItemClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The caption is the question's own (the dialogs translate it as they show it).
    EXPECT_EQ(CoreTexts::Translate(dialogs.shown[0].caption), QStringLiteral("Letzte Änderungen nicht gespeichert!"));
    EXPECT_EQ(QString::fromStdString(dialogs.shown[0].text),
              QStringLiteral("Vor dem Schließen speichern?\nTester (") + QString::fromStdString(path) + ")");
}

// A window that hands a core text to tr() finds its German text too.
TEST_F(GermanTest, CoreTextsPassedToTrAreGerman) {
    EXPECT_EQ(QCoreApplication::translate("tallowby::TItemEditForm", editortext::EmptyCorpseRow),
              QStringLiteral("Freier Platz"));
    EXPECT_EQ(QCoreApplication::translate("tallowby::TMDIChild", "No text of the program"),
              QStringLiteral("No text of the program"));
}

// The questions before a save replaces a file, built from parts.
TEST_F(GermanTest, SaveQuestionsAreGerman) {
    EXPECT_EQ(CoreTexts::Translate(ChangedOnDiskQuestion("/saves/Zoë.d2s", true)),
              QStringLiteral("Die Datei /saves/Zoë.d2s wurde seit dem Lesen durch Tallowby von einem anderen Programm "
                             "geändert (das Spiel etwa speichert einen Charakter, sobald er ein Spiel verlässt).\n\n"
                             "Mit dem Inhalt dieses Fensters überschreiben? Die Fassung des anderen Programms wird "
                             "bei den Sicherungen aufbewahrt."));
    EXPECT_EQ(CoreTexts::Translate(BackupFailedQuestion("/saves/a.d2s", "the backup folder /b cannot be written")),
              QStringLiteral("Tallowby konnte vor dem Ersetzen keine Sicherung von /saves/a.d2s anlegen: der "
                             "Sicherungsordner /b kann nicht beschrieben werden.\n\nOhne Sicherung speichern?"));
}

// The message boxes show the core's texts and Qt's own buttons in German.
TEST_F(GermanTest, MessageBoxesAndTheirButtonsAreGerman) {
    QWidget parent;
    QtDialogs dialogs(&parent);
    QString title, text;
    QStringList buttons;
    WhenModalShows([&](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            buttons << (box->button(b) ? box->button(b)->text() : QString());
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(dialogs.Question(text::SaveBeforeClosing, text::LastChangesNotSaved), Answer::Cancel);
    EXPECT_EQ(title, QStringLiteral("Letzte Änderungen nicht gespeichert!"));
    EXPECT_EQ(text, QStringLiteral("Vor dem Schließen speichern?"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
}

// Qt's file dialog takes the core's title and filter names in German and
// shows its own texts in German.
TEST_F(GermanTest, TheSaveDialogIsGerman) {
    QWidget parent;
    QtDialogs dialogs(&parent);
    QString title;
    QStringList filters, labels;
    WhenModalShows([&](QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
        dialog->reject();
    });
    FileDialogOptions options;
    options.title = text::SaveCharacterTitle;
    options.filters = {{text::SaveFilesFilter, "*.d2s"}, {text::AllFilesFilter, "*.*"}};
    EXPECT_FALSE(dialogs.SaveFileName(options).has_value());
    EXPECT_EQ(title, QStringLiteral("Charakter speichern unter..."));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Diablo-II-Spielstände"))) << filters[0].toStdString();
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("Alle Dateien"))) << filters[1].toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Suchen in:"))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Datei&name:"))) << labels.join('|').toStdString();
}

}  // namespace
}  // namespace tallowby
