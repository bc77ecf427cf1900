// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallowby {
namespace {

TEST(MessageTable, HoldsOneEnglishTextPerMessageInOrder) {
    ASSERT_TRUE(MessageTable::IsComplete());
    for (int i = 0; i < static_cast<int>(MessageId::Count); ++i)
        EXPECT_STRNE(MessageTable::English(static_cast<MessageId>(i)), "") << i;
    EXPECT_STREQ(MessageTable::English(MessageId::Count), "");
}

// Arguments go in by number, once: a marker in an argument, a marker
// without an argument and a lone % stay as they are.
TEST(MessageTable, FillPutsEachArgumentInItsPlaceInOnePass) {
    struct Case {
        const char* pattern;
        std::vector<std::string> arguments;
        const char* filled;
    };
    for (const Case& c : {
             Case{"%1 and %2", {"a", "b"}, "a and b"},
             Case{"%2 before %1", {"a", "b"}, "b before a"},
             Case{"%1 twice %1", {"x"}, "x twice x"},
             Case{"%1, %2", {"%2", "%1"}, "%2, %1"},
             Case{"%1 of %3", {"a", "b"}, "a of %3"},
             Case{"100% of %1%", {"it"}, "100% of it%"},
             Case{"%0 and %", {"a"}, "%0 and %"},
             Case{"", {"a"}, ""},
         }) {
        EXPECT_EQ(MessageTable::Fill(c.pattern, c.arguments), c.filled) << c.pattern;
    }
}

TEST(Text, EnglishFillsMessagesWithinMessages) {
    const Text reason(MessageId::ByteWouldChange, {"600"});
    EXPECT_EQ(Text(MessageId::WriteBackWarning, {reason}).English(),
              "This file would not be written back exactly as it was read (the byte at offset 600 would change). "
              "Saving it may damage the character: keep a copy of the file.");
    // A text taken as it is keeps its markers: a file named "%1" is no marker.
    EXPECT_EQ(Text(MessageId::TwoLines, {MessageId::FailedToOpen, "/saves/%1.d2s"}).English(),
              "Failed to open file\n/saves/%1.d2s");
    EXPECT_EQ(Text("%1 as it is").English(), "%1 as it is");
}

TEST(Text, EqualTextsAreTheSameMessageWithTheSameArguments) {
    EXPECT_EQ(Text(MessageId::EarName, {"Wirt"}), Text(MessageId::EarName, {"Wirt"}));
    EXPECT_NE(Text(MessageId::EarName, {"Wirt"}), Text(MessageId::EarName, {"Griswold"}));
    // The English of a message is not the message.
    EXPECT_NE(Text(MessageId::SocketPlace), Text(MessageTable::English(MessageId::SocketPlace)));
    EXPECT_TRUE(Text().Empty());
    EXPECT_TRUE(Text("").Empty());
    EXPECT_FALSE(Text(MessageId::SocketPlace).Empty());
}

}  // namespace
}  // namespace tallowby
