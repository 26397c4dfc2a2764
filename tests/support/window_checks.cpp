/*
 * Reads window pixels off the screen, compares them and a window's frame with what a test expects,
 * and answers dialogs from a second thread. The checks return gtest assertion results, so a
 * failure carries the values found. Each answerer starts its thread in the constructor with
 * std::async and hands the result over through a shared_future. It has to exist before a call that
 * blocks while its dialog is open, and destroying it waits for its thread to end.
 */
#include "window_checks.h"

#include <chrono>
#include <thread>

#include <cstdlib>

namespace desk {

COLORREF clientPixel(HWND window, int x, int y)
{
    const POINT p = clientToScreen(window, x, y);
    return screenPixel(p.x, p.y);
}

testing::AssertionResult shows(HWND window, int x, int y, COLORREF expected, int tolerance)
{
    const COLORREF actual = clientPixel(window, x, y);
    if (similar(actual, expected, tolerance))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at " << x << "," << y << ": " << describe(actual) << " instead of "
                                       << describe(expected);
}

Pixels clientPixels(HWND window, const RECT& area)
{
    Pixels pixels{area.right - area.left, area.bottom - area.top, {}};
    // The pixels come from the screen rather than from the window's own device context, so
    // whatever covers the window there is read as well.
    const POINT origin = clientToScreen(window, area.left, area.top);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, origin.x, origin.y, SRCCOPY);
    // GDI may still hold the BitBlt in its batch; the flush completes it before the bits are read
    // through the pointer.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    pixels.rgb.assign(first, first + static_cast<std::size_t>(pixels.width) * pixels.height);
    // The top byte of a 32-bit BI_RGB pixel is unused and may hold anything, so it is cleared to
    // leave colour alone to be compared.
    for (std::uint32_t& p : pixels.rgb)
        p &= 0x00FFFFFF;
    // A bitmap should not be deleted while selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

testing::AssertionResult samePixels(const Pixels& actual, const Pixels& expected)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure() << actual.width << " x " << actual.height << " instead of "
                                           << expected.width << " x " << expected.height;
    std::size_t differing = 0, first = 0;
    // The post-increment counts every difference, while the test against 0 lets the first one
    // alone set the index.
    for (std::size_t i = 0; i < actual.rgb.size(); ++i)
        if (actual.rgb[i] != expected.rgb[i] && differing++ == 0)
            first = i;
    if (differing == 0)
        return testing::AssertionSuccess();
    const int w = actual.width;
    // Turns 0x00RRGGBB into a COLORREF, which is 0x00BBGGRR: 0x00112233 becomes 0x00332211.
    const auto colour = [](std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); };
    // The index runs row by row: with a width of 10, index 23 is reported as 3,2.
    return testing::AssertionFailure() << differing << " pixels differ, the first at "
                                       << static_cast<int>(first % static_cast<std::size_t>(w)) << ","
                                       << static_cast<int>(first / static_cast<std::size_t>(w)) << ": "
                                       << describe(colour(actual.rgb[first])) << " instead of "
                                       << describe(colour(expected.rgb[first]));
}

testing::AssertionResult hasFrame(HWND window, const Frame& expected)
{
    testing::AssertionResult result = testing::AssertionSuccess();
    bool ok = true;
    // The first mismatch replaces the success result and later ones are appended, so one run names
    // them all.
    const auto fail = [&](const std::string& what) {
        if (ok)
            result = testing::AssertionFailure();
        ok = false;
        result << what << "; ";
    };
    RECT client{};
    GetClientRect(window, &client);
    if (client.right != expected.clientWidth || client.bottom != expected.clientHeight)
        fail("client " + std::to_string(client.right) + " x " + std::to_string(client.bottom) + " instead of " +
             std::to_string(expected.clientWidth) + " x " + std::to_string(expected.clientHeight));
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    if (style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
        fail("not a fixed frame without minimise and maximise box");
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together; a plain non-zero test would take
    // a merely bordered window for one with a title bar.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (caption != (expected.titleBar != TitleBar::none))
        fail(caption ? "has a title bar" : "has no title bar");
    const bool closeBox = (style & WS_SYSMENU) != 0;
    if (closeBox != (expected.titleBar == TitleBar::closeBox))
        fail(closeBox ? "has a close box" : "has no close box");
    if (((exStyle & WS_EX_TOPMOST) != 0) != expected.stayOnTop)
        fail(expected.stayOnTop ? "does not stay on top" : "stays on top");
    RECT outer{};
    GetWindowRect(window, &outer);
    // One pixel of slack covers the integer halves: a window from 387 to 636 on a screen 1024 wide
    // gives 1023 / 2 = 511 against 512.
    if (std::abs((outer.left + outer.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2) > 1 ||
        std::abs((outer.top + outer.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2) > 1)
        fail("not centred on the screen");
    return result;
}

BoxAnswerer::BoxAnswerer(DWORD processId, int timeoutMs)
    : box_(std::async(std::launch::async, [processId, timeoutMs] {
          auto seen = waitForMessageBox(processId, timeoutMs);
          if (seen)
              pressOk(*seen);
          return seen;
      }))
{
}

bool BoxAnswerer::done() const
{
    // A wait of zero asks for the state without blocking, so a test can poll this while it keeps
    // its messages going.
    return box_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<MessageBoxSeen> BoxAnswerer::seen()
{
    // get() on a shared_future leaves the value in place, so seen() can be called again.
    return box_.get();
}

BoxesAnswerer::BoxesAnswerer(DWORD processId, int firstMs, int nextMs)
    : boxes_(std::async(std::launch::async, [processId, firstMs, nextMs] {
          std::vector<MessageBoxSeen> boxes;
          // firstMs applies until a first box has come; after that each round waits nextMs, and
          // the first round that finds none ends the row.
          while (auto box = waitForMessageBox(processId, boxes.empty() ? firstMs : nextMs)) {
              pressOk(*box);
              boxes.push_back(*box);
              // The next box is another window: wait until this one is gone.
              waitWithoutMessages([&] { return !IsWindow(box->window); }, 5000);
          }
          return boxes;
      }))
{
}

std::vector<MessageBoxSeen> BoxesAnswerer::seen()
{
    return boxes_.get();
}

namespace {

struct DescendantSearch {
    const std::function<bool(HWND)>& matches;
    HWND found = nullptr;
};

BOOL CALLBACK matchDescendant(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<DescendantSearch*>(data);
    if (search.matches(window)) {
        // Returning FALSE ends the enumeration, so the first match is the one kept.
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND descendantWhere(HWND parent, const std::function<bool(HWND)>& matches)
{
    DescendantSearch search{matches};
    EnumChildWindows(parent, matchDescendant, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND fileNameBox(HWND dialog)
{
    if (HWND edit = descendantWhere(dialog, [](HWND w) { return GetDlgCtrlID(w) == 0x480; }))
        return edit;
    HWND combo = descendantWhere(dialog, [](HWND w) { return GetDlgCtrlID(w) == 0x47c; });
    return combo ? descendantWhere(combo, [](HWND w) { return className(w) == "Edit"; }) : nullptr;
}

namespace {

std::optional<std::wstring> wideName(const std::optional<std::string>& name)
{
    // No name stays no name, which later means Cancel; an empty name is a different case and still
    // presses Open.
    if (!name)
        return std::nullopt;
    std::wstring wide(name->size(), L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, name->data(), static_cast<int>(name->size()), wide.data(),
                                      static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return wide;
}

} // namespace

OpenDialogAnswerer::OpenDialogAnswerer(std::optional<std::string> name, int timeoutMs)
    : OpenDialogAnswerer(wideName(name), timeoutMs)
{
}

OpenDialogAnswerer::OpenDialogAnswerer(std::optional<std::wstring> name, int timeoutMs)
    : answered_(std::async(std::launch::async, [name, timeoutMs] {
          HWND dialog = nullptr;
          const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
          while (!dialog && std::chrono::steady_clock::now() < end) {
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
              // #32770 is the window class of system dialogs, message boxes included, so no other
              // dialog of this process should be visible meanwhile.
              for (HWND w : visibleWindows(GetCurrentProcessId()))
                  if (className(w) == "#32770")
                      dialog = w;
          }
          if (!dialog)
              return false;
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          if (name) {
              // The text is sent, so it is in the box before Open is pressed. The press is posted,
              // so this thread does not wait for what the dialog does with it.
              SendMessageW(fileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name->c_str()));
              PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
          } else {
              PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
          }
          return true;
      }))
{
}

bool OpenDialogAnswerer::answered()
{
    return answered_.get();
}

} // namespace desk
