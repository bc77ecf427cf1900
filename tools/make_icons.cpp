// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// tallowby-make-icons: draws the program's icon and the icons of its two file
// types at build time, once per size, into a hicolor icon theme folder:
// ROOT/NxN/apps/tallowby.png, ROOT/NxN/mimetypes/application-x-d2s.png and
// ROOT/NxN/mimetypes/application-x-diablo2-item.png. The program's icon comes
// from the same code that draws the icon of the running program. Each file is
// read back and checked, so that a broken picture fails the build.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdio>

#include "app/toolbaricons.h"
#include "tools/fileicons.h"

namespace {

// Whether the picture has both see-through pixels (outside the shield) and
// solid ones (the shield).
bool LooksLikeTheIcon(const QImage& image) {
    bool clear = false;
    bool solid = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            clear = clear || alpha == 0;
            solid = solid || alpha == 255;
        }
    }
    return clear && solid;
}

bool WriteIcon(const QString& root, int size, const QString& context, const QString& name, const QPixmap& pixmap) {
    const QString folder = QStringLiteral("%1/%2x%2/%3").arg(root).arg(size).arg(context);
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tallowby-make-icons: cannot create %s\n", qPrintable(folder));
        return false;
    }
    if (!pixmap.save(file, "PNG")) {
        std::fprintf(stderr, "tallowby-make-icons: cannot write %s\n", qPrintable(file));
        return false;
    }
    const QImage back(file, "PNG");
    if (back.width() != size || back.height() != size || !back.hasAlphaChannel() || !LooksLikeTheIcon(back)) {
        std::fprintf(stderr, "tallowby-make-icons: %s does not hold a %d x %d icon\n", qPrintable(file), size, size);
        QFile::remove(file);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen; the build sets the platform too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "Usage: tallowby-make-icons ROOT SIZE...\n");
        return 2;
    }
    const QString root = QFileInfo(args[1]).absoluteFilePath();
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "tallowby-make-icons: '%s' is not an icon size\n", qPrintable(args[i]));
            return 2;
        }
        if (!WriteIcon(root, size, QStringLiteral("apps"), QStringLiteral("tallowby"),
                       tallowby::ToolBarIcons::ProgramPixmap(size)) ||
            !WriteIcon(root, size, QStringLiteral("mimetypes"), QStringLiteral("application-x-d2s"),
                       tallowby::FileIcons::SavePixmap(size)) ||
            !WriteIcon(root, size, QStringLiteral("mimetypes"), QStringLiteral("application-x-diablo2-item"),
                       tallowby::FileIcons::ItemFilePixmap(size)))
            return 1;
    }
    return 0;
}
