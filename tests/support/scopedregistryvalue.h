// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/windowsfiles.h"

namespace tallowby::test {

// Sets one value of a key under HKEY_CURRENT_USER (REG_DWORD or REG_SZ) for
// one scope, or removes it, and puts back afterwards what was there, so that
// a test leaves the user's settings as it found them. Windows only.
class ScopedRegistryValue {
public:
    struct Value {
        DWORD type;
        std::vector<BYTE> bytes;
    };

    static Value Number(DWORD number) {
        const auto* p = reinterpret_cast<const BYTE*>(&number);
        return {REG_DWORD, std::vector<BYTE>(p, p + sizeof number)};
    }
    static Value Text(const std::string& utf8) {
        const std::wstring wide = WindowsFiles::WideFromUtf8(utf8);
        const auto* p = reinterpret_cast<const BYTE*>(wide.c_str());
        return {REG_SZ, std::vector<BYTE>(p, p + (wide.size() + 1) * sizeof(wchar_t))};
    }
    static Value Binary(std::vector<BYTE> bytes) { return {REG_BINARY, std::move(bytes)}; }

    ScopedRegistryValue(std::string key, const std::string& name, const std::optional<Value>& value)
        : key_(WindowsFiles::WideFromUtf8(key.starts_with('\\') ? key.substr(1) : key)),
          name_(WindowsFiles::WideFromUtf8(name)) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                         &size) == ERROR_SUCCESS) {
            Value old{type, std::vector<BYTE>(size)};
            if (RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                             old.bytes.data(), &size) == ERROR_SUCCESS) {
                old.bytes.resize(size);
                old_ = std::move(old);
            }
        }
        Set(value);
    }
    ~ScopedRegistryValue() { Set(old_); }
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

private:
    void Set(const std::optional<Value>& value) {
        if (value)
            RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), value->type, value->bytes.data(),
                            static_cast<DWORD>(value->bytes.size()));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str());
    }
    std::wstring key_;
    std::wstring name_;
    std::optional<Value> old_;
};

}  // namespace tallowby::test
