// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUrl>
#include <string>

namespace tallowby {

// File names between the windows and the core. The core takes a name as the
// bytes the file system knows it by (UTF-8 on Windows, where the core turns
// it into the system's wide name). On Linux a name need not be valid UTF-8:
// the bytes a file name came with (the command line, a drop) are kept as they
// are, and a QString name from a dialog is turned into bytes with the
// platform's file-name encoding.
inline std::string FileNameToCore(const QString& name) {
#ifdef _WIN32
    return name.toStdString();
#else
    return QFile::encodeName(name).toStdString();
#endif
}

// A name of the core as text to show (captions, menus, messages). Bytes that
// are not text of the system's encoding show as replacement characters; the
// name itself stays as the core has it.
inline QString FileNameToDisplay(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

// The local file a URL names, as the core takes it; empty for a URL that is
// not a local file. A dropped file's URL carries its name's bytes
// percent-encoded, also those that are not UTF-8: they are decoded to the
// bytes themselves, not through text.
inline std::string LocalFileOfUrl(const QUrl& url) {
    if (!url.isLocalFile()) return {};
#ifdef _WIN32
    return url.toLocalFile().toStdString();
#else
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost")) return FileNameToCore(url.toLocalFile());
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
#endif
}

// What tells two names of one file apart from names of two files: the file's
// path with every link resolved, or, for a name of no file, its absolute path.
inline QString FileIdentity(const std::string& name) {
    const QFileInfo info(FileNameToDisplay(name));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace tallowby
