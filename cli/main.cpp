// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

// tallowby-cli: reads, prints, re-saves and checks character saves from the
// command line, through the same document the editor uses.
#include <string>
#include <vector>

#include "cli/commandline.h"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "base/windowsfiles.h"

// Windows hands the arguments over as UTF-16, so names outside the ANSI code
// page arrive intact; they travel on as UTF-8. The output is UTF-8 with plain
// line ends, byte for byte what the tool writes elsewhere, and a console is
// told to show it as UTF-8 while the tool runs.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(tallowby::WindowsFiles::Utf8FromWide(argv[i]));
    const UINT consoleCodePage = GetConsoleOutputCP();  // 0 without a console
    if (consoleCodePage) SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const int status = tallowby::cli::CommandLine::Run(args, stdout, stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    if (consoleCodePage) SetConsoleOutputCP(consoleCodePage);
    return status;
}
#else
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tallowby::cli::CommandLine::Run(args, stdout, stderr);
}
#endif
