// qlby.exe without a parameter: the start window as a user sees it.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "qlby_process.h"
#include "startup/program_caption.h"

namespace {

using e2e::QlbyProcess;

struct StartWindow : testing::Test {
    QlbyProcess qlby{""};
    HWND window = nullptr;

    void SetUp() override
    {
        window = qlby.waitForWindowCaption(programCaption);
        ASSERT_NE(window, nullptr) << "no start window";
        desk::pump(300); // painted
    }
    COLORREF at(int x, int y) const { return desk::clientPixel(window, x, y); }
    RECT childRect(HWND child) const
    {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The focused control of the program, seen from outside.
    HWND focus() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        return info.hwndFocus;
    }
};

TEST_F(StartWindow, CaptionFrameSizePlaceAndStayOnTop)
{
    EXPECT_EQ(programCaption, "CD-Quillbay 2.3        www.cd-quillbay.example          ");
    EXPECT_TRUE(desk::hasFrame(window, {640, 340, desk::TitleBar::closeBox, true}));
}

TEST_F(StartWindow, TheTaskbarEntryCarriesTheTitle)
{
    // The only unowned window of the program stands in the taskbar.
    int entries = 0;
    for (HWND w : qlby.windows())
        if (!GetWindow(w, GW_OWNER) && !(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
            ++entries;
            EXPECT_EQ(desk::windowText(w), "CD-Quillbay");
        }
    EXPECT_EQ(entries, 1);
    EXPECT_NE(GetWindow(window, GW_OWNER), nullptr);
}

TEST_F(StartWindow, TheColourAndThePicturesAtTheirPlaces)
{
    constexpr COLORREF grey = RGB(192, 192, 192);
    // The window colour where no picture lies.
    for (const POINT p : {POINT{5, 5}, POINT{630, 130}, POINT{300, 200}, POINT{10, 250}, POINT{320, 320}})
        EXPECT_EQ(at(p.x, p.y), grey) << p.x << "," << p.y;
    // Each picture covers its rectangle: not the window colour just inside its
    // corners, the window colour just outside.
    struct Area {
        int left, top, width, height;
    };
    for (const Area a : {Area{20, 20, 600, 100}, Area{90, 144, 457, 26}, Area{240, 254, 150, 20}}) {
        int inside = 0;
        for (int x = a.left; x < a.left + a.width; x += 7)
            for (int y = a.top; y < a.top + a.height; y += 3)
                inside += at(x, y) != grey;
        EXPECT_GT(inside, 0) << "picture at " << a.left << "," << a.top;
        EXPECT_EQ(at(a.left - 1, a.top + a.height / 2), grey);
        EXPECT_EQ(at(a.left + a.width, a.top + a.height / 2), grey);
        EXPECT_EQ(at(a.left + a.width / 2, a.top - 1), grey);
        EXPECT_EQ(at(a.left + a.width / 2, a.top + a.height), grey);
    }
}

TEST_F(StartWindow, TheButtonsTheirPlacesAndTabOrder)
{
    HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    ASSERT_NE(first, nullptr);
    HWND second = GetNextDlgTabItem(window, first, FALSE);
    ASSERT_NE(second, nullptr);
    const RECT close = childRect(first);
    EXPECT_EQ(close.left, 480);
    EXPECT_EQ(close.top, 300);
    EXPECT_EQ(close.right - close.left, 150);
    EXPECT_EQ(close.bottom - close.top, 33);
    const RECT editor = childRect(second);
    EXPECT_EQ(editor.left, 10);
    EXPECT_EQ(editor.top, 300);
    EXPECT_EQ(editor.right - editor.left, 150);
    EXPECT_EQ(editor.bottom - editor.top, 33);
    for (HWND button : {first, second}) {
        EXPECT_EQ(desk::windowText(button), "") << "a picture label, no text";
        // The label's dark letters show in the middle of the button, and its
        // background does not: around the letters is the button's own face.
        RECT r{};
        GetWindowRect(button, &r);
        const int midX = (r.left + r.right) / 2;
        const int midY = (r.top + r.bottom) / 2;
        int dark = 0;
        for (int x = midX - 30; x <= midX + 30; ++x)
            for (int y = midY - 6; y <= midY + 6; ++y)
                dark += desk::similar(desk::screenPixel(x, y), RGB(0, 0, 0), 60);
        EXPECT_GT(dark, 20) << "no label on the button";
        EXPECT_EQ(desk::screenPixel(midX - 40, midY), desk::screenPixel(r.left + 6, midY))
            << "the label's background differs from the button's face";
    }
    // The close button holds the focus first; Tab moves it to the editor button.
    EXPECT_EQ(focus(), first);
    desk::pressKey(VK_TAB);
    EXPECT_TRUE(desk::waitUntil([&] { return focus() == second; }, 2000));
}

TEST_F(StartWindow, TheCloseButtonEndsTheProgram)
{
    HWND close = GetNextDlgTabItem(window, nullptr, FALSE);
    RECT r{};
    GetWindowRect(close, &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(qlby.waitForExit(5000));
}

TEST_F(StartWindow, TheCloseBoxEndsTheProgram)
{
    TITLEBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetTitleBarInfo(window, &bar);
    RECT outer{};
    GetWindowRect(window, &outer);
    // The close box is the last button at the right end of the title bar.
    const int x = outer.right - GetSystemMetrics(SM_CXFIXEDFRAME) - GetSystemMetrics(SM_CXSIZE) / 2 - 1;
    const int y = outer.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    desk::click(x, y);
    EXPECT_TRUE(qlby.waitForExit(5000));
}

TEST_F(StartWindow, AClickOnTheAcknowledgementLineBesideTheHotSpotDoesNothing)
{
    for (const POINT p : {POINT{250, 264}, POINT{364, 264}, POINT{379, 264}, POINT{370, 272}}) {
        const POINT s = desk::clientToScreen(window, p.x, p.y);
        desk::click(s.x, s.y);
    }
    desk::pump(500);
    EXPECT_TRUE(qlby.running());
    EXPECT_EQ(desk::findMessageBox(qlby.id()), std::nullopt);
    EXPECT_EQ(qlby.windows().size(), 2u) << "the start window and the taskbar entry, nothing new";
    EXPECT_TRUE(IsWindowVisible(window));
}

} // namespace
