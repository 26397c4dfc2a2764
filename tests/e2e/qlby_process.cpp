/*
 * Starts qlby.exe as a separate process and watches it from outside by polling its process handle
 * and its visible windows. The free functions prepare what a test needs first: the program's path,
 * a fresh folder, files in it and a batch file whose marker shows that it was opened. Each
 * constructor waits for forms of an earlier run to go, then starts the process and fills info_, on
 * which the later calls rely. The waits share desk::waitUntil and give up at their timeout. The
 * destructor ends a process that is still running, so a failed test leaves none behind.
 */
#include "qlby_process.h"

#include "desktop.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace e2e {

std::string qlbyExe()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Keeps the last backslash: "C:\b\tests.exe" has it at index 4, so the length becomes 5 and
    // "C:\b\" remains.
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + "qlby.exe";
}

std::string newFolder(const std::string& name)
{
    static std::atomic<int> counter{0};
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Wine gives process IDs again, so a folder of an earlier test program
    // may have this name, with its pictures and marker still in it: only a
    // folder made here and now is new.
    for (;;) {
        // The counter goes up on each try, so a name already taken is not tried again. The path
        // ends in a backslash, so callers append file names directly.
        const std::string folder = std::string(temp) + "qlby-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(counter++) + "-" + name + "\\";
        if (CreateDirectoryA(folder.c_str(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot make " + folder);
    }
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the caller's "\r\n" as it is; text mode would write "\r\r\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool fileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string markerTarget(const std::string& folder, const std::string& name, const std::string& marker)
{
    const std::string target = folder + name;
    // The quotes let the marker's path contain spaces.
    writeFile(target, "@echo opened> \"" + marker + "\"\r\n@exit\r\n");
    return target;
}

QlbyProcess::QlbyProcess(const std::string& arguments, const std::string& folder, const std::string& exe)
{
    // A program of an earlier test may still be going away; its windows
    // would lie over this one's or keep the activation busy.
    desk::waitUntil([] { return desk::findWindowOfClass("QlbyForm") == nullptr; }, 10000);
    // The arguments go in unquoted, so a caller must quote a path with spaces itself. The string
    // is not const because CreateProcess takes a writable buffer.
    std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info_))
        throw std::runtime_error("cannot start " + commandLine);
    WaitForInputIdle(info_.hProcess, 5000);
}

QlbyProcess::QlbyProcess(const std::wstring& arguments, const std::wstring& folder, const std::wstring& exe)
{
    desk::waitUntil([] { return desk::findWindowOfClass("QlbyForm") == nullptr; }, 10000);
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info_))
        throw std::runtime_error("cannot start qlby.exe by its wide path");
    WaitForInputIdle(info_.hProcess, 5000);
}

QlbyProcess::~QlbyProcess()
{
    if (running()) {
        TerminateProcess(info_.hProcess, 99);
        // TerminateProcess returns before the process has ended, hence the wait.
        WaitForSingleObject(info_.hProcess, 5000);
    }
    // Gone from the screen too before the next test looks at it.
    desk::waitUntil([&] { return windows().empty(); }, 5000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool QlbyProcess::running() const
{
    // A zero timeout only asks: the handle is signalled once the process has ended, whatever its
    // exit code.
    return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool QlbyProcess::waitForExit(int timeoutMs)
{
    return desk::waitUntil([&] { return !running(); }, timeoutMs);
}

std::vector<HWND> QlbyProcess::windows() const
{
    return desk::visibleWindows(id());
}

HWND QlbyProcess::waitForWindow(const std::function<bool(HWND)>& test, int timeoutMs)
{
    HWND found = nullptr;
    desk::waitUntil(
        [&] {
            for (HWND window : windows())
                if (test(window)) {
                    found = window;
                    return true;
                }
            // An ended program can show no more windows, so this stops the wait early, with found
            // still null.
            return !running();
        },
        timeoutMs);
    return found;
}

HWND QlbyProcess::waitForWindowCaption(std::string_view caption, int timeoutMs)
{
    return waitForWindow([&](HWND window) { return desk::windowText(window) == caption; }, timeoutMs);
}

bool QlbyProcess::showedAnyWindowUntilExit(int timeoutMs)
{
    // Stays true once set, so a window that closed before the exit still counts.
    bool showed = false;
    desk::waitUntil(
        [&] {
            for (HWND window : windows()) {
                RECT r{};
                GetWindowRect(window, &r);
                // The zero-size application window carries only the taskbar entry.
                if (r.right > r.left && r.bottom > r.top)
                    showed = true;
            }
            return !running();
        },
        timeoutMs);
    return showed;
}

} // namespace e2e
