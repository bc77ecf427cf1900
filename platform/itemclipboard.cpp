// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/itemclipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace tallowby {

namespace {

// The length is passed explicitly, so zero bytes inside the payload do not end it; the array holds
// its own copy.
QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// No value means the format is absent; a format present with no bytes gives an empty vector
// instead.
std::optional<std::vector<std::uint8_t>> BytesOf(const QMimeData& data, const char* format) {
    const QString name = QString::fromLatin1(format);
    if (!data.hasFormat(name)) return std::nullopt;
    const QByteArray bytes = data.data(name);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The system clipboard; none without a QGuiApplication.
QClipboard* SystemClipboard() {
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication, which has no clipboard to ask for.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// The clipboard's data; none without one.
const QMimeData* ClipboardData() {
    QClipboard* clipboard = SystemClipboard();
    // The clipboard keeps ownership of this object and may replace it when its contents change, so
    // callers copy the bytes out at once and do not keep the pointer.
    return clipboard ? clipboard->mimeData() : nullptr;
}

// Puts new data on the clipboard, which takes ownership; a new QMimeData
// drops every other format.
bool SetClipboardData(QMimeData* data) {
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) {
        // Ownership passes to this function even on failure, so callers can hand over a fresh
        // object and forget it.
        delete data;
        return false;
    }
    clipboard->setMimeData(data);
    return true;
}

}  // namespace

// Other formats already in `data` stay; only these are set.
void SetItemPayload(QMimeData& data, const std::vector<std::uint8_t>& payload) {
    const QByteArray bytes = Bytes(payload);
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
    // The first format present wins, even with empty bytes. Both names are tried on every
    // platform, though the second is written only on Windows.
    for (const char* format : {QtClipboardTransport::kMimeType, QtClipboardTransport::kWindowsMimeType})
        if (auto bytes = BytesOf(data, format)) return bytes;
    return std::nullopt;
}

QMimeData* MakeItemListMimeData(const std::vector<std::uint8_t>& list) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(QtClipboardTransport::kListMimeType), Bytes(list));
    return data;
}

std::optional<std::vector<std::uint8_t>> ItemListPayloadOf(const QMimeData& data) {
    return BytesOf(data, QtClipboardTransport::kListMimeType);
}

bool QtClipboardTransport::SetItemPayload(const std::vector<std::uint8_t>& payload) {
    return SetClipboardData(MakeItemMimeData(payload));
}

std::optional<std::vector<std::uint8_t>> QtClipboardTransport::GetItemPayload() {
    const QMimeData* data = ClipboardData();
    return data ? ItemPayloadOf(*data) : std::nullopt;
}

bool QtClipboardTransport::SetItemListPayload(const std::vector<std::uint8_t>& list) {
    // The new object carries no item format, so GetItemPayload then finds nothing until an item is
    // put there again.
    return SetClipboardData(MakeItemListMimeData(list));
}

std::optional<std::vector<std::uint8_t>> QtClipboardTransport::GetItemListPayload() {
    const QMimeData* data = ClipboardData();
    return data ? ItemListPayloadOf(*data) : std::nullopt;
}

}  // namespace tallowby
