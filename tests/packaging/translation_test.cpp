// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// The German translation, loaded as the program loads it: CTest runs these
// cases with LANGUAGE=de, LANG=de_DE.UTF-8 and LC_ALL=de_DE.UTF-8.
#include "platform/coretexts.h"
#include "platform/translations.h"
#include "tests/support/whenmodal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "app/tmainform.h"
#include "base/dialogs.h"
#include "base/scripteddialogs.h"
#include "character/tmdichild.h"
#include "check/gamecheck.h"
#include "itemeditor/itemhint.h"
#include "itemeditor/titemeditform.h"
#include "items/catalogue.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "platform/qtdialogs.h"
#include "savefile/characterdocument.h"
#include "savefile/charactersheet.h"
#include "savefile/numberconversion.h"
#include "savefile/skilltables.h"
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
             Case{{"fr-FR", "fr", "de-DE"}, "de"},  // no French: the next language that has one
             Case{{"en-US", "de-DE"}, ""},          // English first: the source texts
             Case{{"en"}, ""},
             Case{{"fr-FR", "it"}, ""},  // nothing offered: English
             Case{{"C", "de"}, "de"},    // the C locale names no language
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
        Text text;
        const char* german;
    };
    for (const Case& c : {
             Case{MessageId::FailedToOpen, "Die Datei konnte nicht geöffnet werden"},
             Case{MessageId::SaveBeforeClosing, "Vor dem Schließen speichern?"},
             Case{MessageId::SaveErrorCaption, "Fehler beim Speichern des Charakters"},
             Case{MessageId::GoldTooHighCaption, "Zu viel Gold"},
             Case{MessageId::CorpseFull, "Die Leiche ist voll – es können keine weiteren Gegenstände "
                                         "hinzugefügt werden"},
             Case{kApplicationTitle, "Diablo-II-Charakter-Editor"},
             // Messages with arguments: each message is translated, a typed text is kept.
             Case{InvalidIntegerText("12a"), "„12a“ ist keine gültige ganze Zahl"},
             Case{InvalidNumberText("x; y %2"), "„x; y %2“ ist keine gültige Gleitkommazahl"},
             Case{CharacterDocument::WriteBackWarning(MessageId::ShorterThanHeader),
                  "Diese Datei würde nicht genau so zurückgeschrieben, wie sie gelesen wurde (die Datei ist kürzer "
                  "als ihr Kopf). Speichern kann den Charakter beschädigen: Bewahren Sie eine Kopie der Datei auf."},
             Case{CharacterDocument::WriteBackWarning(Text(MessageId::ByteWouldChange, {"600"})),
                  "Diese Datei würde nicht genau so zurückgeschrieben, wie sie gelesen wurde (das Byte an Position "
                  "600 würde sich ändern). Speichern kann den Charakter beschädigen: Bewahren Sie eine Kopie der "
                  "Datei auf."},
             // A message about a file: its text translated, the name on the second line kept.
             Case{NamingFile(MessageId::FailedToOpen, "/home/me/Zoë.d2s"),
                  "Die Datei konnte nicht geöffnet werden\n/home/me/Zoë.d2s"},
             // A finding of the check, its parts translated and the game's names kept.
             Case{Finding{FindingKind::Overlap,
                          Text(MessageId::Overlap, {"Axe", Text(MessageId::EarName, {"Zoë"})}),
                          Text(MessageId::GridPlace, {MessageId::StashGrid, "1", "2"}),
                          {},
                          FindingList::Items,
                          0,
                          -1,
                          std::nullopt}
                      .LineText(),
                  "Axe überlappt Ohr von Zoë, Truhe Zeile 1, Spalte 2"},
             // The characters panel: a difficulty of the list, and why a save could not be read.
             Case{SkillTables::DifficultyText(1), "Albtraum"},
             Case{SkillTables::DifficultyText(7), "7"},
             Case{Text(MessageId::SummaryOtherRelease, {"96"}),
                  "ein Spielstand einer anderen Version des Spiels (Version 96)"},
             // A text taken as it is comes back as it is, also one full of markers and separators.
             Case{"/home/me/Zoë.d2s", "/home/me/Zoë.d2s"},
             Case{"a - b; c\nd - e; f - g %1", "a - b; c\nd - e; f - g %1"},
         }) {
        EXPECT_EQ(CoreTexts::Translate(c.text), QString::fromUtf8(c.german)) << c.text.English();
    }
}

// Every message of the core has its German text: a message added to the
// table without its translation shows up here. Only the texts made of place
// markers alone, "Normal" and "Mana" read the same in both languages.
TEST_F(GermanTest, EveryCoreMessageHasAGermanText) {
    ASSERT_TRUE(MessageTable::IsComplete());
    for (int i = 0; i < static_cast<int>(MessageId::Count); ++i) {
        const auto id = static_cast<MessageId>(i);
        const std::string english = MessageTable::English(id);
        if (english == "%1, %2" || english == "%1\n%2" || english == "Normal" || english == "Mana") continue;
        EXPECT_NE(CoreTexts::Translate(id), QString::fromStdString(english)) << english;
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

// The item editor's lists show the program's own words in German and the
// game's names as the game has them.
TEST_F(GermanTest, TheItemEditorsListsAreGerman) {
    test::TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    TMainForm form({settings, dialogs, clipboard, std::string()});
    TMDIChild* window = form.CharacterWindowOpen(dir.Write("lists.d2s", test::SaveBuilder().Build()), false);
    ASSERT_TRUE(window);
    TItemEditForm* editor = form.OpenItemEditor(window);
    ASSERT_TRUE(editor);
    const struct {
        const QComboBox* list;
        int index;
        const char* german;
    } cases[] = {
        {editor->NameColorComboBox, 0, "Rissig"},
        {editor->NameColorComboBox, 4, "Magisch (blauer Name)"},
        {editor->NameColorComboBox, 7, "Einzigartiger Gegenstand (goldener Name)"},
        {editor->UniqueItemComboBox, static_cast<int>(kNotAUniqueIndex), "Kein einzigartiger Gegenstand"},
        {editor->UniqueItemComboBox, 0, "The Gnasher"},
        {editor->GemTypeComboBox0, 0, "Keiner"},
        {editor->GemTypeComboBox0, 1, "Amethyst"},
        {editor->GemQualComboBox0, 0, "Angeschlagen"},
        {editor->GemQualComboBox0, 4, "Perfekt"},
        {editor->GemSubQualComboBox0, 3, "Überlegen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.list->itemText(c.index), QString::fromUtf8(c.german)) << c.list->objectName().toStdString();
}

// An item's hint names its quality and its gems' grades as the lists do.
TEST_F(GermanTest, ItemHintsNameQualitiesAndGemGradesInGerman) {
    DiabloItem wand(test::MakeRecord(0x0a));
    wand.SetLocation(LocationKind::Inventory, 0, 0);
    wand.SetQuality(4);
    wand.SetSocketed(true);
    wand.AddGem(test::MakeGemRecordOf(GemItemType(5, 3)));  // Flawless Ruby
    const ItemHint hint(wand, std::nullopt, TItemEditForm::TranslatedHintWords());
    EXPECT_EQ(QString::fromStdString(hint.Lines().at(1)), QString::fromUtf8("Qualität: Magisch (blauer Name)"));
    EXPECT_EQ(QString::fromStdString(hint.Lines().at(2)), QString::fromUtf8("Edelstein 1: Ruby (Makellos)"));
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
    window->Document().Change(
        [&](CharacterEdit&) { window->Document().Change([&](CharacterEdit& set) { set.SetStrength(5); }); });
    dialogs.answers = {Answer::No};
    form.FileCloseItemClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The caption is the question's own (the dialogs translate it as they show it).
    EXPECT_EQ(CoreTexts::Translate(dialogs.shown[0].captionText),
              QStringLiteral("Letzte Änderungen nicht gespeichert!"));
    EXPECT_EQ(QString::fromStdString(dialogs.shown[0].text),
              QStringLiteral("Vor dem Schließen speichern?\nTester (") + QString::fromStdString(path) + ")");
}

// A window that hands a core text to tr() finds its German text too.
TEST_F(GermanTest, CoreTextsPassedToTrAreGerman) {
    EXPECT_EQ(QCoreApplication::translate("tallowby::TItemEditForm", MessageTable::English(MessageId::EmptyCorpseRow)),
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
    EXPECT_EQ(
        CoreTexts::Translate(BackupFailedQuestion("/saves/a.d2s", Text(MessageId::BackupFolderNotWritable, {"/b"}))),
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
    EXPECT_EQ(dialogs.Question(MessageId::SaveBeforeClosing, MessageId::LastChangesNotSaved), Answer::Cancel);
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
    options.title = MessageId::SaveCharacterTitle;
    options.filters = {{MessageId::SaveFilesFilter, "*.d2s"}, {MessageId::AllFilesFilter, "*.*"}};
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
