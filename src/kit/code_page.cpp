#include "kit/code_page.h"

#include "kit/code_page_rules.h"
#include "kit/win.h"

#include <vector>

namespace kit {

static_assert(systemAnsiPage == CP_ACP && systemOemPage == CP_OEMCP);

std::wstring wideFromCodePage(unsigned codePage, std::string_view text)
{
    // The system call treats a length of zero as an error, so empty text is answered here. The
    // length is passed explicitly, so the result counts no terminator and embedded nulls survive.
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
    const NarrowingChecks checks = narrowingChecksFor(codePage, GetACP(), GetOEMCP());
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
    // The size asked for includes the terminator, while the count written does not: for a short
    // path of 11 characters n is 12 and written is 11. A count of n or more means the path outgrew
    // the buffer between the calls.
    const DWORD n = GetShortPathNameW(widePath.c_str(), nullptr, 0);
    if (n > 0) {
        std::vector<wchar_t> buffer(n);
        const DWORD written = GetShortPathNameW(widePath.c_str(), buffer.data(), n);
        if (written == 0 || written >= n)
            return std::nullopt;
        // On a volume without short names this is the long path again.
        return exactAnsi(std::wstring_view(buffer.data(), written));
    }
    // Not there yet (a name typed in the open dialog): its folder's short
    // form with its own name.
    const std::size_t last = widePath.find_last_of(L'\\');
    // Without a backslash there is no folder to shorten, and after a trailing one there is no file
    // name to keep.
    if (last == std::wstring::npos || last + 1 >= widePath.size())
        return std::nullopt;
    const std::optional<std::string> name = exactAnsi(std::wstring_view(widePath).substr(last + 1));
    if (!name)
        return std::nullopt;
    const std::wstring folder = widePath.substr(0, last);
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        return std::nullopt; // only the last level may be missing
    // The folder exists, so this call can normally use its short name. For a new a.txt in a folder
    // whose short form is C:\ABCDEF~1, the result is C:\ABCDEF~1\a.txt.
    const std::optional<std::string> ansiFolder = ansiPathOf(folder);
    if (!ansiFolder)
        return std::nullopt;
    return *ansiFolder + "\\" + *name;
}

std::string ansiApproximation(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const NarrowingChecks checks = narrowingChecksFor(CP_ACP, GetACP(), GetOEMCP());
    const DWORD flags = checks.noBestFit ? WC_NO_BEST_FIT_CHARS : 0;
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, text.data(), n, nullptr, nullptr);
    return text;
}

std::string unnamablePathText(std::wstring_view widePath)
{
    const std::string path = ansiApproximation(widePath);
    return "Der Pfad\n" + path +
           "\nkann nicht verwendet werden: Sein Name enthält Zeichen, die die Codepage des Systems nicht kennt, "
           "und es gibt keinen kurzen 8.3-Namen dafür.\n\nThe path\n" +
           path +
           "\ncannot be used: its name holds characters that the system's code page lacks, and it has no short "
           "8.3 name.";
}

} // namespace kit
