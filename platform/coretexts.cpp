// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "platform/coretexts.h"

#include <QCoreApplication>
#include <vector>

namespace tallowby {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString CoreTexts::Translate(const Text& text) { return Translate(text, &FromUtf8); }

QString CoreTexts::Translate(const Text& text, AsIsReading asIs) {
    if (!text.IsMessage()) return asIs(text.AsIs());
    QString form = QCoreApplication::translate(kContext, MessageTable::English(text.Id()));
    if (text.Arguments().empty()) return form;
    // The markers are ASCII, so the translated form takes its translated
    // arguments in UTF-8, in one pass as the English does.
    std::vector<std::string> arguments;
    arguments.reserve(text.Arguments().size());
    for (const Text& argument : text.Arguments()) arguments.push_back(Translate(argument, asIs).toStdString());
    return QString::fromStdString(MessageTable::Fill(form.toStdString(), arguments));
}

}  // namespace tallowby
