// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "tests/support/windowchecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// Whether one of the lines names the widget.
bool Names(const std::vector<std::string>& lines, const QString& objectName) {
    // The quotes make the match exact: "Combo" does not find 'BareCombo'. Parents stand in the
    // path without quotes, so a widget is not found through its children's lines.
    const std::string needle = "'" + objectName.toStdString() + "'";
    for (const std::string& line : lines)
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// Puts the whole list into a failure message, one fault per line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// The parent owns the new widget, so it goes when the test's window does. Widgets are made before
// the window is shown because a child added to a visible parent stays hidden until shown itself.
template <typename W>
W* Make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

TEST(WindowChecks, ControlsWithoutANameAreListed) {
    QWidget window;
    window.setObjectName("Window");
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel("&Strength:", &window);
    auto* named = Make<QLineEdit>(&window, "StrengthEdit");
    label->setBuddy(named);
    auto* bare = Make<QLineEdit>(&window, "BareEdit");
    auto* iconOnly = Make<QToolButton>(&window, "IconOnlyBtn");
    auto* tipped = Make<QToolButton>(&window, "NamedBtn");
    tipped->setAccessibleName("Open");
    auto* captioned = Make<QPushButton>(&window, "OKButton");
    captioned->setText("OK");
    auto* combo = Make<QComboBox>(&window, "BareCombo");
    // The entry matters: the box now reads "Normal" as its accessible name, and the check must see
    // that this is its value and list the box all the same.
    combo->addItem("Normal");
    auto* comboLabel = new QLabel("&Class:", &window);
    auto* labelled = Make<QComboBox>(&window, "ClassComboBox");
    labelled->addItem("Amazon");
    // The counterpart of BareCombo: it also has a current entry, but its label says what it is
    // for.
    comboLabel->setBuddy(labelled);
    auto* hidden = Make<QLineEdit>(&window, "HiddenEdit");
    for (QWidget* w : std::initializer_list<QWidget*>{label, named, bare, iconOnly, tipped, captioned, combo,
                                                      comboLabel, labelled, hidden})
        layout->addWidget(w);
    // An explicit hide() outlasts the show() of the window, so this edit stays out of sight.
    hidden->hide();
    window.show();

    const auto lines = ControlsWithoutAccessibleName(window);
    EXPECT_TRUE(Names(lines, "BareEdit")) << Joined(lines);
    EXPECT_TRUE(Names(lines, "IconOnlyBtn")) << Joined(lines);
    EXPECT_TRUE(Names(lines, "BareCombo")) << Joined(lines);
    EXPECT_FALSE(Names(lines, "StrengthEdit")) << "a label's buddy takes the label's text";
    EXPECT_FALSE(Names(lines, "ClassComboBox")) << Joined(lines);
    EXPECT_FALSE(Names(lines, "NamedBtn"));
    EXPECT_FALSE(Names(lines, "OKButton"));
    EXPECT_FALSE(Names(lines, "HiddenEdit")) << "only what the user can see counts";
    // The exact count also catches lines for widgets not asked about by name, such as the labels
    // or the inner parts of the combo boxes.
    EXPECT_EQ(lines.size(), 3u) << Joined(lines);
}

TEST(WindowChecks, TextsWithoutTheirRoomAreListed) {
    QWidget window;
    window.setObjectName("Window");
    window.resize(400, 400);
    const QString longText = "Character and item editor for early Diablo II saves";
    // The widths below derive from the measured text instead of fixed pixels, so the texts are too
    // long for their widgets whatever font the machine has.
    const int textWidth = window.fontMetrics().horizontalAdvance(longText);

    auto* cut = Make<QLabel>(&window, "CutLabel");
    cut->setText(longText);
    cut->setGeometry(0, 0, textWidth / 2, 30);
    auto* fits = Make<QLabel>(&window, "FittingLabel");
    fits->setText("Tallowby");
    fits->setGeometry(0, 40, 300, 30);
    auto* button = Make<QPushButton>(&window, "NarrowButton");
    button->setText(longText);
    button->setGeometry(0, 80, textWidth / 2, 30);
    auto* check = Make<QCheckBox>(&window, "NarrowCheckBox");
    check->setText("Completion Flag 1");
    // Room for the first word of three at most, before the indicator takes its share.
    check->setGeometry(0, 120, window.fontMetrics().horizontalAdvance("Completion"), 30);
    auto* group = Make<QGroupBox>(&window, "NarrowGroupBox");
    group->setTitle(longText);
    group->setGeometry(0, 160, textWidth / 2, 40);
    auto* outside = Make<QPushButton>(&window, "OutsideButton");
    outside->setText("OK");
    // Its text fits; the fault is its place. 350 + 75 = 425 and 380 + 25 = 405 both lie beyond the
    // 400x400 window.
    outside->setGeometry(350, 380, 75, 25);
    auto* combo = Make<QComboBox>(&window, "NarrowCombo");
    // The first entry added becomes the current one, so the long text is also what the closed box
    // has to show.
    combo->addItems({"Hell (Baron/Baroness/King/Queen)", "Normal"});
    combo->setGeometry(0, 210, textWidth / 3, 25);
    auto* table = Make<QTableWidget>(&window, "CorpseTable");
    table->setGeometry(0, 240, 200, 100);
    table->setColumnCount(1);
    table->setRowCount(2);
    // Far too narrow for the name in the first row.
    table->setColumnWidth(0, 60);
    table->setItem(0, 0, new QTableWidgetItem("The Generals Tan Do Li Ga"));
    table->setItem(1, 0, new QTableWidgetItem("Ok"));
    auto* browser = Make<QTextBrowser>(&window, "SmallBrowser");
    // Without this the browser could scroll and its text would not count as cut.
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setHtml("Visit <a href=\"https://example.org\">the page</a> for the latest version");
    browser->setGeometry(200, 240, 100, 30);
    window.show();

    const auto lines = ClippedTexts(window);
    for (const char* name : {"CutLabel", "NarrowButton", "NarrowCheckBox", "NarrowGroupBox", "OutsideButton",
                             "NarrowCombo", "CorpseTable", "SmallBrowser"})
        EXPECT_TRUE(Names(lines, name)) << name << "\n" << Joined(lines);
    EXPECT_FALSE(Names(lines, "FittingLabel")) << Joined(lines);

    // Given room, the same texts pass.
    QWidget roomy;
    auto* layout = new QVBoxLayout(&roomy);
    auto* label = new QLabel(longText, &roomy);
    auto* wide = new QPushButton(longText, &roomy);
    auto* box = new QComboBox(&roomy);
    box->addItems({"Hell (Baron/Baroness/King/Queen)", "Normal"});
    // The layout gives the widgets the sizes they ask for, unlike the fixed geometries above, so
    // any line here would be a false alarm of the checks.
    for (QWidget* w : std::initializer_list<QWidget*>{label, wide, box}) layout->addWidget(w);
    roomy.show();
    // The second call is part of the failure message and runs just when the expectation fails.
    EXPECT_TRUE(ClippedTexts(roomy).empty()) << Joined(ClippedTexts(roomy));
}

}  // namespace
}  // namespace tallowby::test
