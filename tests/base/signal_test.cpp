// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "base/signal.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tallowby {
namespace {

// Checks how long a listener goes on being told: its Connection ends that when dropped or
// destroyed, carries it along when moved, and may outlive the signal. Captured lists and a counter
// record what was heard, so a call too many, too few or out of order fails the comparison.
TEST(Signal, TellsEveryListenerInOrderUntilItsConnectionGoes) {
    Signal<int> signal;
    std::vector<std::string> heard;
    Connection first = signal.Connect([&](int v) { heard.push_back("first " + std::to_string(v)); });
    std::optional<Connection> second = signal.Connect([&](int v) { heard.push_back("second " + std::to_string(v)); });
    signal.Emit(1);
    second.reset();
    signal.Emit(2);
    first.Drop();
    signal.Emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    EXPECT_FALSE(signal.HasListeners());
}

TEST(Signal, AListenerMayDropOthersAndConnectNewOnesWhileTold) {
    Signal<> signal;
    std::vector<std::string> heard;
    Connection later;
    Connection added;
    Connection first = signal.Connect([&] {
        heard.push_back("first");
        later.Drop();
        // The list has one entry only in the first round, so one listener is added. It is not told
        // in the Emit that added it, and the dropped one is never told: first, then first and
        // added.
        if (heard.size() == 1) added = signal.Connect([&] { heard.push_back("added"); });
    });
    later = signal.Connect([&] { heard.push_back("later"); });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Signal, AMovedConnectionKeepsTellingAndOneOutlivingItsSignalIsHarmless) {
    int heard = 0;
    Connection kept;
    {
        Signal<> signal;
        Connection made = signal.Connect([&] { ++heard; });
        kept = std::move(made);
        // A moved-from connection holds nothing: dropping it leaves the moved one telling.
        // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): the use is the point
        made.Drop();
        signal.Emit();
    }
    // The signal is gone by now, so this drop must not reach for it.
    kept.Drop();
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace tallowby
