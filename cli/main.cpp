// tallowby-cli: reads, prints, re-saves and checks character saves from the
// command line, through the same document the editor uses.
#include <string>
#include <vector>

#include "cli/commandline.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tallowby::cli::CommandLine::Run(args, stdout, stderr);
}
