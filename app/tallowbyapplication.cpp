// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/tallowbyapplication.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

#include "base/dialogs.h"
#include "platform/coretexts.h"
#include "platform/filenames.h"

namespace tallowby {

// Names the program to Qt, catches what event handlers throw and finds the template character's
// file. The desktop file name is set here and not in SetIdentity, which also takes a plain
// QCoreApplication that has no such property.
TallowbyApplication::TallowbyApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SetIdentity(*this);
    setDesktopFileName("io.github.tallowby.Tallowby");
}

void TallowbyApplication::SetIdentity(QCoreApplication& app) {
    app.setApplicationName("Tallowby");
    app.setOrganizationName("Tallowby");
    app.setApplicationVersion(TALLOWBY_VERSION);
}

bool TallowbyApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // The try block surrounds one event's delivery, so an exception ends that event's handling
        // and not the event loop.
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, CoreTexts::Translate(kApplicationTitle), QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, CoreTexts::Translate(kApplicationTitle), tr("An unexpected error occurred."));
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

std::string TallowbyApplication::TemplatePath() {
    const QString beside = QDir(applicationDirPath()).filePath("newbie.d2s");
    if (QFileInfo::exists(beside)) return FileNameToCore(beside);
    // For a program in /usr/bin this is /usr/bin/../share/tallowby/newbie.d2s, which cleanPath
    // shortens to /usr/share/tallowby/newbie.d2s.
    const QString installed = QDir(applicationDirPath()).filePath("../share/tallowby/newbie.d2s");
    if (QFileInfo::exists(installed)) return FileNameToCore(QDir::cleanPath(installed));
    return FileNameToCore(beside);
}

}  // namespace tallowby
