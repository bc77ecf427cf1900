// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright the Tallowby authors

#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include "base/windowsfiles.h"
#else
#include <sys/wait.h>
#endif

#include "tests/cli/tempfolder.h"

namespace tallowby::test {

// Runs the built tallowby-cli with arguments through the shell, every argument
// quoted (on Windows straight through CreateProcessW), and collects its exit
// status and both output streams.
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
        Outcome o;
#if defined(_WIN32)
        o.exitCode = RunProcess(args, outPath, errPath);
#else
        std::string command = Quote(TALLOWBY_BIN_DIR "/tallowby-cli");
        for (const auto& a : args) command += " " + Quote(a);
        command += " >" + Quote(outPath) + " 2>" + Quote(errPath);
        const int status = std::system(command.c_str());
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
        o.out = ReadText(outPath);
        o.err = ReadText(errPath);
        return o;
    }

#if defined(_WIN32)
    // Starts tallowby-cli.exe with a wide command line, as a Windows shell
    // would (each UTF-8 argument turned into UTF-16), its output streams sent
    // to the two files; returns its exit code.
    static int RunProcess(const std::vector<std::string>& args, const std::string& outPath,
                          const std::string& errPath) {
        std::wstring command = QuoteWide(Wide(TALLOWBY_BIN_DIR "/tallowby-cli.exe"));
        for (const auto& a : args) command += L" " + QuoteWide(Wide(a));
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const auto create = [&](const std::string& path) {
            return CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        HANDLE out = create(outPath);
        HANDLE err = create(errPath);
        HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        DWORD exitCode = static_cast<DWORD>(-1);
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            GetExitCodeProcess(process.hProcess, &exitCode);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        CloseHandle(in);
        CloseHandle(out);
        CloseHandle(err);
        return static_cast<int>(exitCode);
    }

    static std::wstring Wide(const std::string& utf8) { return WindowsFiles::WideFromUtf8(utf8); }

    // `text` as one argument of a Windows command line: in double quotes,
    // backslashes doubled where a quote follows them, each quote escaped.
    static std::wstring QuoteWide(const std::wstring& text) {
        std::wstring out = L"\"";
        std::size_t backslashes = 0;
        for (const wchar_t c : text) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
            backslashes = 0;
            out.push_back(c);
        }
        out.append(2 * backslashes, L'\\');
        return out + L"\"";
    }
#endif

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
