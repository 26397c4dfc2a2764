#include "kit/shell_places.h"

#include "kit/code_page.h"
#include "kit/system_libraries.h"

#include <shlobj.h>

namespace kit {

std::optional<std::string> documentsFolder()
{
    const auto folderPath =
        systemFunction<decltype(&SHGetFolderPathW)>(LoadLibraryA("shell32.dll"), "SHGetFolderPathW");
    wchar_t path[MAX_PATH] = L"";
    if (folderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return std::nullopt;
    return ansiPathOf(path);
}

bool showInExplorer(HWND owner, const std::string& path)
{
    return shellOpen(owner, L"explorer.exe", L"/select,\"" + wideFromAnsi(path) + L"\"");
}

} // namespace kit
