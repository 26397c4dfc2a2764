// Benchmark: how long from a mouse move on the enter picture until the
// editor's preview shows the picture at its new place, against a minimal
// window that repaints the same two pictures at the same places. Both run
// in this process, driven by the same real mouse moves, in alternating
// rounds; prints the median of each and their ratio.
#include "editor/unit_Editor.h"
#include "kit/application.h"
#include "kit/handles.h"
#include "kit/image.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// Each channel may differ by up to 39, since JPEG decoding need not give back the exact colour. A
// pixel of (230, 12, 8) still counts as red, with differences of 25, 12 and 8, while blue is 255
// away from red in two channels and can't be mistaken for it.
bool similar(COLORREF c, COLORREF e)
{
    return std::abs(GetRValue(c) - GetRValue(e)) < 40 && std::abs(GetGValue(c) - GetGValue(e)) < 40 &&
           std::abs(GetBValue(c) - GetBValue(e)) < 40;
}

// The least a window needs for the same drag: two decoded pictures, a
// double-buffered paint of the invalid part, the moved picture's old and
// new places invalidated.
struct Minimal {
    // Both pictures are borrowed: main owns them and has to keep them alive as long as the window
    // can paint.
    const kit::Image* background = nullptr;
    const kit::Image* enter = nullptr;
    // left and top place the moved picture in client coordinates. grabX and grabY hold the
    // distance from its corner to the point of the press, so the picture keeps its place under the
    // pointer during a drag.
    int left = 0, top = 0, grabX = 0, grabY = 0;
    bool dragging = false;
    HWND window = nullptr;

    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Messages sent while CreateWindowExA still runs come before main has stored the pointer,
        // so they find null here and get the default handling.
        auto* self = reinterpret_cast<Minimal*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (!self)
            return DefWindowProcA(window, message, wParam, lParam);
        switch (message) {
        case WM_LBUTTONDOWN:
            self->dragging = true;
            // With the picture at 100 and a press at 110 this is 10; a later move to 150 then puts
            // left at 140.
            self->grabX = GET_X_LPARAM(lParam) - self->left;
            self->grabY = GET_Y_LPARAM(lParam) - self->top;
            // Capture keeps the moves coming to this window even when the pointer leaves it with
            // the button down.
            SetCapture(window);
            return 0;
        case WM_LBUTTONUP:
            self->dragging = false;
            ReleaseCapture();
            return 0;
        case WM_MOUSEMOVE:
            if (self->dragging) {
                // The old place has to be taken before left and top change. Both rectangles join
                // the window's update region, so one paint can both uncover the background and
                // draw the picture anew.
                RECT old{self->left, self->top, self->left + self->enter->width(), self->top + self->enter->height()};
                InvalidateRect(window, &old, FALSE);
                self->left = GET_X_LPARAM(lParam) - self->grabX;
                self->top = GET_Y_LPARAM(lParam) - self->grabY;
                RECT now{self->left, self->top, self->left + self->enter->width(), self->top + self->enter->height()};
                InvalidateRect(window, &now, FALSE);
            }
            return 0;
        case WM_ERASEBKGND:
            // Nonzero says that erasing is done. WM_PAINT covers the whole invalid rectangle
            // itself, and an erase before it would flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            kit::BitmapHandle buffer(CreateCompatibleBitmap(dc, 600, 468));
            {
                // The inner block destroys the memory DCs before EndPaint gives back dc and before
                // buffer, declared outside it, goes out of scope.
                kit::MemoryDC memory(dc, buffer.get());
                // The clip cuts every drawing call below down to the invalid rectangle, so they
                // can name full picture sizes and still touch just the part that changed.
                IntersectClipRect(memory.get(), ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
                kit::BrushHandle grey(CreateSolidBrush(RGB(192, 192, 192)));
                // The background picture reaches down to 450 of the 468 rows; the grey shows in
                // the 18 rows beneath it.
                FillRect(memory.get(), &ps.rcPaint, grey.get());
                kit::MemoryDC bg(dc, self->background->bitmap());
                BitBlt(memory.get(), 0, 0, 600, 450, bg.get(), 0, 0, SRCCOPY);
                kit::MemoryDC en(dc, self->enter->bitmap());
                BitBlt(memory.get(), self->left, self->top, self->enter->width(), self->enter->height(), en.get(), 0,
                       0, SRCCOPY);
                // One copy brings the finished part to the screen, so a pixel read there doesn't
                // catch the background drawn without the picture over it.
                BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                       ps.rcPaint.bottom - ps.rcPaint.top, memory.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
            }
            EndPaint(window, &ps);
            return 0;
        }
        default:
            return DefWindowProcA(window, message, wParam, lParam);
        }
    }
};

// Handles what is queued now and returns as soon as the queue is empty, without waiting. The null
// window takes in messages for any window of this thread, so the same loop serves the editor and
// the minimal window.
void pumpWith(kit::Application& application)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        application.dispatch(message);
}

void mouse(DWORD flags, POINT at = {-1, -1})
{
    // The cursor is placed first because the button event carries no position and takes effect
    // where the cursor is. The default of -1 leaves the cursor alone, as the release at the end of
    // a drag wants.
    if (at.x >= 0)
        SetCursorPos(at.x, at.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

POINT onScreen(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// Grabs the picture at (left + 10, top + 10) and moves it between two places
// 40 pixels apart; each move counts until the screen shows the picture's new
// edge, a pixel the other place leaves to the background.
std::vector<double> drags(kit::Application& application, HWND window, int left, int top, int moves)
{
    std::vector<double> times;
    // The device context of the whole screen lets GetPixel read what is really shown, whatever a
    // window has painted in its own buffers.
    HDC screen = GetDC(nullptr);
    const POINT grab = onScreen(window, left + 10, top + 10);
    mouse(MOUSEEVENTF_LEFTDOWN, grab);
    // At least 60 ms of pumping lets the window handle the press before the first timed move;
    // otherwise that move could come before the drag has begun.
    for (int i = 0; i < 30; ++i) {
        pumpWith(application);
        Sleep(2);
    }
    // With left at 100 the probe is at x 270. The picture, 150 wide, covers 100 to 249 at home and
    // 140 to 289 when away, so the probe is red when it is away and blue when it is home.
    const POINT probe = onScreen(window, left + 150 + 20, top + 20); // inside the far place only
    for (int i = 0; i < moves; ++i) {
        // The places alternate, starting with the far one, so each move changes the colour at the
        // probe and the colour left by the move before can't pass for the new one.
        const bool away = i % 2 == 0;
        const auto begin = Clock::now();
        SetCursorPos(grab.x + (away ? 40 : 0), grab.y);
        const COLORREF expected = away ? red : blue;
        bool shown = false;
        while (Clock::now() - begin < std::chrono::seconds(2)) {
            // Both windows live on this thread, so the move is handled and painted inside this
            // call; waiting without pumping would run into the time limit.
            pumpWith(application);
            if (similar(GetPixel(screen, probe.x, probe.y), expected)) {
                shown = true;
                break;
            }
        }
        if (shown)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    // After an odd number of moves the picture is dropped at the far place, which is why main sets
    // the position again before each round.
    mouse(MOUSEEVENTF_LEFTUP);
    for (int i = 0; i < 30; ++i) {
        pumpWith(application);
        Sleep(2);
    }
    ReleaseDC(nullptr, screen);
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The vector is a copy, so the caller's order stays as it was. An even count gives the upper
    // of the two middle values, 3 for 1, 2, 3, 4; an empty list gives 0, which main's ratio checks
    // for.
    return values.empty() ? 0 : values[values.size() / 2];
}

void settle(kit::Application& application)
{
    // At least 200 ms of pumping, so a window just shown or hidden has its messages handled before
    // a drag starts.
    for (int i = 0; i < 50; ++i) {
        pumpWith(application);
        Sleep(4);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The argument is put straight before the file names, so a folder has to end in its separator.
    const std::string fixtures = argc > 1 ? argv[1] : "";
    const int moves = argc > 2 ? std::atoi(argv[2]) : 300;
    const int rounds = 3;

    kit::Application application;
    application.setTitle("CD-Quillbay");
    Tform_Editor& editor = application.createForm(form_Editor);
    editor.img_Background.loadJpegFile(fixtures + "bg_600x450.jpg");
    editor.img_button.loadJpegFile(fixtures + "enter_150x40.jpg");
    const kit::Image background = kit::Image::fromJpegFile(fixtures + "bg_600x450.jpg");
    const kit::Image enter = kit::Image::fromJpegFile(fixtures + "enter_150x40.jpg");

    // The minimal window has the editor's kind of frame, place and client size.
    const kit::Rect outer = editor.bounds();
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // The client area is the 450 rows of the background plus 18 below; AdjustWindowRect widens
    // this to the outer size, which is why the differences of its edges are used for the window.
    RECT frame{0, 0, 600, 468};
    AdjustWindowRect(&frame, style, FALSE);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Minimal::proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MinimalDrag";
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&windowClass);
    Minimal minimal{&background, &enter};
    minimal.window = CreateWindowExA(0, "MinimalDrag", "Minimal", style, outer.left, outer.top,
                                     frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    // From here on proc handles the messages itself. The window was created without WS_VISIBLE, so
    // it hasn't had to paint before this.
    SetWindowLongPtrA(minimal.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&minimal));

    std::vector<double> qlbyTimes, minimalTimes;
    std::size_t missed = 0;
    for (int round = 0; round < rounds; ++round) {
        // Both windows take the same place on the screen, so the other one is hidden before each
        // drag; otherwise it could cover the probe.
        ShowWindow(minimal.window, SW_HIDE);
        editor.img_button.setLeft(100);
        editor.img_button.setTop(100);
        editor.show();
        settle(application);
        std::vector<double> q = drags(application, editor.handle(), 100, 100, moves);
        // drags returns one time for each move that was seen, so the difference is the number that
        // ran out of time: 298 times for 300 moves add 2.
        missed += static_cast<std::size_t>(moves) - q.size();
        qlbyTimes.insert(qlbyTimes.end(), q.begin(), q.end());
        editor.hide();

        minimal.left = minimal.top = 100;
        ShowWindow(minimal.window, SW_SHOW);
        SetForegroundWindow(minimal.window);
        // left and top were set directly and not by a mouse move, so nothing else has marked the
        // old picture's place for painting.
        InvalidateRect(minimal.window, nullptr, FALSE);
        settle(application);
        std::vector<double> m = drags(application, minimal.window, 100, 100, moves);
        missed += static_cast<std::size_t>(moves) - m.size();
        minimalTimes.insert(minimalTimes.end(), m.begin(), m.end());
    }
    // The medians are taken over the times of all rounds together, not as a median of each round's
    // median.
    const double q = median(qlbyTimes), m = median(minimalTimes);
    std::printf("moves each:                 %d in %d alternating rounds\n", moves * rounds, rounds);
    std::printf("editor preview, median:     %.3f ms\n", q);
    std::printf("minimal window, median:     %.3f ms\n", m);
    std::printf("ratio:                      %.3f (goal: at most 1.25)\n", m > 0 ? q / m : 0.0);
    // A move whose picture the screen never showed within 2 s is left out
    // of the figures and named here.
    std::printf("moves never shown:          %zu\n", missed);
    // missed counts both windows, while the limit is 2 percent of one window's moves. With 300
    // moves in 3 rounds that limit is 18: 18 missed moves still return 0, 19 return 1.
    return missed * 100 > static_cast<std::size_t>(moves) * rounds * 2 ? 1 : 0;
}
