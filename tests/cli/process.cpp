/*
 * Runs a program as a child process whose standard input, output and error are files, then returns
 * its exit status and what it wrote. RunProcess writes the input into a StreamFiles set in the
 * work directory, calls the platform's Spawn, and reads the two output files back. The files are
 * then removed when the StreamFiles goes out of scope. On Windows, Spawn quotes each argument into
 * one wide command line and passes inheritable file handles to CreateProcessW. Elsewhere it forks,
 * points descriptors 0 to 2 at the files and execs. The file names are fixed, so each run in a
 * directory overwrites the last run's files.
 */
#include "process.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "cli/utf8_path.h"
#include "form/utf_text.h"

namespace quorvel::test {
namespace {

// A file that cannot be opened reads as an empty string, because the iterator then yields nothing.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The files that stand in for the process's standard streams.
struct StreamFiles {
    explicit StreamFiles(const std::filesystem::path& dir)
        : in(dir / ".stdin"), out(dir / ".stdout"), err(dir / ".stderr") {}
    // Removal goes through an error_code, so a file the child never created throws nothing here.
    ~StreamFiles() {
        std::error_code ignored;
        for (const auto* p : {&in, &out, &err}) std::filesystem::remove(*p, ignored);
    }
    std::filesystem::path in, out, err;
};

#ifdef _WIN32

// One argument quoted so that the C runtime's parser gives it back as is.
std::wstring Quoted(const std::wstring& arg) {
    // Backslashes are counted rather than copied, because their meaning depends on what follows.
    // For example, `a\"b` becomes `"a\\\"b"`, and `C:\dir\` becomes `"C:\dir\\"`, so the closing
    // quote stays unescaped.
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, each backslash doubles and one more escapes the quote. Elsewhere they
        // are literal and are kept as counted.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// Invalid UTF-8 becomes an empty argument rather than an error. The UTF-16 units are copied one by
// one into wchar_t.
std::wstring Wide(const std::string& utf8) {
    const std::u16string text = Utf8ToUtf16(utf8).value_or(u"");
    return std::wstring(text.begin(), text.end());
}

HANDLE Inheritable(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    // Inheritance is set so the child, which is created with handle inheritance on, receives these
    // handles as its streams.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

int Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
          const StreamFiles& files, const std::filesystem::path& workDir) {
    std::wstring commandLine = Quoted(program.wstring());
    for (const std::string& arg : args) commandLine += L" " + Quoted(Wide(arg));
    // RunProcess has already written the input file, so opening an existing file is enough.
    // CREATE_ALWAYS truncates the previous run's output.
    HANDLE in = Inheritable(files.in, GENERIC_READ, OPEN_EXISTING);
    HANDLE out = Inheritable(files.out, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = Inheritable(files.err, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // Under Wine, starting a process now and then fails for a moment while
    // other tests start theirs; that says nothing of the program under test,
    // so a failed start is tried again before it counts.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) Sleep(200);
        // The command line is passed as a writable buffer, because CreateProcessW may modify it.
        started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 workDir.c_str(), &startup, &process);
        if (!started) std::cerr << "CreateProcessW failed, error " << GetLastError() << "\n";
    }
    // The parent's copies are closed whether or not the start succeeded. The child keeps its own
    // inherited copies.
    for (HANDLE h : {in, out, err}) CloseHandle(h);
    // -1 is the ProcessResult value for a program that did not exit normally.
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

#else

int Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
          const StreamFiles& files, const std::filesystem::path& workDir) {
    // argv[0] is the program path. execv also uses it as the file to run, with no PATH search.
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // These pointers stay valid because argv is not changed again. execv needs the terminating
    // null.
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int in = open(files.in.c_str(), O_RDONLY);
        const int out = open(files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(workDir.c_str()) != 0) {
            // _exit skips atexit handlers and the stdio buffers that fork copied from the parent.
            // The parent sees 127 as an ordinary exit status, not -1.
            _exit(127);
        }
        // execv returns only when it fails.
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    // A child stopped by a signal counts as not exiting normally.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

#endif

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::string& input, const std::filesystem::path& workDir) {
    const StreamFiles files(workDir);
    // The temporary stream closes at the end of this statement, so the input is flushed before the
    // child starts.
    std::ofstream(files.in, std::ios::binary) << input;
    ProcessResult result;
    result.status = Spawn(program, args, files, workDir);
    result.out = ReadAll(files.out);
    result.err = ReadAll(files.err);
    return result;
}

std::filesystem::path QuorvelProgram() {
    // An empty QUORVEL_EXE counts as unset.
    if (const char* given = std::getenv("QUORVEL_EXE"); given != nullptr && *given != '\0') {
        return cli::PathFromUtf8(given);
    }
    return cli::PathFromUtf8(QUORVEL_EXE);
}

}  // namespace quorvel::test
