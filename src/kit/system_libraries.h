#pragma once
// Windows libraries that only some runs need, loaded when first used: the
// shell (to open a target) and the common controls (picture labels). A
// welcome screen that needs neither starts without paying for them.
#include "kit/handles.h"
#include "kit/win.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace kit {

// A function of a system library loaded at run time; throws Failure naming
// it when the library or the function is missing.
FARPROC systemFunctionAddress(HMODULE module, const char* name);
template <class F>
F systemFunction(HMODULE module, const char* name)
{
    // Through the generic function pointer type: the named function has this type.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(systemFunctionAddress(module, name)));
}

// ShellExecuteW with the verb "open", no working folder and SW_SHOWNORMAL
// (empty parameters passed as none); true when the shell reports success
// (a result above 32). Throws Failure when the shell cannot be loaded.
bool shellOpen(HWND owner, const std::wstring& file, const std::wstring& parameters);

// The same, for a program whose end the caller watches: ShellExecuteExW
// keeping the process's handle. `started` tells whether the shell reports
// success; `process` is empty where the shell gives no process (a
// replacement of the tests, or a document opened by a running program).
// Throws Failure when the shell cannot be loaded.
struct ShellStart {
    bool started = false;
    KernelHandle process;
};
ShellStart shellStart(HWND owner, const std::wstring& file, const std::wstring& parameters);

// The paths of files dropped from the shell (DragQueryFileW), and the drop
// let go (DragFinish), which every drop needs. Throw Failure when the shell
// cannot be loaded.
std::vector<std::wstring> droppedPaths(HDROP drop);
void finishDrop(HDROP drop);

// Tests put a shell of their own in place (one that fails, say); nullptr
// puts the system's back. It is given the file and the parameters as the
// system's call takes them in UTF-16 (no parameters: null).
using ShellOpenFunction = bool (*)(HWND owner, const std::wstring& file, const wchar_t* parameters);
void replaceShellOpenForTests(ShellOpenFunction replacement);

// The window class of the rich edit control (ANSI), with its library loaded
// on the first call; throws Failure when it is missing.
const char* richEditClass();

// The image-list functions of the common controls.
struct ImageLists {
    decltype(&ImageList_Create) create;
    decltype(&ImageList_AddMasked) addMasked;
    decltype(&ImageList_Destroy) destroy;
};
// Loads the common controls (version 6, by the manifest) on the first call;
// throws Failure when they are missing.
const ImageLists& imageLists();

// comdlg32's dialogs, loaded when the first one opens: a run that never
// opens one does not pay for it.
struct CommonDialogs {
    decltype(&GetOpenFileNameW) getOpenFileName;
    decltype(&GetSaveFileNameW) getSaveFileName;
    decltype(&CommDlgExtendedError) extendedError;
};
const CommonDialogs& commonDialogs();

} // namespace kit
