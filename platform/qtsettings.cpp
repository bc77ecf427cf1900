// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#include "platform/qtsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "base/settingnames.h"

namespace tallowby {

namespace {

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Whether `key` names `wanted`; like the registry, letter case does not
// matter and the leading backslash may be left out.
bool IsKey(std::string_view key, std::string_view wanted) {
    const auto strip = [](std::string_view k) {
        if (!k.empty() && k.front() == '\\') k.remove_prefix(1);
        return ToQt(k);
    };
    return strip(key).compare(strip(wanted), Qt::CaseInsensitive) == 0;
}

#ifdef Q_OS_WIN
constexpr const char* kRegistryRoot = "HKEY_CURRENT_USER";

QString RegistryPath(std::string_view key) {
    QString path = ToQt(key);
    if (!path.startsWith(QLatin1Char('\\'))) path.prepend(QLatin1Char('\\'));
    return QLatin1String(kRegistryRoot) + path;
}

// Whether the registry key exists, asked of its parent so that nothing is
// created.
bool RegistryKeyExists(std::string_view key) {
    const QString path = RegistryPath(key);
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
    QSettings parent(path.left(cut), QSettings::NativeFormat);
    return parent.childGroups().contains(path.mid(cut + 1), Qt::CaseInsensitive);
}
#endif

}  // namespace

QtSettings::Locations QtSettings::DefaultLocations() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
    Locations where;
    where.configFile = (config + QStringLiteral("/Tallowby/Tallowby.conf")).toStdString();
    where.winePrefix = DefaultWinePrefix();
    return where;
}

QtSettings::QtSettings() : QtSettings(DefaultLocations()) {}

QtSettings::QtSettings(Locations locations) : locations_(std::move(locations)) {}

QtSettings::~QtSettings() = default;

bool QtSettings::OpenKey(std::string_view key, OpenMode mode) {
    CloseKey();
    if (IsKey(key, SettingNames::kOwnKey)) return OpenOwnKey(mode);
    // The game's key is never created: the program only reads it.
    if (IsKey(key, SettingNames::kGameKey)) return OpenGameKey();
    return false;
}

bool QtSettings::OpenOwnKey(OpenMode mode) {
#ifdef Q_OS_WIN
    // The registry key is created by the first write.
    if (mode == OpenMode::ExistingOnly && !RegistryKeyExists(SettingNames::kOwnKey)) return false;
    settings_ = std::make_unique<QSettings>(RegistryPath(SettingNames::kOwnKey), QSettings::NativeFormat);
#else
    const QString path = QString::fromStdString(locations_.configFile);
    const QFileInfo file(path);
    if (!file.exists()) {
        if (mode == OpenMode::ExistingOnly) return false;
        if (!QDir().mkpath(file.absolutePath())) return false;
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    } else if (!file.isFile()) {
        return false;
    }
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
#endif
    open_ = OpenKeyKind::Own;
    return true;
}

bool QtSettings::OpenGameKey() {
#ifdef Q_OS_WIN
    if (!RegistryKeyExists(SettingNames::kGameKey)) return false;
    settings_ = std::make_unique<QSettings>(RegistryPath(SettingNames::kGameKey), QSettings::NativeFormat);
#else
    wineKey_ = ReadWineUserKey(locations_.winePrefix, SettingNames::kGameKey);
    if (!wineKey_) return false;
#endif
    open_ = OpenKeyKind::Game;
    return true;
}

std::optional<std::string> QtSettings::ReadString(std::string_view name) {
    if (wineKey_) {
        const WineRegistryValue* value = wineKey_->Find(name);
        if (!value || value->kind != WineRegistryValue::Kind::Text) return std::nullopt;
        // The save folder is a Windows path inside the prefix; hand out the
        // local folder behind it.
        if (IsKey(name, SettingNames::kGameSavePath)) return WindowsPathToWinePath(value->text, locations_.winePrefix);
        return value->text;
    }
    if (!settings_) return std::nullopt;
    const QVariant value = settings_->value(ToQt(name));
    // Numbers (registry DWORDs) and lists are not text.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString().toStdString();
}

std::optional<std::int32_t> QtSettings::ReadInteger(std::string_view name) {
    if (wineKey_) {
        const WineRegistryValue* value = wineKey_->Find(name);
        if (!value || value->kind != WineRegistryValue::Kind::Number) return std::nullopt;
        return static_cast<std::int32_t>(value->number);
    }
    if (!settings_) return std::nullopt;
    const QVariant value = settings_->value(ToQt(name));
    bool ok = false;
    int number = 0;
    if (value.typeId() == QMetaType::Int) {
        number = value.toInt(&ok);  // a registry DWORD
    } else if (value.typeId() == QMetaType::QString) {
        number = value.toString().toInt(&ok, 10);  // INI files hold every value as text
    }
    if (!ok) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

bool QtSettings::WriteString(std::string_view name, std::string_view value) {
    if (open_ != OpenKeyKind::Own) return false;
    const QString text = ToQt(value);
    // A value that already holds the text is not written again: the program
    // stores its whole recent-file list at every start, and each write of the
    // file is a flush to disk.
    const QVariant stored = settings_->value(ToQt(name));
    if (stored.typeId() == QMetaType::QString && stored.toString() == text) return true;
    settings_->setValue(ToQt(name), text);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool QtSettings::WriteInteger(std::string_view name, std::int32_t value) {
    if (open_ != OpenKeyKind::Own) return false;
#ifdef Q_OS_WIN
    const QVariant number = static_cast<int>(value);  // a DWORD
#else
    // INI files hold every value as text; storing the digits keeps a value read
    // back in this session the same as after a restart.
    const QVariant number = QString::number(value);
#endif
    // As for texts, a value already held is not written again.
    const QVariant stored = settings_->value(ToQt(name));
    if (stored.typeId() == number.typeId() && stored == number) return true;
    settings_->setValue(ToQt(name), number);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool QtSettings::ValueExists(std::string_view name) {
    if (wineKey_) return wineKey_->Find(name) != nullptr;
    return settings_ && settings_->contains(ToQt(name));
}

void QtSettings::CloseKey() {
    if (settings_) settings_->sync();
    settings_.reset();
    wineKey_.reset();
    open_ = OpenKeyKind::None;
}

}  // namespace tallowby
