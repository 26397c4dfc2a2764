/*
 * Converts ANSI text to the OEM code page by way of UTF-16 and gives up when a character would
 * change. wideFrom serves both ends: it decodes the input, then decodes the finished result so the
 * two wide texts can be compared. Empty input gives an empty string, not nullopt.
 */
#include "kit/console_text.h"

#include "kit/win.h"


namespace kit {

namespace {

std::wstring wideFrom(UINT codePage, std::string_view text)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty text returns before the
    // call.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), n);
    return wide;
}

} // namespace

std::optional<std::string> consoleCodePageText(std::string_view ansi)
{
    const std::wstring wide = wideFrom(CP_ACP, ansi);
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr,
                                      &usedDefault);
    // usedDefault is set when a character had to be replaced by the code page's default one.
    if (n <= 0 || usedDefault)
        return std::nullopt;
    std::string oem(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), size, oem.data(), n, nullptr, nullptr);
    // Only a text that reads back as the same characters names the same file.
    if (wideFrom(CP_OEMCP, oem) != wide)
        return std::nullopt;
    return oem;
}

} // namespace kit
