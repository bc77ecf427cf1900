// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
#pragma once

#include <windows.h>

#include <random>
#include <stdexcept>
#include <string>

namespace tallowby::test {

// Gives this process a registry key of its own in place of the current
// user's keys (HKEY_CURRENT_USER) for one scope, and removes that key
// afterwards: tests that change the program's settings there then neither
// touch the user's settings nor meet the settings of tests running beside
// them. Windows only; programs the test starts still see the user's keys.
class PrivateUserRegistry {
public:
    PrivateUserRegistry() : name_(L"Software\\Tallowby-test-" + std::to_wstring(std::random_device()())) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr) !=
            ERROR_SUCCESS)
            throw std::runtime_error("no registry key for the test");
        if (RegOverridePredefKey(HKEY_CURRENT_USER, key_) != ERROR_SUCCESS) {
            RegCloseKey(key_);
            throw std::runtime_error("the test's registry key cannot stand in for the user's keys");
        }
    }
    ~PrivateUserRegistry() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
    }
    PrivateUserRegistry(const PrivateUserRegistry&) = delete;
    PrivateUserRegistry& operator=(const PrivateUserRegistry&) = delete;

private:
    std::wstring name_;
    HKEY key_ = nullptr;
};

}  // namespace tallowby::test
