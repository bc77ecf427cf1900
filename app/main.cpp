// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/commandline.h"
#include "app/tallowbyapplication.h"
#include "app/tmainform.h"
#include "character/tmdichild.h"
#include "platform/itemclipboard.h"
#include "platform/qtdialogs.h"
#include "platform/qtsettings.h"
#include "platform/translations.h"

int main(int argc, char** argv) {
    // --help and --version print their text and end, with no display needed.
    if (tallowby::CommandLine::AsksForInformation(argc, argv)) {
        QCoreApplication info(argc, argv);
        tallowby::TallowbyApplication::SetIdentity(info);
        tallowby::Translations::Install(info);
        return tallowby::CommandLine::PrintInformation(info);
    }
    tallowby::TallowbyApplication app(argc, argv);
    tallowby::Translations::Install(app);
    tallowby::CommandLine commandLine;
    if (!commandLine.Parse(app.arguments(), argc, argv)) return 2;
    tallowby::QtSettings settings;
    tallowby::QtDialogs dialogs(nullptr);
    tallowby::QtClipboardTransport clipboard;
    tallowby::TMainForm mainForm({settings, dialogs, clipboard, tallowby::TallowbyApplication::TemplatePath()});
    dialogs.SetParent(&mainForm);
    mainForm.show();
    // Files named on the command line open as a recent-file entry does.
    mainForm.OpenCommandLineFiles(commandLine.Files());
    return app.exec();
}
