// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/itemclipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace tallowby {

void SetItemPayload(QMimeData& data, const std::vector<std::uint8_t>& payload) {
    const QByteArray bytes(reinterpret_cast<const char*>(payload.data()), static_cast<qsizetype>(payload.size()));
    data.setData(QString::fromLatin1(QtClipboardTransport::kMimeType), bytes);
#ifdef Q_OS_WIN
    data.setData(QString::fromLatin1(QtClipboardTransport::kWindowsMimeType), bytes);
#endif
}

QMimeData* MakeItemMimeData(const std::vector<std::uint8_t>& payload) {
    auto* data = new QMimeData;
    SetItemPayload(*data, payload);
    return data;
}

std::optional<std::vector<std::uint8_t>> ItemPayloadOf(const QMimeData& data) {
    for (const char* format : {QtClipboardTransport::kMimeType, QtClipboardTransport::kWindowsMimeType}) {
        const QString name = QString::fromLatin1(format);
        if (!data.hasFormat(name)) continue;
        const QByteArray bytes = data.data(name);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    return std::nullopt;
}

bool QtClipboardTransport::SetItemPayload(const std::vector<std::uint8_t>& payload) {
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) return false;
    // The clipboard takes ownership; a new QMimeData drops every other format.
    clipboard->setMimeData(MakeItemMimeData(payload));
    return true;
}

std::optional<std::vector<std::uint8_t>> QtClipboardTransport::GetItemPayload() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    return ItemPayloadOf(*data);
}

bool QtClipboardTransport::SetItemListPayload(const std::vector<std::uint8_t>& list) {
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kListMimeType),
                  QByteArray(reinterpret_cast<const char*>(list.data()), static_cast<qsizetype>(list.size())));
    clipboard->setMimeData(data);
    return true;
}

std::optional<std::vector<std::uint8_t>> QtClipboardTransport::GetItemListPayload() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString name = QString::fromLatin1(kListMimeType);
    if (!data || !data->hasFormat(name)) return std::nullopt;
    const QByteArray bytes = data->data(name);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace tallowby
