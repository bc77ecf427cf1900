// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "app/characterspanel.h"
#include "app/finditemsdialog.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "character/operationdialog.h"
#include "character/skilltreedialog.h"
#include "character/tmdichild.h"
#include "itemeditor/titemeditform.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/app/windowquality.h"

namespace tallowby {
namespace {

using test::ApplicationFont;
using test::ExpectReadable;

// Every window of the program as a user meets it: the main window with the
// template character and its item editor, in each desktop font, at the scale
// this run has (the tests run at scale 1 and at scale 2).
class AllWindowsQuality : public ::testing::TestWithParam<std::string> {
protected:
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
};

TEST_P(AllWindowsQuality, EveryWindowIsReadable) {
    ASSERT_TRUE(ApplicationFont::Installed(GetParam())) << GetParam();
    ApplicationFont font(GetParam());
    const std::string templatePath = TALLOWBY_BIN_DIR "/newbie.d2s";
    TMainForm form(MainFormServices{settings, dialogs, clipboard, templatePath});
    form.show();
    TMDIChild* character = form.CharacterWindowOpen(templatePath, true);
    ASSERT_TRUE(character);
    TItemEditForm* editor = form.OpenItemEditor(character);
    ASSERT_TRUE(editor);
    QApplication::processEvents();

    ExpectReadable(*character, "character window in " + GetParam());
    ExpectReadable(*editor, "item editor in " + GetParam());
    // The frame with both child windows: their title bars and places.
    ExpectReadable(form, "main window with both child windows in " + GetParam());

    // The Characters panel beside them, listing the template's folder, and Find Items.
    form.CharactersDock->ChooseFolder(TALLOWBY_BIN_DIR "/");
    form.CharactersDock->show();
    form.CharactersDock->Model().Worker().Wait();
    QApplication::processEvents();
    ExpectReadable(*form.CharactersDock, "Characters panel in " + GetParam());
    form.FindItemsItemClick();
    form.FindItems()->Find();
    form.FindItems()->Worker().Wait();
    QApplication::processEvents();
    ExpectReadable(*form.FindItems(), "Find Items in " + GetParam());

    // The skill trees of every class, each tree in turn.
    form.SkillTreeItemClick();
    SkillTreeDialog* tree = character->SkillTree();
    ASSERT_TRUE(tree);
    for (int c = 0; c < 5; ++c) {
        character->History().Change("class", [&](CharacterEdit& e) { e.SetCharClass(static_cast<std::uint32_t>(c)); });
        for (int t = 0; t < tree->TreeTabs()->count(); ++t) {
            tree->TreeTabs()->setCurrentIndex(t);
            QApplication::processEvents();
            ExpectReadable(*tree, "skill tree " + std::to_string(c) + "/" + std::to_string(t) + " in " + GetParam());
        }
    }
    // The question of a level up, with its longest list.
    character->History().Change("class", [&](CharacterEdit& e) { e.SetCharClass(0); });
    OperationDialog levelUp(character->Document(), {CharacterOperation::LevelUp, 99}, character);
    levelUp.show();
    QApplication::processEvents();
    ExpectReadable(levelUp, "Level Up To in " + GetParam());
    character->Document().DiscardChanges();
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, AllWindowsQuality, ::testing::ValuesIn(test::DesktopFonts()),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace tallowby
