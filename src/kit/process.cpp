#include "kit/process.h"

#include "kit/code_page.h"
#include "kit/win.h"

#include <optional>
#include <vector>

namespace kit {

namespace {

// As the system names it: the ANSI call would give "?" for the letters of a
// folder the code page lacks (a program run from C:\Users\Łukasz\Downloads).
std::wstring widePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2); // cut off: try a larger buffer
    }
}

} // namespace

std::string programPath()
{
    const std::wstring path = widePath();
    // A folder with neither an ANSI nor a short name (a volume without 8.3
    // names) comes with "?" for what the code page lacks: no path the program
    // can use, and refused where one is needed.
    return ansiPathOf(path).value_or(ansiApproximation(path));
}

std::string commandLine()
{
    const char* line = GetCommandLineA();
    return line ? line : "";
}

std::wstring wideCommandLine()
{
    const wchar_t* line = GetCommandLineW();
    return line ? line : L"";
}

} // namespace kit
