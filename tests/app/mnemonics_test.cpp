// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// Every window reached by the keyboard: no two of its labels, buttons or menu
// items share the key Alt reaches them by. The same cases run in English and,
// with LANGUAGE=de, in German.
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "app/characterspanel.h"
#include "app/finditemsdialog.h"
#include "app/restorebackupdialog.h"
#include "app/settingsdialog.h"
#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "character/operationdialog.h"
#include "character/skilltreedialog.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "platform/translations.h"
#include "savefile/characterdocument.h"
#include "tests/support/tempdir.h"
#include "tests/support/windowchecks.h"

namespace tallowby {
namespace {

using test::MenuMnemonicClashes;
using test::MnemonicClashes;

// The German run names its cases apart.
#ifndef TALLOWBY_MNEMONICS_SUITE
#define TALLOWBY_MNEMONICS_SUITE MnemonicsTest
#endif
class TALLOWBY_MNEMONICS_SUITE : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Translations::Install(*QCoreApplication::instance()); }
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
    const std::string templatePath = TALLOWBY_BIN_DIR "/newbie.d2s";
};

TEST_F(TALLOWBY_MNEMONICS_SUITE, NoTwoControlsOfAWindowShareAKey) {
    TMainForm form(MainFormServices{settings, dialogs, clipboard, templatePath});
    form.show();
    TMDIChild* character = form.CharacterWindowOpen(templatePath, true);
    ASSERT_TRUE(character);
    TItemEditForm* editor = form.OpenItemEditor(character);
    ASSERT_TRUE(editor);
    QApplication::processEvents();

    // Each act and difficulty names other quests and waypoints; the keys
    // hold for every page of the group.
    for (int act = 0; act < character->ActComboBox->count(); ++act) {
        character->ActComboBox->setCurrentIndex(act);
        emit character->ActComboBox->activated(act);
        for (const std::string& clash : MnemonicClashes(*character))
            ADD_FAILURE() << "character window, act " << act + 1 << ": " << clash;
    }
    for (const std::string& clash : MnemonicClashes(*editor)) ADD_FAILURE() << "item editor: " << clash;
    form.CharactersDock->show();  // the Characters panel shares the main window's keys
    QApplication::processEvents();
    for (const std::string& clash : MnemonicClashes(form)) ADD_FAILURE() << "main window: " << clash;
    form.FindItemsItemClick();
    ASSERT_TRUE(form.FindItems());
    for (const std::string& clash : MnemonicClashes(*form.FindItems())) ADD_FAILURE() << "Find Items: " << clash;
    form.SkillTreeItemClick();
    ASSERT_TRUE(character->SkillTree());
    for (const std::string& clash : MnemonicClashes(*character->SkillTree())) ADD_FAILURE() << "Skill Tree: " << clash;
    for (QMenu* menu :
         {form.File1, form.Edit1, form.Character1, form.Options1, form.Window1, form.Help1, form.RecentFiles1}) {
        emit menu->aboutToShow();  // the Window menu lists the windows then
        for (const std::string& clash : MenuMnemonicClashes(*menu)) ADD_FAILURE() << "menu: " << clash;
    }
    character->Document().DiscardChanges();
}

// The key a text marks with "&", or none.
QChar KeyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
            ++i;
        }
    return {};
}

TEST_F(TALLOWBY_MNEMONICS_SUITE, ThePanelsKeysReachItWhileItHasTheFocus) {
    TMainForm form(MainFormServices{settings, dialogs, clipboard, templatePath});
    form.show();
    QApplication::setActiveWindow(&form);
    TMDIChild* character = form.CharacterWindowOpen(templatePath, true);
    ASSERT_TRUE(character);
    CharactersPanel& panel = *form.CharactersDock;
    panel.show();
    QApplication::processEvents();
    // In the character window its own keys work, the panel's take none.
    character->CharNameEdit->setFocus();
    EXPECT_TRUE(KeyOf(panel.ChooseFolderButton->text()).isNull());
    EXPECT_TRUE(KeyOf(panel.RefreshButton->text()).isNull());
    const auto* classLabel = character->findChild<QLabel*>(QStringLiteral("ClassLabel"));
    ASSERT_TRUE(classLabel);
    const QChar classKey = KeyOf(classLabel->text());
    ASSERT_FALSE(classKey.isNull());
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(classKey.unicode()), Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), character->ClassComboBox);

    // In the panel its buttons have their keys, apart from the menu bar's.
    panel.FilterEdit->setFocus();
    const QChar choose = KeyOf(panel.ChooseFolderButton->text());
    const QChar refresh = KeyOf(panel.RefreshButton->text());
    ASSERT_FALSE(choose.isNull());
    ASSERT_FALSE(refresh.isNull());
    EXPECT_NE(choose, refresh);
    for (const QAction* a : form.MainMenu1->actions()) {
        EXPECT_NE(KeyOf(a->text()), choose) << a->text().toStdString();
        EXPECT_NE(KeyOf(a->text()), refresh) << a->text().toStdString();
    }
    for (const std::string& clash : MnemonicClashes(panel)) ADD_FAILURE() << "Characters panel: " << clash;
    character->Document().DiscardChanges();
}

TEST_F(TALLOWBY_MNEMONICS_SUITE, TheDialogsToo) {
    test::TempDir dir;
    TAboutBox about;
    about.show();
    for (const std::string& clash : MnemonicClashes(about)) ADD_FAILURE() << "About box: " << clash;
    const BackupStore store(dir.File("backups"));
    // With a character to compare against, as Restore from Backup shows it.
    ScriptedDialogs quiet;
    CharacterDocument current(TALLOWBY_BIN_DIR "/newbie.d2s", true);
    ASSERT_TRUE(current.LoadCharacterData(quiet));
    RestoreBackupDialog restore(dir.File("char.d2s"), store, true, &current);
    restore.show();
    for (const std::string& clash : MnemonicClashes(restore)) ADD_FAILURE() << "Restore from Backup: " << clash;
    OperationDialog levelUp(current, {CharacterOperation::LevelUp, 99});
    levelUp.show();
    for (const std::string& clash : MnemonicClashes(levelUp)) ADD_FAILURE() << "Level Up To: " << clash;
    SettingsDialog settingsDialog(ProgramSettings{}, dialogs);
    settingsDialog.show();
    for (const std::string& clash : MnemonicClashes(settingsDialog)) ADD_FAILURE() << "Settings: " << clash;
}

}  // namespace
}  // namespace tallowby
