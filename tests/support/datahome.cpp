// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors
//
// Every test program runs with a data folder of its own, so no save made by a
// test (nor by a tallowby-cli it starts) puts backups in the user's real data
// folder. The folder goes when the program ends.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

class TestDataHome {
public:
    TestDataHome() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("tallowby-data-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
#ifdef _WIN32
        _wputenv_s(L"LOCALAPPDATA", path_.c_str());
#else
        setenv("XDG_DATA_HOME", path_.c_str(), 1);
#endif
    }
    ~TestDataHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

const TestDataHome dataHome;

}  // namespace
