#include "ui/starter_output.h"

#include <io.h>
#include <windows.h>

namespace quorvel {
namespace {

bool IsUsable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Started from a console, the program shares it once attached; the C
// library's streams are then opened on it anew, since they were set up at
// start, when there was nothing to write to.
bool AttachToStartersConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    return std::freopen("CONOUT$", "w", stdout) != nullptr && std::freopen("CONOUT$", "w", stderr) != nullptr;
}

}  // namespace

bool StarterSeesOutput() {
    // Output redirected into a file or a pipe goes there, as from any program.
    static const bool sees = IsUsable(GetStdHandle(STD_OUTPUT_HANDLE)) || AttachToStartersConsole();
    return sees;
}

void PrintLine(std::FILE* stream, const QString& text) {
    const QString line = text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
    std::fflush(stream);
    // A console shows any character when given UTF-16; bytes it would read
    // in its own code page, which holds no Chinese on most systems.
    auto* handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (IsUsable(handle) && GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(line.utf16()), static_cast<DWORD>(line.size()),
                      &written, nullptr);
        return;
    }
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace quorvel
