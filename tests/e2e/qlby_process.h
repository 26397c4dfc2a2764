#pragma once
// qlby.exe started as its own process, the way a user or Windows autorun
// starts it, and looked at from outside.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// The qlby.exe built beside this test program.
std::string qlbyExe();
// A new empty folder for one test.
std::string newFolder(const std::string& name);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
std::string readFile(const std::string& path);
// A batch file that writes the marker file when the shell opens it.
std::string markerTarget(const std::string& folder, const std::string& name, const std::string& marker);

class QlbyProcess {
public:
    // Starts the program with this command-line tail in the given folder
    // (the test's current one when empty).
    explicit QlbyProcess(const std::string& arguments, const std::string& folder = "",
                         const std::string& exe = qlbyExe());
    // The same by paths as the system names them, for folders whose names
    // the ANSI code page lacks letters of.
    QlbyProcess(const std::wstring& arguments, const std::wstring& folder, const std::wstring& exe);
    ~QlbyProcess();
    QlbyProcess(const QlbyProcess&) = delete;
    QlbyProcess& operator=(const QlbyProcess&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    bool running() const;
    // Whether it ended within the time.
    bool waitForExit(int timeoutMs = 10000);
    // Its first visible top-level window that satisfies the test.
    HWND waitForWindow(const std::function<bool(HWND)>& test, int timeoutMs = 10000);
    HWND waitForWindowCaption(std::string_view caption, int timeoutMs = 10000);
    std::vector<HWND> windows() const;
    // Whether any window of it became visible while it ran (checked until it ended).
    bool showedAnyWindowUntilExit(int timeoutMs = 10000);

private:
    PROCESS_INFORMATION info_{};
};

} // namespace e2e
