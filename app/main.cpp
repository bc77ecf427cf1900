#include "app/tallowbyapplication.h"
#include "app/tmainform.h"
#include "character/tmdichild.h"
#include "platform/itemclipboard.h"
#include "platform/qtdialogs.h"
#include "platform/qtsettings.h"
#include "platform/translations.h"

int main(int argc, char** argv) {
    tallowby::TallowbyApplication app(argc, argv);
    tallowby::Translations::Install(app);
    tallowby::QtSettings settings;
    tallowby::QtDialogs dialogs(nullptr);
    tallowby::QtClipboardTransport clipboard;
    tallowby::TMainForm mainForm({settings, dialogs, clipboard, tallowby::TallowbyApplication::TemplatePath()});
    dialogs.SetParent(&mainForm);
    mainForm.show();
    // Files named on the command line open as a recent-file entry does.
    const QStringList args = app.arguments();
    std::vector<std::string> files;
    for (qsizetype i = 1; i < args.size(); ++i) files.push_back(args[i].toStdString());
    mainForm.OpenFiles(files);
    return app.exec();
}
