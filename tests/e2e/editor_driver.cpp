/*
 * Drives another process's windows with real mouse and keyboard input and reads them back through
 * window messages. Small helpers click, type and read; chooseFile, answerInputBox, pickComboItem
 * and enterFolder build on them and wait for the effect of one step before the next, because the
 * other process handles queued input in its own time. Messages carry a time limit, so a hung
 * program gives a failed result instead of blocking the test. Nothing is remembered between calls,
 * and keys go to whatever has the keyboard, so a window is activated or clicked before keys are
 * sent.
 */
#include "editor_driver.h"

#include "desktop.h"
#include "qlby_process.h"
#include "window_checks.h"
#include "kit/folder_path.h"

namespace e2e {

namespace {

// Another process's window answers within this time, or it hangs.
constexpr UINT answerMs = 5000;

// Returns -1 when the window is hung, gone or too slow. That is also the value of LB_ERR and
// CB_ERR, so callers treat a failed call and a refused request alike.
LRESULT sendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, answerMs, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

// Replaces an edit box's text as a user does: click in, select all, delete, type.
void typeOver(HWND edit, const std::wstring& text)
{
    clickOn(edit);
    desk::pressCtrlKey('A');
    desk::pressKey(VK_DELETE);
    desk::typeText(text);
}

// List items can be indented with blanks: "  Data" becomes "Data", and a text of blanks alone
// becomes empty.
std::string trimmedLeft(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}


// Enters the list's item: a double click when it is in view, else the
// arrow keys from the top and Enter.
bool enterItem(HWND list, int index)
{
    const int top = static_cast<int>(sendTo(list, LB_GETTOPINDEX));
    const int height = static_cast<int>(sendTo(list, LB_GETITEMHEIGHT, 0));
    RECT client{};
    GetClientRect(list, &client);
    // With top 2, height 16 and a client area 100 high, item 5 starts at y 48 and ends at 64, so
    // it is double-clicked at y 56. Item 8 would end at 112 and is reached by keys instead.
    const int y = (index - top) * height;
    if (height > 0 && index >= top && y + height <= client.bottom) {
        doubleClickAt(list, 40, y + height / 2);
        return true;
    }
    // A click on the first item in view gives the list the keyboard; a
    // single click only selects.
    clickAt(list, 40, height / 2);
    // Home selects item 0, so exactly index presses of Down lead to the wanted item.
    desk::pressKey(VK_HOME);
    pressKeys(VK_DOWN, index);
    // The key presses are still queued when pressKeys returns. Enter must wait until the selection
    // has arrived, or it would enter the wrong item.
    if (!desk::waitUntil([&] { return sendTo(list, LB_GETCURSEL) == index; }, 3000))
        return false;
    desk::pressKey(VK_RETURN);
    return true;
}


} // namespace

std::string ansiText(const std::wstring& text)
{
    // Room for two bytes per character, enough for single-byte and double-byte code pages. Empty
    // text makes the conversion return 0, which gives an empty string.
    std::string bytes(text.size() * 2 + 1, '\0');
    const int written = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                                            static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return bytes;
}

std::wstring wideText(const std::string& text)
{
    // A byte never becomes more than one UTF-16 unit here, so the text's own length is enough
    // room; the result is cut to what was written.
    std::wstring wide(text.size() + 1, L'\0');
    const int written = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), wide.data(),
                                            static_cast<int>(wide.size()));
    wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return wide;
}

HWND controlAt(HWND form, int x, int y, const std::string& className)
{
    return desk::descendantWhere(form, [&](HWND window) {
        if (!IsWindowVisible(window))
            return false;
        // The corner is compared in the form's coordinates, not the parent's, so a control nested
        // in a container is found by the same kind of point. The match is exact to the pixel, and
        // hidden controls are passed over.
        RECT r{};
        GetWindowRect(window, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(form, &corner);
        return corner.x == x && corner.y == y &&
               (className.empty() || _stricmp(desk::className(window).c_str(), className.c_str()) == 0);
    });
}

std::string controlText(HWND control)
{
    // A failed request (-1) and an empty control both end as an empty string; a caller cannot tell
    // them apart.
    const LRESULT length = sendTo(control, WM_GETTEXTLENGTH);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = sendTo(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // WM_GETTEXT's result leaves out the terminating null, so this drops the extra character and
    // anything not filled in.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void clickOn(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void clickAt(HWND window, int x, int y)
{
    const POINT p = desk::clientToScreen(window, x, y);
    desk::click(p.x, p.y);
}

void doubleClickAt(HWND window, int x, int y)
{
    const POINT p = desk::clientToScreen(window, x, y);
    // The button events below carry no position, so the cursor has to be in place first.
    desk::moveCursor(p.x, p.y);
    INPUT inputs[4]{};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    // Down, up, down, up go out in one call: no other input can slip between them, and the two
    // clicks fall well within the double-click time.
    SendInput(4, inputs, sizeof(INPUT));
    desk::pump(50);
}

void pressKeys(WORD virtualKey, int times)
{
    // Stops a negative count before the cast below would turn it into a huge size. Zero is normal,
    // as for the first item of a menu bar or list.
    if (times <= 0)
        return;
    std::vector<INPUT> inputs(static_cast<std::size_t>(times) * 2);
    // Even entries press and odd ones release: 3 times makes 6 entries, three full strokes.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = virtualKey;
        inputs[i].ki.dwFlags = i % 2 == 0 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    desk::pump(50);
}

bool activate(HWND window)
{
    // Windows may refuse or delay a change of the foreground window, so the request is repeated
    // until the window really is in front or 5 seconds have passed.
    return desk::waitUntil(
        [&] {
            if (GetForegroundWindow() == window)
                return true;
            SetForegroundWindow(window);
            desk::pump(50);
            return GetForegroundWindow() == window;
        },
        5000);
}

void runMenuBarItem(HWND form, int index)
{
    activate(form);
    desk::pressKey(VK_F10);
    desk::pump(100);
    // F10 highlights the first item, so index 0 needs no Right arrow and index 2 needs two.
    pressKeys(VK_RIGHT, index);
    desk::pump(100);
    desk::pressKey(VK_RETURN);
}

bool chooseFile(QlbyProcess& qlby, const std::string& path, int timeoutMs)
{
    // Message boxes have the class #32770 as well; the file name box is what tells the open dialog
    // from them.
    const HWND dialog = qlby.waitForWindow(
        [](HWND w) { return desk::className(w) == "#32770" && desk::fileNameBox(w) != nullptr; }, timeoutMs);
    if (!dialog)
        return false;
    const HWND name = desk::fileNameBox(dialog);
    // Keys go to it once it is the foreground window and has settled.
    if (!activate(dialog))
        return false;
    desk::pump(200);
    const std::wstring typed = wideText(path);
    // Reads the box back after typing and retypes up to three times if characters were lost. A box
    // that already holds the path is left alone.
    for (int attempt = 0; attempt < 3 && controlText(name) != path; ++attempt)
        typeOver(name, typed);
    if (controlText(name) != path)
        return false;
    // Found by its ID rather than its caption, which depends on the system's language.
    clickOn(GetDlgItem(dialog, IDOK));
    return desk::waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000);
}

bool answerInputBox(QlbyProcess& qlby, const std::string& caption, const std::wstring& text, int timeoutMs)
{
    const HWND box = qlby.waitForWindowCaption(caption, timeoutMs);
    if (!box)
        return false;
    const HWND field = FindWindowExA(box, nullptr, "Edit", nullptr);
    if (!field || !activate(box))
        return false;
    // The field has the keyboard when the box opens; OK takes a real click,
    // also over the stay-on-top form it was asked from.
    const DWORD thread = GetWindowThreadProcessId(box, nullptr);
    // GetFocus would see only the calling thread's focus; GetGUIThreadInfo can ask about the
    // thread that owns the box.
    const auto focus = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
    };
    if (!desk::waitUntil([&] { return focus() == field; }, 3000))
        return false;
    desk::typeText(text);
    // controlText returns ANSI bytes, so the expected text is converted the same way. Waiting here
    // keeps OK from being clicked before the last character has arrived.
    if (!desk::waitUntil([&] { return controlText(field) == ansiText(text); }, 3000))
        return false;
    const HWND ok = FindWindowExA(box, nullptr, "Button", "OK");
    if (!ok)
        return false;
    RECT r{};
    GetWindowRect(ok, &r);
    // Another window over the button's middle would swallow the click, so that counts as a
    // failure.
    if (WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}) != ok)
        return false; // a user could not click it
    clickOn(ok);
    return desk::waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
}

bool pickComboItem(QlbyProcess& qlby, HWND combo, int index)
{
    clickOn(combo);
    // The dropped list is a window of its own, not a child of the combo box, so it is looked for
    // among the program's windows.
    const HWND list = qlby.waitForWindow([](HWND w) { return desk::className(w) == "ComboLBox"; }, 5000);
    if (!list)
        return false;
    const int top = static_cast<int>(sendTo(list, LB_GETTOPINDEX));
    const int height = static_cast<int>(sendTo(list, LB_GETITEMHEIGHT, 0));
    // Aims at the middle of the item's row: top 0, height 16 and index 2 give y 40. The list is
    // not scrolled, so the item must be in view.
    clickAt(list, 10, (index - top) * height + height / 2);
    return desk::waitUntil([&] { return sendTo(combo, CB_GETCURSEL) == index; }, 3000);
}

std::vector<std::string> listItems(HWND list)
{
    // Asked for in UTF-16: Wine hands another process's list box items to
    // an ANSI request unconverted.
    std::vector<std::string> items;
    // A failed request gives -1, so the loop does not run and the result is empty.
    const int count = static_cast<int>(sendTo(list, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, SMTO_ABORTIFHUNG, answerMs, &length) ||
            static_cast<LRESULT>(length) < 0)
            length = 0;
        std::wstring text(length + 1, L'\0');
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()),
                                 SMTO_ABORTIFHUNG, answerMs, &copied) ||
            static_cast<LRESULT>(copied) < 0)
            copied = 0;
        text.resize(copied);
        // An item that could not be read is still added, as an empty string, so that positions
        // here match the list box's own indices, which enterFolder relies on.
        items.push_back(ansiText(text));
    }
    return items;
}

bool enterFolder(HWND list, HWND pathBox, const std::string& folder)
{
    const std::vector<std::string> wanted = kit::folderLevels(kit::withoutTrailingBackslash(folder));
    // Bounds the walk so that a list that never arrives cannot loop forever: 3 wanted levels allow
    // 10 rounds. Each round starts again from what the path box shows.
    for (std::size_t step = 0; step < wanted.size() * 2 + 4; ++step) {
        const std::string current = controlText(pathBox);
        const std::vector<std::string> levels = kit::folderLevels(current);
        std::size_t common = 0;
        while (common < levels.size() && common < wanted.size() && kit::equalIgnoringCase(levels[common], wanted[common]))
            ++common;
        if (common == wanted.size() && common == levels.size())
            return true;
        if (common == 0)
            return false; // another drive
        int index = -1;
        if (common < levels.size()) {
            // The list's first items are the levels of the current path, one each. With three
            // levels of which one matches, index 0 is entered.
            index = static_cast<int>(common) - 1; // up to the last common level
        } else {
            const std::vector<std::string> items = listItems(list);
            // Starts behind the path's own levels, so that a parent folder with the same name as
            // the wanted sub-folder is not picked.
            for (std::size_t i = levels.size(); i < items.size() && index < 0; ++i)
                if (kit::equalIgnoringCase(trimmedLeft(items[i]), wanted[common]))
                    index = static_cast<int>(i);
            if (index < 0)
                return false; // no such sub-folder
        }
        // The path box must change before the next round reads it, or the same step would be taken
        // twice.
        if (!enterItem(list, index) || !desk::waitUntil([&] { return controlText(pathBox) != current; }, 3000))
            return false;
    }
    return false;
}


} // namespace e2e
