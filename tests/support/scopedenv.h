// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include "base/windowsfiles.h"
#endif

namespace tallowby::test {

// The variable naming the folder that holds the user's data, backups among it.
#ifdef _WIN32
inline constexpr const char* kDataHomeVariable = "LOCALAPPDATA";
#else
inline constexpr const char* kDataHomeVariable = "XDG_DATA_HOME";
#endif

// Sets an environment variable (or removes it, for no value) for one scope and
// puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
#ifdef _WIN32
        // The environment is UTF-16 there; values travel as UTF-8.
        if (const wchar_t* old = _wgetenv(WindowsFiles::WideFromUtf8(name_).c_str()))
            old_ = WindowsFiles::Utf8FromWide(old);
#else
        if (const char* old = std::getenv(name)) old_ = old;
#endif
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
        _wputenv_s(WindowsFiles::WideFromUtf8(name_).c_str(), value ? WindowsFiles::WideFromUtf8(*value).c_str() : L"");
#else
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
#endif
    }
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace tallowby::test
