// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "app/recentfiles.h"

#include <QString>
#include <algorithm>
#include <utility>

namespace tallowby {

// Keeps a bounded list of file names in which Append and Opened both look for an equal name
// through SameFileName before adding one.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool SameFileName(const std::string& a, const std::string& b) {
#if defined(_WIN32) || defined(__APPLE__)
    return SameTextIgnoringCase(a, b);
#else
    return a == b;
#endif
}

void RecentFiles::Append(std::string entry) {
    // Of two equal names the first one read stays; once the list is full, further entries are
    // ignored.
    const bool known =
        std::any_of(entries_.begin(), entries_.end(), [&](const std::string& e) { return SameFileName(e, entry); });
    if (!known && entries_.size() < capacity_) entries_.push_back(std::move(entry));
}

void RecentFiles::Opened(const std::string& name) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const std::string& e) { return SameFileName(e, name); });
    if (found != entries_.end()) {
        // Only two entries move: opening C in A, B, C gives C, B, A.
        std::iter_swap(found, entries_.begin());
        return;
    }
    entries_.insert(entries_.begin(), name);
    // With capacity 0 this removes the name just inserted.
    if (entries_.size() > capacity_) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(capacity_));
}

}  // namespace tallowby
