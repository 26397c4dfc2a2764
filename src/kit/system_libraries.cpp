#include "kit/system_libraries.h"

#include "kit/code_page.h"
#include "kit/failure.h"

#include <shellapi.h>

namespace kit {

namespace {

ShellOpenFunction shellOpenReplacement = nullptr;

// The module stays loaded once it is: a later call finds it at once.
HMODULE shell()
{
    return LoadLibraryA("shell32.dll");
}

} // namespace

FARPROC systemFunctionAddress(HMODULE module, const char* name)
{
    // A null module, left by a failed LoadLibraryA, ends in the same Failure as a missing name, so
    // callers pass it on unchecked.
    FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    if (!address)
        throw Failure(std::string("The system function ") + name + " is missing");
    return address;
}

void replaceShellOpenForTests(ShellOpenFunction replacement)
{
    shellOpenReplacement = replacement;
}

bool shellOpen(HWND owner, const std::wstring& file, const std::wstring& parameters)
{
    const wchar_t* const given = parameters.empty() ? nullptr : parameters.c_str();
    if (shellOpenReplacement)
        return shellOpenReplacement(owner, file, given);
    const auto execute = systemFunction<decltype(&ShellExecuteW)>(shell(), "ShellExecuteW");
    // The HINSTANCE returned is a status number, not a handle, hence the cast before comparing.
    const auto result = reinterpret_cast<INT_PTR>(execute(owner, L"open", file.c_str(), given, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

ShellStart shellStart(HWND owner, const std::wstring& file, const std::wstring& parameters)
{
    const wchar_t* const given = parameters.empty() ? nullptr : parameters.c_str();
    if (shellOpenReplacement)
        return {shellOpenReplacement(owner, file, given), nullptr};
    const auto execute = systemFunction<decltype(&ShellExecuteExW)>(shell(), "ShellExecuteExW");
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The caller reports a failure itself; the call returns once the process is there.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = given;
    info.nShow = SW_SHOWNORMAL;
    if (!execute(&info))
        return {};
    return {true, KernelHandle(info.hProcess)};
}

std::vector<std::wstring> droppedPaths(HDROP drop)
{
    const auto query = systemFunction<decltype(&DragQueryFileW)>(shell(), "DragQueryFileW");
    std::vector<std::wstring> paths;
    // This index asks for the number of files instead of a name.
    const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first query gives the length without the terminating zero: for C:\a.txt it is 8, the
        // second is told 9, and resize keeps the 8 copied.
        std::wstring path(query(drop, i, nullptr, 0), L'\0');
        // The buffer's size counts the terminating zero too.
        path.resize(query(drop, i, path.data(), static_cast<UINT>(path.size() + 1)));
        paths.push_back(std::move(path));
    }
    return paths;
}

void finishDrop(HDROP drop)
{
    systemFunction<decltype(&DragFinish)>(shell(), "DragFinish")(drop);
}

const char* richEditClass()
{
    // A failed load is remembered too: later calls throw without trying again.
    static const bool loaded = LoadLibraryA("riched20.dll") != nullptr;
    if (!loaded)
        throw Failure("The rich edit library riched20.dll is missing");
    return "RichEdit20A";
}

const ImageLists& imageLists()
{
    // If a lookup throws, the static stays unset and the next call starts over.
    static const ImageLists lists = [] {
        const HMODULE module = LoadLibraryA("comctl32.dll");
        const auto init = systemFunction<decltype(&InitCommonControlsEx)>(module, "InitCommonControlsEx");
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
        init(&controls);
        return ImageLists{systemFunction<decltype(&ImageList_Create)>(module, "ImageList_Create"),
                          systemFunction<decltype(&ImageList_AddMasked)>(module, "ImageList_AddMasked"),
                          systemFunction<decltype(&ImageList_Destroy)>(module, "ImageList_Destroy")};
    }();
    return lists;
}

const CommonDialogs& commonDialogs()
{
    static const CommonDialogs dialogs = [] {
        const HMODULE module = LoadLibraryA("comdlg32.dll");
        return CommonDialogs{systemFunction<decltype(&GetOpenFileNameW)>(module, "GetOpenFileNameW"),
                             systemFunction<decltype(&GetSaveFileNameW)>(module, "GetSaveFileNameW"),
                             systemFunction<decltype(&CommDlgExtendedError)>(module, "CommDlgExtendedError")};
    }();
    return dialogs;
}

} // namespace kit
