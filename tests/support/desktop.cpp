/*
 * Drives the desktop through SendInput and reads back what the screen and the windows show. Input
 * is queued first and then handled by pump, which runs this thread's message loop for a while, so
 * most actions here end with a pump. Searches go through one EnumWindows callback that fills a
 * WindowSearch, and the message box helpers build on them. A held press works differently: a
 * thread timer plays its steps, with its state shared through a file-level pointer, because the
 * system's own loop may be running by then.
 */
#include "desktop.h"

#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace desk {

namespace {

// A move to (x, y). Absolute coordinates run over the screen in 65536 steps;
// rounding up maps back to exactly x whether the system divides by 65536 or
// by 65535, so no later correction moves the cursor a second time.
void sendMove(int x, int y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // With a width of 1920, x = 100 gives 6555519 / 1920 = 3414, and 3414 * 1920 / 65536 is
    // 100.02, so pixel 100. Rounded down it would be 3413, which maps back to 99. The LL keeps the
    // product out of 32-bit range trouble.
    input.mi.dx = static_cast<LONG>((x * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>((y * 65536LL + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

// A button going down or up where the cursor is.
void sendButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

// The static makes the window once, at the first call, and it belongs to the thread that made that
// call. It is never shown, so collectVisible passes over it.
void ensureInputWindow()
{
    static HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "input", WS_POPUP, 0, 0, 1, 1, nullptr,
                                         nullptr, GetModuleHandleA(nullptr), nullptr);
    (void)window;
}

DWORD buttonFlag(int button, bool down)
{
    switch (button) {
    case 1: return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    case 2: return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    default: return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
}

} // namespace

namespace {
// Null means plain translate and dispatch. pump reads it afresh for each message, so a change made
// by a handler counts from the next message on.
void (*messageDispatcher)(MSG&) = nullptr;
} // namespace

void dispatchMessagesWith(void (*dispatcher)(MSG&))
{
    messageDispatcher = dispatcher;
}

// The queue is emptied at least once, even for 0 ms. The deadline is looked at between rounds, so
// a slow handler, or one that runs its own loop, makes the call last longer.
void pump(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (messageDispatcher) {
                messageDispatcher(message);
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Sleeps up to 5 ms but wakes early for new messages, which keeps the loop from spinning
        // while still answering promptly.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < end);
}

bool waitWithoutMessages(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Sleep(10);
    }
    return true;
}

// The condition is tested before the deadline, so one that already holds succeeds with a timeout
// of 0, and one that comes true during the last pump still counts.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        pump(10);
    }
    return true;
}

// Expects an absolute path: "/home/a/b.txt" becomes "Z:\home\a\b.txt". A relative one would come
// out as "Z:a\b", which Windows reads against the drive's current folder.
std::string windowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string fixture(const std::string& name)
{
    return windowsPath(std::string(QLBY_SOURCE_DIR) + "/tests/fixtures/" + name);
}

// SendInput returns before the move has taken effect, so the position is read back and the move
// sent again until it matches. A point off the screen never matches and gives false after 50
// attempts, at least 750 ms.
bool moveCursor(int x, int y)
{
    ensureInputWindow();
    for (int attempt = 0; attempt < 50; ++attempt) {
        sendMove(x, y);
        pump(5);
        POINT p{};
        GetCursorPos(&p);
        if (p.x == x && p.y == y)
            return true;
        pump(10);
    }
    return false;
}

// The button event carries no coordinates, so the cursor has to be in place first.
void mouseDown(int x, int y, int button)
{
    moveCursor(x, y);
    sendButton(buttonFlag(button, true));
    pump(30);
}

void mouseUp(int x, int y, int button)
{
    moveCursor(x, y);
    sendButton(buttonFlag(button, false));
    pump(30);
}

void click(int x, int y, int button)
{
    mouseDown(x, y, button);
    mouseUp(x, y, button);
}

void clickInOneGo(int x, int y)
{
    moveCursor(x, y);
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // One call queues both events with no other input between them, so the release is already
    // waiting when pump dispatches the press.
    SendInput(2, inputs, sizeof(INPUT));
    pump(30);
}

HCURSOR cursorOver(HWND window, int x, int y)
{
    const POINT p = clientToScreen(window, x, y);
    moveCursor(p.x, p.y);
    // Gives the window time to get its mouse messages and set its own cursor before the cursor is
    // read.
    pump(100);
    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    GetCursorInfo(&cursor);
    return cursor.hCursor;
}

void pressKey(WORD virtualKey)
{
    ensureInputWindow();
    INPUT inputs[2]{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = virtualKey;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    pump(30);
}

void typeText(const std::wstring& text)
{
    ensureInputWindow();
    for (const wchar_t c : text) {
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the scan code field carries a UTF-16 unit and the virtual key
        // stays 0. A character beyond U+FFFF goes as two units, each with its own press and
        // release. TranslateMessage turns them into WM_CHAR, so a dispatcher set in pump's place
        // must translate too.
        inputs[0].ki.wScan = inputs[1].ki.wScan = static_cast<WORD>(c);
        inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
        inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
        pump(10);
    }
    pump(30);
}

void pressCtrlKey(WORD virtualKey)
{
    pressChord({VK_CONTROL}, virtualKey);
}

void pressChord(const std::vector<WORD>& modifiers, WORD virtualKey)
{
    queueChord(modifiers, virtualKey);
    pump(30);
}

void queueChord(const std::vector<WORD>& modifiers, WORD virtualKey)
{
    ensureInputWindow();
    std::vector<INPUT> inputs;
    const auto key = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (const WORD modifier : modifiers)
        key(modifier, false);
    key(virtualKey, false);
    key(virtualKey, true);
    // For Ctrl+Shift+S the six events are Ctrl, Shift, S down, then S, Shift, Ctrl up, so no
    // modifier stays held afterwards.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        key(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

HGLOBAL postFileDrop(HWND window, const std::vector<std::wstring>& paths, POINT at)
{
    // Each name takes its length plus a terminator: "C:\a" and "C:\bc" need 1 + 5 + 6 = 12 units
    // after the header.
    std::size_t units = 1; // the empty name that ends the list
    for (const std::wstring& path : paths)
        units += path.size() + 1;
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    // FALSE says that the drop point is in client coordinates, not screen ones.
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        names = std::copy(path.begin(), path.end(), names);
        *names++ = L'\0';
    }
    *names = L'\0';
    // Unlocked before posting, since the receiver locks the block itself and then frees it. From
    // the post on, the handle is no longer the caller's to free.
    GlobalUnlock(memory);
    PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    return memory;
}

COLORREF screenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool similar(COLORREF actual, COLORREF expected, int tolerance)
{
    // CLR_INVALID, which GetPixel gives for a point it cannot read, has all bytes 255 and would
    // otherwise pass for white.
    if (actual == CLR_INVALID)
        return false;
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

std::string describe(COLORREF colour)
{
    char text[48];
    std::snprintf(text, sizeof(text), "RGB(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

POINT clientToScreen(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

std::string windowText(HWND window)
{
    char text[4096] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string className(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

namespace {

// Kept apart from 0, which visibleWindows turns into the current process.
constexpr DWORD anyProcess = 0xFFFFFFFF;

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK collectVisible(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search.processId == anyProcess || owner == search.processId) && IsWindowVisible(window))
        search.found.push_back(window);
    // TRUE keeps the enumeration going, so all matches are collected in the order EnumWindows
    // gives them.
    return TRUE;
}

} // namespace

std::vector<HWND> visibleWindows(DWORD processId)
{
    WindowSearch search{processId ? processId : GetCurrentProcessId(), {}};
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findWindowOfClass(const std::string& name)
{
    WindowSearch search{anyProcess, {}};
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found)
        if (className(window) == name)
            return window;
    return nullptr;
}

HWND findWindowContaining(const std::string& text)
{
    WindowSearch search{anyProcess, {}};
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found)
        if (windowText(window).find(text) != std::string::npos)
            return window;
    return nullptr;
}

// Goes by the standard dialog class, so any visible dialog of that class counts, and the first one
// found is returned. The static control's type is a number in the low style bits, hence the mask
// before comparing with SS_ICON.
std::optional<MessageBoxSeen> findMessageBox(DWORD processId)
{
    for (HWND window : visibleWindows(processId)) {
        if (className(window) != "#32770")
            continue;
        MessageBoxSeen box;
        box.window = window;
        box.caption = windowText(window);
        // 0xFFFF is the id a message box gives its text control.
        if (HWND text = GetDlgItem(window, 0xFFFF))
            box.text = windowText(text);
        // The icon is a static control showing an icon.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (className(child) == "Static" && IsWindowVisible(child) &&
                (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                SendMessageA(child, STM_GETICON, 0, 0) != 0)
                box.hasIcon = true;
        GetWindowRect(window, &box.bounds);
        return box;
    }
    return std::nullopt;
}

// Sleeps without handling messages, so the box must be run by another thread or process. Unlike
// waitUntil, a timeout of 0 returns without looking.
std::optional<MessageBoxSeen> waitForMessageBox(DWORD processId, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (auto box = findMessageBox(processId))
            return box;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

void pressOk(const MessageBoxSeen& box)
{
    HWND ok = GetDlgItem(box.window, IDOK);
    if (!ok)
        ok = GetDlgItem(box.window, IDCANCEL);
    RECT r{};
    GetWindowRect(ok, &r);
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

namespace {

// What a held press still has to do, one step a tick.
struct HeldPress {
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    bool released = false;
};
// A timer callback gets no user data, so the press is reached through this pointer. It points at a
// local of pressHoldingWhile and is set only while that runs, which allows one held press at a
// time.
HeldPress* heldPress = nullptr;

void CALLBACK heldPressStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!heldPress || heldPress->released) {
        KillTimer(nullptr, timer);
        return;
    }
    if (heldPress->next < heldPress->steps.size()) {
        // next moves on before the step runs, so a tick that arrives while the step handles
        // messages takes the following step instead of repeating this one.
        heldPress->steps[heldPress->next++]();
        return;
    }
    // Reached one tick after the last step: with two steps, ticks 1 and 2 run them and tick 3
    // releases.
    sendButton(MOUSEEVENTF_LEFTUP);
    heldPress->released = true;
}

} // namespace

void pressHoldingWhile(int x, int y, const std::vector<std::function<void()>>& steps)
{
    moveCursor(x, y);
    HeldPress press{steps};
    heldPress = &press;
    sendButton(MOUSEEVENTF_LEFTDOWN);
    // Without a window, the timer's messages go to this thread's queue, and whichever loop
    // dispatches them calls heldPressStep. It is set before any pumping, because handling the
    // press may not return until the release.
    const UINT_PTR timer = SetTimer(nullptr, 0, 80, heldPressStep);
    waitUntil([&] { return press.released; }, 15000);
    pump(150);
    KillTimer(nullptr, timer);
    heldPress = nullptr;
    // After a timeout the button is still down and would spoil all later input.
    if (!press.released)
        sendButton(MOUSEEVENTF_LEFTUP);
}

// Sends the move without pumping or checking, unlike moveCursor, whose pumping could run the next
// timer step inside the current one.
void moveHeldCursor(int x, int y)
{
    sendMove(x, y);
}

} // namespace desk
