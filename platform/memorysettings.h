// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/settings.h"

namespace tallowby {

// A Settings double for tests: keys and values live in memory, and every call
// is recorded in order in `log`, one line each:
//   "open \Software\Tallowby nocreate -> false"   "open \Software\Tallowby create -> true"
//   "read d2s Directory -> /x/"   "read d2s Directory -> none"
//   "write d2s Directory=/x/"     (" -> false" appended when it fails)
//   "readint one square items -> 1"   "writeint one square items=0"
//   "exists Recentd2sPath00 -> true"  "close"
// Like the registry, values are typed: a number does not read as text, a text
// does not read as a number, and an Unreadable value reads as neither. Key
// and value names compare without regard to ASCII letter case. Put, AddKey,
// HasKey and Get fill and read the store without being recorded.
class MemorySettings : public Settings {
public:
    // A value of a kind that reads as neither text nor number.
    struct Unreadable {
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<std::string, std::int32_t, Unreadable>;

    std::vector<std::string> log;
    bool refuseCreate = false;  // opening a missing key with CreateIfMissing fails

    // --- filling and reading the store, not recorded ---
    void Put(std::string_view key, std::string_view name, Value value) {
        keys_[Fold(key)][Fold(name)] = Entry{std::string(name), std::move(value)};
    }
    void AddKey(std::string_view key) { keys_[Fold(key)]; }
    bool HasKey(std::string_view key) const { return keys_.count(Fold(key)) != 0; }
    std::optional<Value> Get(std::string_view key, std::string_view name) const {
        const auto k = keys_.find(Fold(key));
        if (k == keys_.end()) return std::nullopt;
        const auto v = k->second.find(Fold(name));
        if (v == k->second.end()) return std::nullopt;
        return v->second.value;
    }

    // --- Settings ---
    bool OpenKey(std::string_view key, OpenMode mode) override {
        open_.reset();
        const bool create = mode == OpenMode::CreateIfMissing;
        bool ok = HasKey(key);
        if (!ok && create && !refuseCreate) {
            AddKey(key);
            ok = true;
        }
        if (ok) open_ = Fold(key);
        log.push_back("open " + std::string(key) + (create ? " create" : " nocreate") + " -> " +
                      (ok ? "true" : "false"));
        return ok;
    }
    std::optional<std::string> ReadString(std::string_view name) override {
        std::optional<std::string> result;
        if (const Value* v = Find(name))
            if (const auto* s = std::get_if<std::string>(v)) result = *s;
        log.push_back("read " + std::string(name) + " -> " + (result ? *result : "none"));
        return result;
    }
    bool WriteString(std::string_view name, std::string_view value) override {
        const bool ok = Store(name, std::string(value));
        log.push_back("write " + std::string(name) + "=" + std::string(value) + (ok ? "" : " -> false"));
        return ok;
    }
    std::optional<std::int32_t> ReadInteger(std::string_view name) override {
        std::optional<std::int32_t> result;
        if (const Value* v = Find(name))
            if (const auto* n = std::get_if<std::int32_t>(v)) result = *n;
        log.push_back("readint " + std::string(name) + " -> " + (result ? std::to_string(*result) : "none"));
        return result;
    }
    bool WriteInteger(std::string_view name, std::int32_t value) override {
        const bool ok = Store(name, value);
        log.push_back("writeint " + std::string(name) + "=" + std::to_string(value) + (ok ? "" : " -> false"));
        return ok;
    }
    bool ValueExists(std::string_view name) override {
        const bool ok = Find(name) != nullptr;
        log.push_back("exists " + std::string(name) + " -> " + (ok ? "true" : "false"));
        return ok;
    }
    void CloseKey() override {
        open_.reset();
        log.push_back("close");
    }

private:
    struct Entry {
        std::string name;  // as first written
        Value value;
    };

    static std::string Fold(std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    }
    const Value* Find(std::string_view name) const {
        if (!open_) return nullptr;
        const auto& values = keys_.at(*open_);
        const auto v = values.find(Fold(name));
        return v == values.end() ? nullptr : &v->second.value;
    }
    bool Store(std::string_view name, Value value) {
        if (!open_) return false;
        auto& slot = keys_[*open_][Fold(name)];
        if (slot.name.empty()) slot.name = std::string(name);
        slot.value = std::move(value);
        return true;
    }

    std::map<std::string, std::map<std::string, Entry>> keys_;
    std::optional<std::string> open_;
};

}  // namespace tallowby
