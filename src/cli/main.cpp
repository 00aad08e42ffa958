// The program `quorvel`: the command line's entry point. It hands the
// arguments on as UTF-8 and makes sure UTF-8 reaches the console.
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include "form/utf_text.h"

namespace {

// The arguments as the system holds them, wide, turned into UTF-8: the
// narrow argv would pass through the ANSI code page and lose characters.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return args;
    for (int i = 1; i < count; ++i) {
        args.push_back(quorvel::Utf16ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
    }
    LocalFree(wide);
    return args;
}

// The console shows UTF-8 while the program runs, and its own code page
// again afterwards. The streams stay binary, so that what is printed is the
// same bytes on every system.
class Utf8Console {
public:
    Utf8Console() : previous_(GetConsoleOutputCP()) {
        SetConsoleOutputCP(CP_UTF8);
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        _setmode(_fileno(stdin), _O_BINARY);
    }
    ~Utf8Console() {
        std::cout.flush();
        std::cerr.flush();
        if (previous_ != 0) SetConsoleOutputCP(previous_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_;
};

}  // namespace

int main() {
    Utf8Console console;
    return quorvel::cli::RunCommandLine(Utf8Arguments(), std::cin, std::cout, std::cerr);
}

#else

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return quorvel::cli::RunCommandLine(args, std::cin, std::cout, std::cerr);
}

#endif
