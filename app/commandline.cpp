// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/filenames.h"

namespace tallowby {

namespace {

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    Parser() {
        parser.setApplicationDescription(QCoreApplication::translate(
            "tallowby::CommandLine", "Character and item editor for early Diablo II saves"));
        parser.addPositionalArgument(
            QStringLiteral("files"),
            QCoreApplication::translate("tallowby::CommandLine", "Character save files (.d2s) to open."),
            QCoreApplication::translate("tallowby::CommandLine", "[files...]"));
    }
};

bool IsOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

// Whether `argument` is an option of Qt's own that the application object
// takes before the program sees its arguments (-platform, -style, ...; Qt
// accepts them with one dash or two).
bool IsToolkitOption(const char* argument) {
    std::string name(argument + 1);
    if (!name.empty() && name.front() == '-') name.erase(0, 1);
    name = name.substr(0, name.find('='));
    for (const char* option : {"platform",
                               "platformpluginpath",
                               "platformtheme",
                               "plugin",
                               "qwindowgeometry",
                               "qwindowicon",
                               "qwindowtitle",
                               "reverse",
                               "session",
                               "display",
                               "geometry",
                               "style",
                               "stylesheet",
                               "widgetcount",
                               "nograb",
                               "dograb",
                               "sync",
                               "name",
                               "title",
                               "visual",
                               "ncols",
                               "cmap",
                               "qmljsdebugger",
                               "testability"})
        if (name == option) return true;
    return false;
}

}  // namespace

bool CommandLine::AsksForInformation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) return false;
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(a, option) == 0) return true;
        // An option nobody knows is answered with the usage on the terminal,
        // before a window system is needed.
        if (IsOption(a) && !IsToolkitOption(a)) return true;
    }
    return false;
}

int CommandLine::PrintInformation(const QCoreApplication& app) {
    Parser p;
    if (!p.parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(p.parser.errorText()), qPrintable(p.parser.helpText()));
        return 2;
    }
    // Both end the program with status 0; --help-all, which the parser
    // offers too, shows the same help.
    if (p.parser.isSet(p.version)) p.parser.showVersion();
    p.parser.showHelp(0);
}

bool CommandLine::Parse(const QStringList& arguments, int argc, char** argv) {
    Parser p;
    if (!p.parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(p.parser.errorText()), qPrintable(p.parser.helpText()));
        return false;
    }
    // The files as given: argv holds their bytes, which QString may not keep.
    files_.clear();
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnd && std::strcmp(argv[i], "--") == 0) {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && IsOption(argv[i])) continue;
        files_.emplace_back(argv[i]);
    }
    // Should the two readings disagree, the parser's list holds.
    const QStringList positional = p.parser.positionalArguments();
    if (static_cast<qsizetype>(files_.size()) != positional.size()) {
        files_.clear();
        for (const QString& name : positional) files_.push_back(FileNameToCore(name));
    }
    return true;
}

}  // namespace tallowby
