// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <sys/stat.h>
#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tallowby::test {

// The state of the write lease a save holds on `file`, as the system lists
// it in /proc/locks: "ACTIVE", "BREAKING" (another program is opening the
// file and waits for it), or empty when there is none.
inline std::string LeaseStateOf(const std::string& file) {
#ifdef __linux__
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find(inode) == std::string::npos || line.find("->") != std::string::npos) continue;
        for (const char* state : {"ACTIVE", "BREAKING"})
            if (line.find(std::string("LEASE  ") + state) != std::string::npos) return state;
    }
#else
    static_cast<void>(file);
#endif
    return {};
}

// Whether the file system of `folder` gives write leases.
inline bool LeasesWorkIn(const std::filesystem::path& folder) {
#ifdef __linux__
    const std::filesystem::path probe = folder / "lease-probe";
    { std::ofstream create(probe); }
    const int fd = ::open(probe.c_str(), O_RDONLY);
    const bool works = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return works;
#else
    static_cast<void>(folder);
    return false;
#endif
}

// Another program (the game) that writes a file in place, as fopen("wb")
// does: open with truncation, write, close. Called while a save holds its
// lease on the file, its open waits for the save, which is sure to see the
// lease broken before Write returns; without a lease it writes at once.
class InPlaceWriter {
public:
    InPlaceWriter() = default;
    ~InPlaceWriter() { Join(); }
    InPlaceWriter(const InPlaceWriter&) = delete;
    InPlaceWriter& operator=(const InPlaceWriter&) = delete;

    void Write(const std::string& file, std::vector<std::uint8_t> bytes) {
        const auto write = [file, bytes = std::move(bytes)] {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        };
        if (LeaseStateOf(file).empty()) {
            write();
            return;
        }
        Join();
        thread_ = std::thread(write);
        while (LeaseStateOf(file) == "ACTIVE") std::this_thread::yield();
    }
    // Waits until the write is done.
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace tallowby::test
