// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <QLabel>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "app/characterspanel.h"
#include "app/settingsdialog.h"
#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "platform/screenfit.h"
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

// The Characters panel's folder, shortened in its middle, fits its label
// whatever the path: a checkout, a user's folder or a CI clone may lie at a
// path of any length and letters, at any width of the panel.
TEST_P(FrameQuality, TheFolderLabelFitsEveryPath) {
    ASSERT_TRUE(ApplicationFont::Installed(GetParam())) << GetParam();
    ApplicationFont font(GetParam());
    CharactersPanel panel(settings, dialogs);
    panel.show();
    const QString letters = QStringLiteral("frWmil1_.- ÄéßwMIjf");
    std::vector<std::string> paths;
    for (int length = 1; length <= 90; length += 3) {
        QString name;
        for (int i = 0; i < length; ++i) name += letters[(i * 7 + length) % letters.size()];
        paths.push_back(dir.File(name.toStdString()));
        paths.push_back("/tmp/" + name.left(5).toStdString() + "/build/bin/");
    }
    for (const int width : {180, 233, 301, 377, 460}) {
        panel.resize(width, 400);
        for (const std::string& path : paths) {
            panel.SetFolderSetting(path);
            QApplication::processEvents();
            const auto clipped = test::ClippedTexts(*panel.FolderLabel);
            EXPECT_TRUE(clipped.empty()) << "width " << width << ", " << path << ":\n" << test::Lines(clipped);
            EXPECT_EQ(panel.FolderLabel->toolTip().toStdString(), path);
        }
    }
    panel.Model().Worker().Wait();
}

// A window larger than its screen opens as large as the screen's available
// area, less a frame, its least size allowing.
TEST(ScreenFit, AWindowOpensWithinTheScreen) {
    class Tall : public QWidget {
    public:
        QSize sizeHint() const override { return {400, 5000}; }
        QSize minimumSizeHint() const override { return {200, 100}; }
    } tall;
    FitToScreen(tall);
    const QRect available = tall.screen()->availableGeometry();
    EXPECT_LE(tall.height(), available.height());
    EXPECT_GT(tall.height(), available.height() / 2);
    EXPECT_EQ(tall.width(), 400) << "what fits stays as asked";
}

TEST_P(FrameQuality, TheSettingsDialogIsReadable) {
    ASSERT_TRUE(ApplicationFont::Installed(GetParam())) << GetParam();
    ApplicationFont font(GetParam());
    SettingsDialog box(ProgramSettings{dir.File("saves/"), true, 50, false}, dialogs);
    box.show();
    QApplication::processEvents();
    ExpectReadable(box, "Settings in " + GetParam());
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, FrameQuality, ::testing::ValuesIn(test::DesktopFonts()),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace tallowby
