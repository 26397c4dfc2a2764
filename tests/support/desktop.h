#pragma once
// What the Windows tests use to act and look as a user would: real mouse
// input, pixels on the screen, message boxes, waiting with a deadline.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desk {

// Waits until the condition holds, handling this thread's messages meanwhile.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Waits until the condition holds without handling any messages: for a
// thread of its own that drives windows of another thread.
bool waitWithoutMessages(const std::function<bool()>& condition, int timeoutMs = 5000);
// Handles this thread's messages for the given time.
void pump(int milliseconds);
// Hands the messages that pump takes to this function instead of the plain
// translate and dispatch (the kit's own loop step, say); nullptr undoes it.
void dispatchMessagesWith(void (*dispatcher)(MSG&));

// A file of the repository's test fixtures, as a Windows path.
std::string fixture(const std::string& name);
// A Unix path of this machine as a Windows path (Wine's drive Z:).
std::string windowsPath(const std::string& unixPath);

// Real mouse input. The process must own a window before the cursor moves
// for it; the first call makes a small hidden one.
bool moveCursor(int x, int y);
void mouseDown(int x, int y, int button = 0); // 0 left, 1 right, 2 middle
void mouseUp(int x, int y, int button = 0);
void click(int x, int y, int button = 0);
// A left click whose press and release are queued together: for a menu bar
// or a scroll bar of this thread, whose own loop starts at the press and would
// otherwise wait for a release this thread can no longer send.
void clickInOneGo(int x, int y);
// A left press at x, y held while the steps run, one every 80 ms, then the
// release. For a press that starts a loop of the system's own in this
// thread (a scroll bar's thumb or arrow held): the steps come from a timer
// of this thread, which that loop serves.
void pressHoldingWhile(int x, int y, const std::vector<std::function<void()>>& steps);
// One real move of the cursor, as a step of such a held press.
void moveHeldCursor(int x, int y);
// Moves the cursor to a point of a window's client area and tells the
// cursor shown there.
HCURSOR cursorOver(HWND window, int x, int y);
// A key press and release; the same with Ctrl held; the same with the
// modifier keys held (pressed in their order, released the other way round):
// {VK_CONTROL, VK_SHIFT} for Ctrl+Shift, {VK_MENU} for Alt.
void pressKey(WORD virtualKey);
void pressCtrlKey(WORD virtualKey);
void pressChord(const std::vector<WORD>& modifiers, WORD virtualKey);
// The same keys queued, without handling any message: for a step of a loop
// of the system's own, which handles them itself.
void queueChord(const std::vector<WORD>& modifiers, WORD virtualKey);
// Types text as a keyboard does, a character at a time, whatever its
// language (an ANSI edit box gets it in Windows-1252). Handles this thread's
// messages between the characters; from another thread the pumping is
// harmless.
void typeText(const std::wstring& text);

// Posts a drop of these paths onto a window as the shell does: WM_DROPFILES
// with a DROPFILES block of UTF-16 names, which the receiver must let go.
// Gives the block, to see whether it was.
HGLOBAL postFileDrop(HWND window, const std::vector<std::wstring>& paths, POINT at = {10, 10});

// The colour of a screen pixel, and whether it is near the expected one
// (JPEG pictures and scaling change colours a little).
COLORREF screenPixel(int x, int y);
bool similar(COLORREF actual, COLORREF expected, int tolerance = 24);
std::string describe(COLORREF colour);

// Screen coordinates of a point in a window's client area.
POINT clientToScreen(HWND window, int x, int y);

struct MessageBoxSeen {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    bool hasIcon = false;
    RECT bounds{};
};
// A message box of the given process (0: this one) that is showing now.
std::optional<MessageBoxSeen> findMessageBox(DWORD processId = 0);
// Waits for one (from any thread).
std::optional<MessageBoxSeen> waitForMessageBox(DWORD processId = 0, int timeoutMs = 5000);
// Clicks its OK button with the mouse.
void pressOk(const MessageBoxSeen& box);

// Top-level visible windows of a process.
std::vector<HWND> visibleWindows(DWORD processId);
// A visible top-level window of any process whose caption contains the text.
HWND findWindowContaining(const std::string& text);
// A visible top-level window of any process of this window class.
HWND findWindowOfClass(const std::string& name);
std::string windowText(HWND window);
std::string className(HWND window);

} // namespace desk
