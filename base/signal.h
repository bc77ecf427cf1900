// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tallowby {

// A listener's hold on a Signal: the listener is told while the connection
// lives; it stops being told when the connection goes or is dropped. Outliving
// its signal is harmless.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> drop) : drop_(std::move(drop)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : drop_(std::exchange(other.drop_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Drop();
            drop_ = std::exchange(other.drop_, {});
        }
        return *this;
    }
    ~Connection() { Drop(); }

    // Stops the telling now.
    void Drop() {
        if (auto drop = std::exchange(drop_, {})) drop();
    }

private:
    std::function<void()> drop_;
};

// Tells any number of listeners of something that happened, in the order they
// connected. A listener may connect others or drop any connection, its own
// among them, while it is told: one dropped is not told after that, one
// connected is told from the next emission on.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // Moved, the listeners go with it (a document returned by value).
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    [[nodiscard]] Connection Connect(Listener listener) {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return !slot->connected; });
        auto slot = std::make_shared<Slot>(std::move(listener));
        slots_.push_back(slot);
        return Connection([weak = std::weak_ptr<Slot>(slot)] {
            if (const auto held = weak.lock()) held->connected = false;
        });
    }

    void Emit(const Args&... args) const {
        // A copy of the list: telling one may change who is connected.
        const std::vector<std::shared_ptr<Slot>> told = slots_;
        for (const auto& slot : told)
            if (slot->connected) slot->listener(args...);
    }

    bool HasListeners() const {
        return std::any_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->connected; });
    }

private:
    struct Slot {
        explicit Slot(Listener l) : listener(std::move(l)) {}
        Listener listener;
        bool connected = true;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace tallowby
