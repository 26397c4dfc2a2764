#pragma once
// Checks of what a user sees of a window, shared by the in-process and the
// end-to-end tests: pixels, frames, and message boxes answered on the side.
#include "desktop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace desk {

// The colour shown on the screen at a point of a window's client area.
COLORREF clientPixel(HWND window, int x, int y);
// Whether that point shows the colour (JPEG pictures and scaling change
// colours a little: the tolerance is per channel).
testing::AssertionResult shows(HWND window, int x, int y, COLORREF expected, int tolerance = 24);

// What the screen shows of a rectangle of a window's client area: its
// pixels row by row (0x00RRGGBB), to compare two looks at it.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};
Pixels clientPixels(HWND window, const RECT& area);
// Whether two looks are the same, pixel for pixel.
testing::AssertionResult samePixels(const Pixels& actual, const Pixels& expected);

enum class TitleBar {
    none,     // no frame, no title bar
    plain,    // title bar without any button
    closeBox, // title bar with the close box (and window menu) only
};

struct Frame {
    int clientWidth = 0;
    int clientHeight = 0;
    TitleBar titleBar = TitleBar::closeBox;
    bool stayOnTop = false;
};

// Client size, a fixed frame without minimise or maximise box, the title
// bar's buttons, stay-on-top, and the window centred on the screen.
testing::AssertionResult hasFrame(HWND window, const Frame& expected);

// Waits on a thread of its own for the next message box of a process (0:
// this one) and presses its OK button, so the test can go on into the call
// that shows the box.
class BoxAnswerer {
public:
    explicit BoxAnswerer(DWORD processId = 0, int timeoutMs = 10000);
    // Whether the box was seen and answered (or the wait timed out).
    bool done() const;
    // The box seen; waits until it was answered.
    std::optional<MessageBoxSeen> seen();

private:
    std::shared_future<std::optional<MessageBoxSeen>> box_;
};

// Answers, on a thread of its own, every message box of a process that
// comes up in a row: the first within `firstMs`, each next one within
// `nextMs` of the last answer. For handlers that show several boxes.
class BoxesAnswerer {
public:
    explicit BoxesAnswerer(DWORD processId = 0, int firstMs = 10000, int nextMs = 2000);
    // The boxes seen, in their order; waits until the row has ended.
    std::vector<MessageBoxSeen> seen();

private:
    std::shared_future<std::vector<MessageBoxSeen>> boxes_;
};

// A window anywhere inside `parent`, however deep, that passes the test.
HWND descendantWhere(HWND parent, const std::function<bool(HWND)>& matches);
// The open dialog's file name box: an edit of its own (0x480), or the edit
// inside the name combo box (0x47c), however deep the system put it.
HWND fileNameBox(HWND dialog);

// Waits on a thread of its own for an open-file dialog of this process,
// types the name into its name box and presses Open; with no name it
// presses Cancel. Gives whether the dialog was seen and answered.
class OpenDialogAnswerer {
public:
    explicit OpenDialogAnswerer(std::optional<std::string> name, int timeoutMs = 10000);
    // A name as the system spells it, for names the ANSI code page lacks.
    explicit OpenDialogAnswerer(std::optional<std::wstring> name, int timeoutMs = 10000);
    bool answered();

private:
    std::shared_future<bool> answered_;
};

} // namespace desk
