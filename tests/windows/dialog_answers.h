#pragma once
// Answering the windows of "Disc Image" from a thread of the test's own: the
// save dialog and the program's message boxes, each found by its caption.
#include "desktop.h"
#include "window_checks.h"

#include <commdlg.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace desk {

inline constexpr const char* saveTitle = "Save the disc image as";

// The visible dialog or box (class #32770) of this process with that caption.
inline HWND dialogCaptioned(const std::string& caption)
{
    for (HWND window : visibleWindows(0))
        if (className(window) == "#32770" && windowText(window) == caption)
            return window;
    return nullptr;
}

inline HWND waitForDialog(const std::string& caption, int ms = 10000)
{
    HWND found = nullptr;
    waitWithoutMessages([&] { return (found = dialogCaptioned(caption)) != nullptr; }, ms);
    return found;
}

inline HWND formCaptioned(const std::string& caption)
{
    for (HWND window : visibleWindows(0))
        if (className(window) != "#32770" && windowText(window) == caption)
            return window;
    return nullptr;
}

inline std::string textOf(HWND window)
{
    char text[1024] = "";
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &length);
    return text;
}

inline void press(HWND dialog, int button)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

struct SaveDialogSeen {
    bool shown = false;
    std::string name;   // in the name box
    std::string folder; // the dialog's folder
};

// The save dialog as it came up; then `name` typed (none: the proposed
// one kept) and Save pressed, or Cancel. `replaces`: the dialog's question
// whether to replace the existing file is answered with Yes.
inline SaveDialogSeen answerSaveDialog(std::optional<std::string> name, bool save = true, bool replaces = false)
{
    SaveDialogSeen seen;
    const HWND dialog = waitForDialog(saveTitle);
    if (!dialog)
        return seen;
    seen.shown = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the dialog fills its list and name box
    const HWND box = fileNameBox(dialog);
    seen.name = textOf(box);
    wchar_t folder[MAX_PATH] = L"";
    DWORD_PTR result = 0;
    SendMessageTimeoutW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder), SMTO_ABORTIFHUNG,
                        2000, &result);
    for (const wchar_t* c = folder; *c; ++c)
        seen.folder += static_cast<char>(*c); // the tests' folders are ASCII
    if (name)
        SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name->c_str()));
    press(dialog, save ? IDOK : IDCANCEL);
    if (replaces) {
        HWND question = nullptr;
        waitWithoutMessages(
            [&] {
                for (HWND window : visibleWindows(0))
                    if (window != dialog && className(window) == "#32770" && windowText(window) == saveTitle)
                        question = window;
                return question != nullptr;
            },
            5000);
        if (question) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            press(question, IDYES);
        }
    }
    return seen;
}

// The next message box of the program: its text, answered with that button.
inline std::optional<std::string> answerBox(int button, int ms = 10000)
{
    const HWND box = waitForDialog("CD-Quillbay", ms);
    if (!box)
        return std::nullopt;
    std::string text = windowText(GetDlgItem(box, 0xFFFF));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    press(box, button);
    waitWithoutMessages([&] { return !IsWindow(box); }, 3000);
    return text;
}

} // namespace desk
