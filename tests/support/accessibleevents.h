// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "platform/accessiblelists.h"

// Catches the list values the windows announce to assistive technology while
// it lives: each as the list that sent it and the value it announced. One at
// a time.
class AccessibleValueEvents {
public:
    AccessibleValueEvents() {
        current = this;
        tallowby::ListValueListenerForTests() = &AccessibleValueEvents::Hear;
    }
    ~AccessibleValueEvents() {
        tallowby::ListValueListenerForTests() = nullptr;
        current = nullptr;
    }
    AccessibleValueEvents(const AccessibleValueEvents&) = delete;
    AccessibleValueEvents& operator=(const AccessibleValueEvents&) = delete;

    // The values announced for `object`, oldest first.
    std::vector<std::string> For(const QObject* object) const {
        std::vector<std::string> out;
        for (const auto& [sender, value] : events)
            if (sender == object) out.push_back(value.toStdString());
        return out;
    }
    void Clear() { events.clear(); }

private:
    static void Hear(QAccessibleValueChangeEvent& event) {
        if (current) current->events.emplace_back(event.object(), event.value().toString());
    }
    static inline AccessibleValueEvents* current = nullptr;
    std::vector<std::pair<const QObject*, QString>> events;
};
