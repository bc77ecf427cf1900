// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include <QApplication>
#include <QFontInfo>
#include <QMdiSubWindow>
#include <QTranslator>
#include <gtest/gtest.h>

#include "app/tmainform.h"
#include "base/scripteddialogs.h"
#include "character/tmdichild.h"
#include "platform/itemclipboard.h"
#include "platform/memorysettings.h"
#include "platform/translations.h"
#include "tests/support/savebuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/windowchecks.h"

// The character window as a user sees it, at the scale the test runs with
// (CTest runs these tests at scale 1 and again with QT_SCALE_FACTOR=2).
namespace tallowby {
namespace {

using test::SaveBuilder;
using test::TempDir;

// Each entry goes behind a newline of its own, so an empty list gives "" and even an empty entry
// gives more than that. Comparing the result with "" therefore passes on an empty list alone, and
// a failure prints every entry.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

// The window in each of the font families a Debian desktop has, at the
// window's own size.
void UseFamily(QWidget& window, const QString& family) {
    QFont font = window.font();
    font.setFamilies({family});
    window.setFont(font);
}

// The program's texts in `language` ("en": the source texts) while it lives.
class Language {
public:
    // An ASSERT cannot stand in a constructor, so a failed install is recorded as a failure and
    // the test body still runs.
    explicit Language(const QString& language) {
        if (language != "en") {
            EXPECT_EQ(Translations::Install(*qApp, {language}), language);
        }
    }
    // Removes whatever translators are found below qApp, not just one installed here, so the next
    // test starts from the source texts. findChildren returns a list of its own, which the
    // deletions do not disturb.
    ~Language() {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

class CharacterWindowLookTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    const char* Family() const { return std::get<0>(GetParam()); }
    // Constructed before the windows, which are locals of the test bodies, and destroyed after
    // them, so a window never outlives the texts it was built with.
    const Language language{std::get<1>(GetParam())};
    TempDir dir;
    ScriptedDialogs dialogs;

    std::string Save() {
        SaveBuilder b;
        b.header[25] = 0x0C;  // "Hell (Baron/Baroness/King/Queen)"
        b.header[24] = 0x0C;  // "Dead hardcore"
        return dir.Write("Zo\xC3\xAB.d2s", b.Build());
    }
};

TEST_P(CharacterWindowLookTest, NothingIsClippedAndEveryControlHasAName) {
    TMDIChild w(Save(), false, dialogs);
    UseFamily(w, Family());
    // Layout requests that follow the font change are posted events; they must be handled before
    // the size hint is read.
    QApplication::processEvents();
    w.resize(w.sizeHint());
    w.show();
    EXPECT_EQ(w.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble()) << "the scale asked for";
    // QFontInfo tells the family really used, where QFont would only repeat the request. Without
    // the font installed the test stops here instead of measuring a substitute.
    ASSERT_EQ(QFontInfo(w.StrengthEdit->font()).family(), Family());
    // Every text the window shows in turn: each class's skills, each act's
    // waypoints and quests, each difficulty's button captions.
    for (int act = 0; act < 4; ++act) {
        for (int other = 0; other < 3; ++other) {
            SCOPED_TRACE(::testing::Message() << "act " << act << ", difficulty and class " << other + act);
            w.ActComboBox->setCurrentIndex(act);
            // setCurrentIndex does not send activated, which QComboBox keeps for a choice by the
            // user, so the signal is sent by hand.
            emit w.ActComboBox->activated(act);
            w.ActDifficultyComboBox->setCurrentIndex(other);
            emit w.ActDifficultyComboBox->activated(other);
            // The sum runs from 0 to 5, so the remainder reaches all five indexes; act 3 with
            // other 2 gives 5 and wraps to 0.
            w.ClassComboBox->setCurrentIndex((other + act) % 5);
            emit w.ClassComboBox->activated((other + act) % 5);
            w.SkillComboBox->setCurrentIndex(act * 7);
            w.QuestSelectionComboBox->setCurrentIndex(w.QuestSelectionComboBox->count() - 1);
            QApplication::processEvents();
            EXPECT_EQ(Lines(test::ClippedTexts(w)), "");
        }
    }
    EXPECT_EQ(Lines(test::ControlsWithoutAccessibleName(w)), "");
    w.Document().DiscardChanges();
}

TEST_P(CharacterWindowLookTest, WindowsOpenCascadeAndTileWithTheWholeForm) {
    MemorySettings settings;
    MemoryClipboardTransport clipboard;
    // The settings and the clipboard are declared before the form, so they outlive it.
    TMainForm form(MainFormServices{settings, dialogs, clipboard, dir.File("newbie.d2s")});
    form.resize(1400, 1000);
    form.show();
    TMDIChild* first = form.CharacterWindowOpen(Save(), false);
    TMDIChild* second = form.CharacterWindowOpen(Save(), false);
    ASSERT_TRUE(first && second);
    for (TMDIChild* w : {first, second}) {
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << "as opened";
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << "as opened";
        // Set after the first size checks, which thus measure the windows with the font they
        // opened with.
        UseFamily(*w, Family());
    }
    QApplication::processEvents();
    // Tiling starts from the cascaded windows, and the checks run after each of the two.
    for (auto arrange : {&TMainForm::WindowCascadeItemClick, &TMainForm::WindowTileItemClick}) {
        (form.*arrange)();
        QApplication::processEvents();
        for (TMDIChild* w : {first, second}) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width());
            EXPECT_GE(w->height(), w->minimumSizeHint().height());
            EXPECT_EQ(Lines(test::ClippedTexts(*w)), "");
        }
    }
    first->Document().DiscardChanges();
    second->Document().DiscardChanges();
}

INSTANTIATE_TEST_SUITE_P(FontsAndLanguages, CharacterWindowLookTest,
                         ::testing::Combine(::testing::Values("Liberation Sans", "DejaVu Sans"),
                                            ::testing::Values("en", "de")),
                         [](const auto& paramInfo) {
                             std::string family = std::get<0>(paramInfo.param);
                             // Test names may hold no spaces: "Liberation Sans" with "de" becomes
                             // "LiberationSans_de". A family without a space would make erase
                             // throw, since find then returns npos.
                             family.erase(family.find(' '), 1);
                             return family + "_" + std::get<1>(paramInfo.param);
                         });

}  // namespace
}  // namespace tallowby
