// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <QLineEdit>
#include <QString>
#include <map>
#include <set>

namespace tallowby {

// What a window's edit boxes were last given to show, so that showing the
// document again after a change leaves alone a box that holds a text the
// window did not put there and did not store: typing not yet committed, or a
// text that did not convert and waits to be put right.
class BoxTexts {
public:
    // Whether showing the document again, while `keepTyping`, leaves `edit`
    // as it is: it holds such a text and was not stored since the last Shown.
    bool Keeps(const QLineEdit* edit, bool keepTyping) const {
        if (!keepTyping || stored_.contains(edit)) return false;
        const auto shown = shown_.find(edit);
        return edit->isModified() || (shown != shown_.end() && shown->second != edit->text());
    }
    // `edit` is given `text` to show.
    void Showing(const QLineEdit* edit, const QString& text) { shown_[edit] = text; }
    // The box's text was stored (or refused for good): the next showing of
    // the document replaces it.
    void Stored(QLineEdit* edit) {
        edit->setModified(false);
        stored_.insert(edit);
    }
    // The document has been shown.
    void Shown() { stored_.clear(); }

private:
    std::map<const QLineEdit*, QString> shown_;
    std::set<const QLineEdit*> stored_;
};

}  // namespace tallowby
