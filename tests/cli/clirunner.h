#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include "tests/cli/tempfolder.h"

namespace tallowby::test {

// Runs the built tallowby-cli with arguments through the shell, every argument
// quoted, and collects its exit status and both output streams.
class CliRunner {
public:
    struct Outcome {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    static Outcome Run(const std::vector<std::string>& args) {
        TempFolder streams;
        const std::string outPath = streams / "stdout";
        const std::string errPath = streams / "stderr";
        std::string command = Quote(TALLOWBY_BIN_DIR "/tallowby-cli");
        for (const auto& a : args) command += " " + Quote(a);
        command += " >" + Quote(outPath) + " 2>" + Quote(errPath);
        const int status = std::system(command.c_str());
        Outcome o;
#if defined(_WIN32)
        o.exitCode = status;
#else
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
        o.out = ReadText(outPath);
        o.err = ReadText(errPath);
        return o;
    }

    // `text` as one shell word: in single quotes, each quote inside as '\''.
    static std::string Quote(const std::string& text) {
        std::string out = "'";
        for (const char c : text) {
            if (c == '\'')
                out += "'\\''";
            else
                out.push_back(c);
        }
        return out + "'";
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace tallowby::test
