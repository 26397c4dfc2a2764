/*
 * Runs a program as a child process for the tests and hands back its exit code with everything it
 * wrote, and provides the temporary folders and file helpers around that. Output goes to two files
 * in the system's temporary folder, which are read once the child has ended and then removed.
 * Names and arguments are UTF-8 strings throughout; `text` and `pathOf` convert them to and from
 * paths, which matters on Windows, where paths are UTF-16. The process number and a counter keep
 * temporary names apart between test processes and between calls.
 */
#include "program.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace isotest {

namespace {

// The program under test is looked for here, so it has to lie beside the test executable, wherever
// the tests are started from.
fs::path programFolder()
{
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return fs::path(buffer).parent_path();
#else
    return fs::canonical("/proc/self/exe").parent_path();
#endif
}

std::string processNumber()
{
#ifdef _WIN32
    return std::to_string(GetCurrentProcessId());
#else
    return std::to_string(getpid());
#endif
}

#ifdef _WIN32
// Backslashes are special only before a quotation mark, so they are counted until the next
// character shows what they mean.
std::string quoted(const std::string& arg)
{
    // The rules CommandLineToArgvW and the C runtime undo.
    std::string out = "\"";
    std::size_t slashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Before a quotation mark the run is doubled and one more escapes the mark: one backslash
        // and a mark become three and the mark. Before other characters the run is copied
        // unchanged.
        out.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(2 * slashes, '\\');
    return out + "\"";
}

// Closes its handle at the end of the scope, also when an exception leaves it. A copy would close
// the same handle a second time.
struct Handle {
    HANDLE h;
    ~Handle() { CloseHandle(h); }
};
#endif

} // namespace

std::string text(const fs::path& path)
{
#ifdef _WIN32
    const std::wstring wide = path.wstring();
    // The first call only measures, the second fills the string. As the length is passed
    // explicitly, no terminating zero is counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
#else
    return path.string();
#endif
}

#ifdef _WIN32
std::wstring wideText(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}
#endif

fs::path pathOf(const std::string& utf8)
{
#ifdef _WIN32
    return fs::path(wideText(utf8));
#else
    return fs::path(utf8);
#endif
}

// Waits for the program to end and throws if it cannot be started; a failing exit code is
// returned, not thrown. Since output goes to files rather than pipes, a child that writes a lot
// cannot block while nobody reads.
Outcome runProgram(const std::string& program, const std::vector<std::string>& args)
{
    static int runs = 0;
    const fs::path base =
        fs::temp_directory_path() / ("qlbyiso-test-output-" + processNumber() + "-" + std::to_string(++runs));
    const fs::path outPath = base.string() + ".out", errPath = base.string() + ".err";
    Outcome outcome;
#ifdef _WIN32
    // The child can use these handles only if they are marked inheritable here and CreateProcessW
    // is also told to pass handles on.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    const auto create = [&](const fs::path& p) {
        return CreateFileW(p.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                           CREATE_ALWAYS, 0, nullptr);
    };
    {
        Handle out{create(outPath)}, err{create(errPath)};
        std::string line = quoted(program);
        for (const std::string& arg : args)
            line += " " + quoted(arg);
        // Standard input is empty, so that nothing a program reads waits.
        Handle in{CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                              nullptr)};
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.h;
        startup.hStdOutput = out.h;
        startup.hStdError = err.h;
        PROCESS_INFORMATION info{};
        // CreateProcessW may write to the command line it is given, so it needs a buffer that can
        // be changed.
        std::wstring wideLine = wideText(line);
        if (!CreateProcessW(nullptr, wideLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                            &startup, &info))
            throw std::runtime_error("cannot start " + program);
        Handle process{info.hProcess}, thread{info.hThread};
        // The exit code is final only after the process has ended; asked earlier, Windows reports
        // it as still active.
        WaitForSingleObject(info.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        outcome.exitCode = static_cast<int>(code);
    }
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions are carried out in the child before the program starts: descriptors 1 and 2
    // are opened on the files, and the tests' own output stays as it is.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The array borrows the strings' memory, so `program` and `args` must stay unchanged until the
    // spawn returns. The first entry is the program itself, and a null pointer ends the list.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code, so it gets 128 plus the signal's number, as in
    // shells: signal 9 gives 137.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
    outcome.out = readFile(outPath);
    outcome.err = readFile(errPath);
    std::error_code ignored;
    fs::remove(outPath, ignored);
    fs::remove(errPath, ignored);
    return outcome;
}

std::string qlbyiso()
{
#ifdef _WIN32
    return text(programFolder() / "qlbyiso.exe");
#else
    return text(programFolder() / "qlbyiso");
#endif
}

Outcome runQlbyiso(const std::vector<std::string>& args)
{
    return runProgram(qlbyiso(), args);
}

// `name` becomes part of the folder's name. Process numbers are reused, so a folder left by an
// earlier run is cleared first and the test starts with an empty one.
TempFolder::TempFolder(const std::string& name)
{
    static int made = 0;
    path_ = fs::temp_directory_path() / ("qlbyiso-" + name + "-" + processNumber() + "-" + std::to_string(++made));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder()
{
    // Trees extracted from an image are read-only.
    std::error_code ignored;
    // Removing an entry needs write permission on the folder that holds it. Each folder gets its
    // rights back when it is reached, before the iterator steps into it. Errors go to `ignored`,
    // as a destructor must not throw.
    for (fs::recursive_directory_iterator it(path_, ignored), end; !ignored && it != end; it.increment(ignored))
        if (it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

// Replaces an existing file; the folder must already exist. Binary mode keeps line ends as given
// on Windows.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Lists the direct entries only, files and folders alike. They are sorted by their UTF-8 bytes
// because directory iteration has no fixed order.
std::vector<std::string> names(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        found.push_back(text(entry.path().filename()));
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace isotest
