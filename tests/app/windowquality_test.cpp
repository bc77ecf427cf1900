// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <QLabel>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "tests/app/windowquality.h"
#include "tests/support/tempdir.h"

namespace tallowby {
namespace {

using test::ApplicationFont;
using test::ExpectReadable;

// The main window's frame and the About box, in each desktop font, at the
// scale this run has (the tests run at scale 1 and at scale 2).
class FrameQuality : public ::testing::TestWithParam<std::string> {
protected:
    test::TempDir dir;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    MemoryClipboardTransport clipboard;
};

TEST_P(FrameQuality, TheMainWindowIsReadable) {
    ASSERT_TRUE(ApplicationFont::Installed(GetParam())) << GetParam();
    ApplicationFont font(GetParam());
    TMainForm form(MainFormServices{settings, dialogs, clipboard, dir.File("newbie.d2s")});
    form.show();
    QApplication::processEvents();
    ExpectReadable(form, "main window in " + GetParam());
    // Every tool bar button is named after its command.
    for (QToolButton* b : {form.OpenBtn, form.SaveBtn, form.CutBtn, form.CopyBtn, form.PasteBtn, form.ExitBtn})
        EXPECT_EQ(b->accessibleName(), b->toolTip());
}

TEST_P(FrameQuality, TheAboutBoxIsReadable) {
    ASSERT_TRUE(ApplicationFont::Installed(GetParam())) << GetParam();
    ApplicationFont font(GetParam());
    TAboutBox box;
    box.show();
    QApplication::processEvents();
    ExpectReadable(box, "About box in " + GetParam());
    EXPECT_TRUE(box.LicenceLabel->text().contains("GPL-3.0-or-later"));
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, FrameQuality, ::testing::ValuesIn(test::DesktopFonts()),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace tallowby
