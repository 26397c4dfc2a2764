#include "kit/code_page.h"

#include "kit/code_page_rules.h"
#include "kit/win.h"

#include <vector>

namespace kit {

std::wstring wideFromCodePage(unsigned codePage, std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), n);
    return wide;
}

std::wstring wideFromAnsi(std::string_view ansi)
{
    return wideFromCodePage(CP_ACP, ansi);
}

std::optional<std::string> exactInCodePage(unsigned codePage, std::wstring_view wide)
{
    if (wide.empty())
        return std::string();
    const NarrowingChecks checks = narrowingChecksFor(codePage == CP_ACP ? GetACP()
                                                      : codePage == CP_OEMCP ? GetOEMCP()
                                                                             : codePage);
    const DWORD flags = checks.noBestFit ? WC_NO_BEST_FIT_CHARS : 0;
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    BOOL* reportDefault = checks.reportsDefault ? &usedDefault : nullptr;
    const int n = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, reportDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), n, nullptr, nullptr);
    // Only a text that reads back as the same characters names the same file.
    if (wideFromCodePage(codePage, text) != wide)
        return std::nullopt;
    return text;
}

std::optional<std::string> exactAnsi(std::wstring_view wide)
{
    return exactInCodePage(CP_ACP, wide);
}

std::optional<std::string> ansiPathOf(const std::wstring& widePath)
{
    if (std::optional<std::string> exact = exactAnsi(widePath))
        return exact;
    const DWORD n = GetShortPathNameW(widePath.c_str(), nullptr, 0);
    if (n == 0)
        return std::nullopt; // no such path, or no short names on its volume
    std::vector<wchar_t> buffer(n);
    const DWORD written = GetShortPathNameW(widePath.c_str(), buffer.data(), n);
    if (written == 0 || written >= n)
        return std::nullopt;
    return exactAnsi(std::wstring_view(buffer.data(), written));
}

} // namespace kit
