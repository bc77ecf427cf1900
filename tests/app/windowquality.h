// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/windowchecks.h"

namespace tallowby::test {

// The fonts a Debian desktop has; each window test runs in each of them, at
// the size the desktop gives its text.
inline std::vector<std::string> DesktopFonts() { return {"DejaVu Sans", "Liberation Sans", "Liberation Serif"}; }

// Uses one desktop font for the whole application while it lives.
class ApplicationFont {
public:
    explicit ApplicationFont(const std::string& family) : saved_(QApplication::font()) {
        QFont font = saved_;
        font.setFamily(QString::fromStdString(family));
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(saved_); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

    // Whether the family is installed: a test in a missing font proves nothing.
    static bool Installed(const std::string& family) {
        return QFontDatabase::families().contains(QString::fromStdString(family));
    }

private:
    QFont saved_;
};

inline std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

// Every control of `window` has an accessible name and every text its room.
inline void ExpectReadable(const QWidget& window, const std::string& what) {
    const auto unnamed = ControlsWithoutAccessibleName(window);
    EXPECT_TRUE(unnamed.empty()) << what << ": controls without an accessible name:\n" << Lines(unnamed);
    const auto clipped = ClippedTexts(window);
    EXPECT_TRUE(clipped.empty()) << what << ": texts without their room:\n" << Lines(clipped);
}

}  // namespace tallowby::test
