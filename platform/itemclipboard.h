// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;

namespace tallowby {

// Carries the bytes of one item to and from the system clipboard, so that
// items move between characters and between running copies of the program.
// What the bytes hold is the caller's business.
class ClipboardTransport {
public:
    virtual ~ClipboardTransport() = default;

    // Puts the payload on the clipboard in the item format, replacing whatever
    // the clipboard held in every format. False when the clipboard cannot be
    // used.
    virtual bool SetItemPayload(const std::vector<std::uint8_t>& payload) = 0;

    // The payload when the clipboard holds the item format; no value otherwise.
    virtual std::optional<std::vector<std::uint8_t>> GetItemPayload() = 0;

    // Puts a list of several items (see MakeClipboardList) on the clipboard
    // in the list format, this program's own, replacing whatever the
    // clipboard held in every format. False when the clipboard cannot be used.
    virtual bool SetItemListPayload(const std::vector<std::uint8_t>& list) = 0;
    // The list when the clipboard holds the list format; no value otherwise.
    virtual std::optional<std::vector<std::uint8_t>> GetItemListPayload() = 0;
};

// The system clipboard through Qt, with the payload under the MIME type
// "application/x-diablo2item" (kMimeType); on Windows also under the
// registered clipboard format "Diablo2Item", which Qt names kWindowsMimeType.
// A list of several items goes under "application/x-tallowby-items"
// (kListMimeType) alone. Needs a QGuiApplication.
class QtClipboardTransport : public ClipboardTransport {
public:
    static constexpr const char* kMimeType = "application/x-diablo2item";
    static constexpr const char* kWindowsMimeType = "application/x-qt-windows-mime;value=\"Diablo2Item\"";
    static constexpr const char* kListMimeType = "application/x-tallowby-items";

    bool SetItemPayload(const std::vector<std::uint8_t>& payload) override;
    std::optional<std::vector<std::uint8_t>> GetItemPayload() override;
    bool SetItemListPayload(const std::vector<std::uint8_t>& list) override;
    std::optional<std::vector<std::uint8_t>> GetItemListPayload() override;
};

// The data that carries one item's payload, as the clipboard holds it and a
// drag carries it: the bytes under kMimeType (and, on Windows, under
// kWindowsMimeType), exactly as given. The caller owns the new object.
QMimeData* MakeItemMimeData(const std::vector<std::uint8_t>& payload);
// Puts the payload into `data` under the same types.
void SetItemPayload(QMimeData& data, const std::vector<std::uint8_t>& payload);
// The payload `data` carries under either type; no value when it has none.
std::optional<std::vector<std::uint8_t>> ItemPayloadOf(const QMimeData& data);

// The same for a list of several items (see MakeClipboardList), under
// kListMimeType alone.
QMimeData* MakeItemListMimeData(const std::vector<std::uint8_t>& list);
std::optional<std::vector<std::uint8_t>> ItemListPayloadOf(const QMimeData& data);

// A clipboard double for tests: one slot in memory. `payload` holds the item
// format's bytes and `list` the list format's, none when the clipboard holds
// something else; setting either drops the other, as the system clipboard does.
class MemoryClipboardTransport : public ClipboardTransport {
public:
    std::optional<std::vector<std::uint8_t>> payload;
    std::optional<std::vector<std::uint8_t>> list;
    bool refuseSet = false;  // setting fails and leaves the clipboard as it is

    bool SetItemPayload(const std::vector<std::uint8_t>& bytes) override {
        if (refuseSet) return false;
        payload = bytes;
        list.reset();
        return true;
    }
    std::optional<std::vector<std::uint8_t>> GetItemPayload() override { return payload; }
    bool SetItemListPayload(const std::vector<std::uint8_t>& bytes) override {
        if (refuseSet) return false;
        list = bytes;
        payload.reset();
        return true;
    }
    std::optional<std::vector<std::uint8_t>> GetItemListPayload() override { return list; }
};

}  // namespace tallowby
