// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <QApplication>
#include <string>

namespace tallowby {

// The program's application object. An error that no handler catches is shown
// in an error box and the program goes on with the next event.
class TallowbyApplication : public QApplication {
    Q_OBJECT
public:
    TallowbyApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The program's name, organisation and version, also for the
    // QCoreApplication that answers --help and --version.
    static void SetIdentity(QCoreApplication& app);

    // The template character: beside the program, else in share/tallowby/ of
    // the install prefix. When neither exists, the path beside the program.
    static std::string TemplatePath();
};

}  // namespace tallowby
