// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#include "platform/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

#include "platform/coretexts.h"

namespace tallowby {

namespace {

const QString kFolder = QStringLiteral(":/translations");
const QString kPrefix = QStringLiteral("tallowby_");

// The language part of a language name: "de" for "de-DE", "de_AT" or "de".
QString LanguageOf(const QString& name) {
    const QLocale locale(name);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return {};
    return QLocale::languageToCode(locale.language());
}

// The program's translation, with two fallbacks. A window's tr() asks in
// the context of its class, "tallowby::TMDIChild", while its Designer form
// translates under the class name alone, "TMDIChild": a text not found under
// the full name is looked up among the form's texts. And a text of the
// core's message table handed to tr() (windows translate those through
// CoreTexts, which asks in the core's own context) is looked up among the
// core's texts.
class ProgramTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!text.isEmpty() || !context || std::strcmp(context, CoreTexts::kContext) == 0) return text;
        if (const char* scope = std::strrchr(context, ':'); scope && scope[1] != '\0')
            text = QTranslator::translate(scope + 1, sourceText, disambiguation, n);
        if (text.isEmpty()) text = QTranslator::translate(CoreTexts::kContext, sourceText, disambiguation, n);
        return text;
    }
};

}  // namespace

QStringList Translations::Available() {
    QStringList languages;
    const QStringList files = QDir(kFolder).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) languages << file.mid(kPrefix.size()).chopped(3);
    return languages;
}

QString Translations::Choose(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& wanted : uiLanguages) {
        const QString language = LanguageOf(wanted);
        if (language.isEmpty()) continue;
        if (language == QStringLiteral("en")) return {};
        for (const QString& offered : available) {
            if (LanguageOf(offered) == language) return offered;
        }
    }
    return {};
}

QString Translations::Install(QCoreApplication& app) { return Install(app, QLocale::system().uiLanguages()); }

QString Translations::Install(QCoreApplication& app, const QStringList& uiLanguages) {
    QString language = Choose(uiLanguages, Available());
    if (language.isEmpty()) return {};
    auto* own = new ProgramTranslator(&app);
    if (!own->load(kPrefix + language, kFolder) || !QCoreApplication::installTranslator(own)) {
        delete own;
        return {};
    }
    // Qt's own texts; without them (qt6-translations-l10n not installed) the
    // buttons of Qt's dialogs stay English.
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt))
        delete qt;
    return language;
}

}  // namespace tallowby
