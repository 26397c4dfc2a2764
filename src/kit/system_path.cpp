#include "kit/system_path.h"

#include "kit/code_page.h"
#include "kit/code_page_rules.h"
#include "kit/win.h"

namespace kit {

namespace {

// The default character "?" for what the code page lacks, never a
// look-alike letter (which would name another folder); for showing only.
std::string shownText(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const DWORD flags = narrowingChecksFor(GetACP()).noBestFit ? WC_NO_BEST_FIT_CHARS : 0;
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, text.data(), n, nullptr, nullptr);
    return text;
}

} // namespace

SystemPath systemPathOf(const std::wstring& widePath)
{
    return {ansiPathOf(widePath), shownText(widePath)};
}

} // namespace kit
