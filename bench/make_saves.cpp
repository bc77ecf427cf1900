// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// tallowby_make_saves: writes COUNT varied character saves into FOLDER for the
// check-against-cat timing; the same seed gives the same files. With
// --presence it writes instead one save for each combination of the eight
// values the game leaves out at 0 (stat and skill points, current life, mana
// and stamina, experience, gold, stash gold), named by the presence word
// (presence-001FCF00.d2s), and prints which values each one lacks.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/savefixtures.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    std::fprintf(stderr, "tallowby_make_saves: cannot write %s\n", path.c_str());
    return false;
}

// One save per combination of the values the game leaves out.
int WritePresenceCombinations(const std::string& folder) {
    struct Optional {
        unsigned bit;
        const char* key;
    };
    constexpr Optional kOptional[] = {{12, "statPoints"}, {13, "skillPoints"}, {14, "life"}, {16, "mana"},
                                      {18, "stamina"},    {21, "experience"},  {22, "gold"}, {23, "stashGold"}};
    // The attributes (bits 8-11), the three maxima (15, 17, 19) and the level (20).
    constexpr std::uint32_t kAlways = 0x00000F00u | 1u << 15 | 1u << 17 | 1u << 19 | 1u << 20;
    for (unsigned combination = 0; combination < 256; ++combination) {
        std::uint32_t bits = kAlways;
        std::string absent;
        for (unsigned i = 0; i < 8; ++i) {
            if (combination & (1u << i))
                bits |= 1u << kOptional[i].bit;
            else
                absent += std::string(absent.empty() ? "" : " ") + kOptional[i].key;
        }
        char name[40];
        std::snprintf(name, sizeof name, "/presence-%08X.d2s", static_cast<unsigned>(bits));
        if (!WriteFile(folder + name, tallowby::test::PresenceCharacter(bits).Build())) return 1;
        std::printf("%s: absent: %s\n", name + 1, absent.empty() ? "nothing" : absent.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--presence") return WritePresenceCombinations(argv[2]);
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr,
                     "Usage: tallowby_make_saves FOLDER COUNT [SEED]\n       tallowby_make_saves --presence FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    std::minstd_rand random(argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1u);
    for (long i = 0; i < count; ++i) {
        const auto bytes = tallowby::bench::SaveFixtures::Random(random);
        char name[32];
        std::snprintf(name, sizeof name, "/save%05ld.d2s", i);
        if (!WriteFile(folder + name, bytes)) return 1;
    }
    return 0;
}
