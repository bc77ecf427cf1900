// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// The program's settings read from the current user's registry: numbers as
// the windows write them, as text, and anything else as missing.
#include "base/windowsregistry.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/scopedregistryvalue.h"

namespace tallowby {
namespace {

using test::ScopedRegistryValue;
using Value = ScopedRegistryValue::Value;

// A key of the test's own under HKEY_CURRENT_USER\Software, removed afterwards.
class RegistryKey : public ::testing::Test {
protected:
    // The random number keeps test runs at the same time out of each other's keys. The leading
    // backslash is one of two accepted spellings; the Windows call in TearDown needs it cut off.
    std::string key = "\\Software\\Tallowby-test-" + std::to_string(std::random_device()());
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, WindowsFiles::WideFromUtf8(key.substr(1)).c_str()); }
};

TEST_F(RegistryKey, NumbersAsDwordOrDigitsAndNothingElse) {
    const struct {
        const char* what;
        std::optional<Value> value;
        std::optional<std::uint32_t> read;
    } cases[] = {
        {"dword", ScopedRegistryValue::Number(50), 50},
        {"dword zero", ScopedRegistryValue::Number(0), 0},
        {"largest dword", ScopedRegistryValue::Number(0xFFFFFFFF), 0xFFFFFFFFu},
        {"digits", ScopedRegistryValue::Text("12"), 12},
        {"empty text", ScopedRegistryValue::Text(""), std::nullopt},
        {"words", ScopedRegistryValue::Text("twelve"), std::nullopt},
        {"digits and more", ScopedRegistryValue::Text("12 copies"), std::nullopt},
        {"negative", ScopedRegistryValue::Text("-1"), std::nullopt},
        {"too long for a number", ScopedRegistryValue::Text("123456789012345678901234567890"), std::nullopt},
        {"binary", ScopedRegistryValue::Binary({1, 0, 0, 0}), std::nullopt},
        {"missing", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Sets the value for one round of the loop, so no case sees what the case before it left;
        // an empty optional stands for no value at all.
        ScopedRegistryValue value(key, "backups kept", c.value);
        EXPECT_EQ(WindowsRegistry::ReadUserNumber(key, "backups kept"), c.read) << c.what;
        // The same key without its leading backslash must give the same answer.
        EXPECT_EQ(WindowsRegistry::ReadUserNumber(key.substr(1), "backups kept"), c.read) << c.what;
    }
    // A key that does not exist reads like a missing value, not as an error.
    EXPECT_EQ(WindowsRegistry::ReadUserNumber(key + "\\missing", "backups"), std::nullopt);
}

TEST_F(RegistryKey, AScopedValueGivesBackWhatWasThere) {
    ScopedRegistryValue first(key, "backups", ScopedRegistryValue::Number(1));
    {
        ScopedRegistryValue second(key, "backups", ScopedRegistryValue::Text("0"));
        EXPECT_EQ(WindowsRegistry::ReadUserNumber(key, "backups"), 0u);
        // Hides the text "0" set just above, which had read as the number 0 and not as missing. At
        // the end of the block the third object goes first and the second after it, so each puts
        // back what it found and the number 1 returns.
        ScopedRegistryValue third(key, "backups", std::nullopt);
        EXPECT_EQ(WindowsRegistry::ReadUserNumber(key, "backups"), std::nullopt);
    }
    EXPECT_EQ(WindowsRegistry::ReadUserNumber(key, "backups"), 1u);
}

}  // namespace
}  // namespace tallowby
