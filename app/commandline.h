// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QStringList>
#include <string>
#include <vector>

class QCoreApplication;

namespace tallowby {

// The program's command line: `--help` and `--version`, answered on the
// terminal without opening a window (and without a display), and the save
// files to open.
class CommandLine {
public:
    // Whether the arguments ask for the help or the version text, which need
    // no display: the caller answers them with a QCoreApplication before any
    // window system is opened.
    static bool AsksForInformation(int argc, char** argv);

    // Prints the help or the version text for the arguments of `app`, and
    // returns the program's exit status.
    static int PrintInformation(const QCoreApplication& app);

    // Reads the arguments left once the application took its own (its
    // arguments(), and the same in argv): the files to open, each as the
    // bytes it was given, since a name need not be UTF-8. False, after a
    // message on standard error, for an unknown option.
    bool Parse(const QStringList& arguments, int argc, char** argv);

    const std::vector<std::string>& Files() const { return files_; }

private:
    std::vector<std::string> files_;
};

}  // namespace tallowby
