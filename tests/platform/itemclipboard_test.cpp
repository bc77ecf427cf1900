// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/itemclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace tallowby {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both transports keep the same contract.
template <typename Transport>
class ClipboardTransportTest : public testing::Test {
protected:
    // The system clipboard outlives a single test, so it is emptied first; a payload left by an
    // earlier test would break the opening check for nullopt.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    Transport transport;
};

using Transports = testing::Types<QtClipboardTransport, MemoryClipboardTransport>;
TYPED_TEST_SUITE(ClipboardTransportTest, Transports);

TYPED_TEST(ClipboardTransportTest, PayloadsRoundTrip) {
    EXPECT_EQ(this->transport.GetItemPayload(), std::nullopt);

    // One byte of each value, 0 to 255, so a transport that treats the payload as text would alter
    // it.
    Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    // An empty payload has to come back as an empty vector, which is not the same as nullopt, and
    // four zero bytes catch code that stops at a NUL.
    for (const Bytes& payload : {Bytes{}, Bytes{0, 0, 0, 0}, all}) {
        ASSERT_TRUE(this->transport.SetItemPayload(payload));
        EXPECT_EQ(this->transport.GetItemPayload(), payload);
    }
}

TEST(QtClipboardTransportTest, ReplacesEveryOtherFormat) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QtClipboardTransport transport;

    clipboard->setText(QStringLiteral("some text"));
    EXPECT_EQ(transport.GetItemPayload(), std::nullopt);

    ASSERT_TRUE(transport.SetItemPayload({1, 2, 3}));
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText());
    // The list must hold exactly one format, so the text set before is gone.
    EXPECT_EQ(data->formats(), QStringList{QString::fromLatin1(QtClipboardTransport::kMimeType)});
    EXPECT_EQ(data->data(QString::fromLatin1(QtClipboardTransport::kMimeType)), QByteArray("\x01\x02\x03"));

    // Text from elsewhere takes the item's place, so the transport may not answer from a copy it
    // kept.
    clipboard->setText(QStringLiteral("other text"));
    EXPECT_EQ(transport.GetItemPayload(), std::nullopt);
}

// Another program's item, offered under the registered Windows format only.
TEST(QtClipboardTransportTest, ReadsTheWindowsFormatName) {
    auto* data = new QMimeData;
    // The length 2 is needed because the second byte is zero; without it QByteArray would stop
    // there and hold only the 7.
    data->setData(QString::fromLatin1(QtClipboardTransport::kWindowsMimeType), QByteArray("\x07\x00", 2));
    // The clipboard takes ownership of the data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(QtClipboardTransport().GetItemPayload(), (Bytes{7, 0}));
}

TEST(MemoryClipboardTransportTest, RefusedSetKeepsTheClipboard) {
    MemoryClipboardTransport transport;
    transport.payload = Bytes{9};
    transport.refuseSet = true;
    // The refused call returns false and the old payload, 9, stays in place.
    EXPECT_FALSE(transport.SetItemPayload({1}));
    EXPECT_EQ(transport.GetItemPayload(), Bytes{9});
}

}  // namespace
}  // namespace tallowby
