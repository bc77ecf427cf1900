// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// tallowby_make_saves: writes COUNT varied character saves into FOLDER for the
// check-against-cat timing; the same seed gives the same files.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "bench/savefixtures.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "Usage: tallowby_make_saves FOLDER COUNT [SEED]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    std::minstd_rand random(argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1u);
    for (long i = 0; i < count; ++i) {
        const auto bytes = tallowby::bench::SaveFixtures::Random(random);
        char name[32];
        std::snprintf(name, sizeof name, "/save%05ld.d2s", i);
        std::ofstream out(folder + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "tallowby_make_saves: cannot write %s%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
