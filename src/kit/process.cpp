#include "kit/process.h"

#include "kit/win.h"

#include <vector>

namespace kit {

std::string programPath()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2); // cut off: try a larger buffer
    }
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
