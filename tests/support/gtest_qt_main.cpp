// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include <QApplication>

#include <gtest/gtest.h>

// Window tests run inside one QApplication on the offscreen platform, also
// when CTest lists the tests (that run does not get the test's environment).
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
