// The wandering picture window: opened by the hidden keyword or the start
// window's hot spot; it wanders on the screen, stays above other top-most
// windows, and a click on it ends the program.
#include <gtest/gtest.h>

#include "desktop.h"
#include "qlby_process.h"
#include "startup/program_caption.h"

#include <string>

namespace {

using e2e::QlbyProcess;

// The wanderer is told from the program's other windows by its client size alone, 248 by 198.
// GetClientRect sets left and top to 0, so right and bottom are the width and height; if the call
// fails, the zeroed rectangle matches nothing.
bool isWanderer(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client.right == 248 && client.bottom == 198;
}

RECT outerOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Whether `upper` comes before `lower` in the top-to-bottom order of windows.
bool isAbove(HWND upper, HWND lower)
{
    // The walk starts at the top-level window in front and steps downwards, so whichever of the
    // two is met first is the higher one. If neither is met the answer is false.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper)
            return true;
        if (w == lower)
            return false;
    }
    return false;
}

class WanderKeyword : public testing::TestWithParam<const char*> {};

TEST_P(WanderKeyword, OpensTheWindowCentredBorderlessAndOnTop)
{
    QlbyProcess qlby(GetParam());
    const HWND window = qlby.waitForWindow(isWanderer);
    ASSERT_NE(window, nullptr);
    const RECT r = outerOf(window);
    EXPECT_EQ(r.right - r.left, 248) << "no frame";
    EXPECT_EQ(r.bottom - r.top, 198);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Centred when it showed; since then it moved at most two pixels a tick.
    EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 40);
    EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 40);
    // Here the wait is meant to run out: nullptr after 300 ms is the passing result.
    EXPECT_EQ(qlby.waitForWindowCaption(programCaption, 300), nullptr) << "the start window is never shown";
}

INSTANTIATE_TEST_SUITE_P(Cases, WanderKeyword, testing::Values("tovikel", "TOVIKEL", "ToViKeL"));

TEST(Wander, ItWandersAndNeverLeavesTheScreen)
{
    QlbyProcess qlby("tovikel");
    const HWND window = qlby.waitForWindow(isWanderer);
    ASSERT_NE(window, nullptr);
    const RECT first = outerOf(window);
    bool moved = false;
    // 60 samples 50 ms apart watch the window for about three seconds.
    for (int sample = 0; sample < 60; ++sample) {
        desk::pump(50);
        const RECT r = outerOf(window);
        ASSERT_GE(r.left, 0);
        ASSERT_GE(r.top, 0);
        ASSERT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
        ASSERT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
        // Each sample is compared with the first place, and one difference is enough, so a later
        // return to the start does not undo it.
        moved = moved || r.left != first.left || r.top != first.top;
    }
    EXPECT_TRUE(moved);
}

TEST(Wander, ItComesBackAboveAnotherTopMostWindow)
{
    QlbyProcess qlby("tovikel");
    const HWND window = qlby.waitForWindow(isWanderer);
    ASSERT_NE(window, nullptr);
    // The rival is top-most too and covers the whole primary screen, so being top-most is not
    // enough for the wanderer to stay in front.
    const HWND rival = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "rival", WS_POPUP | WS_VISIBLE, 0, 0,
                                       GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowPos(rival, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(desk::waitUntil([&] { return isAbove(window, rival); }, 3000));
    // The rival belongs to the test process and does not go away with qlby.exe. The check above is
    // an EXPECT, so this line runs even when it fails.
    DestroyWindow(rival);
}

TEST(Wander, AClickOnThePictureEndsTheProgram)
{
    QlbyProcess qlby("tovikel");
    const HWND window = qlby.waitForWindow(isWanderer);
    ASSERT_NE(window, nullptr);
    desk::pump(200);
    // The place is read just before the click because the window keeps moving; aiming at the
    // centre leaves about 99 pixels of margin even in the shorter direction.
    const RECT r = outerOf(window);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(qlby.waitForExit(5000));
}

// Its click is its only way out: Alt+F4, the close messages and the
// taskbar entry's Close leave it wandering, opened by the keyword (then it
// is the main window) or by the start window's hot spot.
class WanderCloseRequests : public testing::TestWithParam<bool> {};

TEST_P(WanderCloseRequests, LeaveItWanderingUntilItsClick)
{
    const bool byHotSpot = GetParam();
    QlbyProcess qlby(byHotSpot ? "" : "tovikel");
    if (byHotSpot) {
        const HWND start = qlby.waitForWindowCaption(programCaption);
        ASSERT_NE(start, nullptr);
        desk::pump(300);
        const POINT spot = desk::clientToScreen(start, 371, 263);
        desk::click(spot.x, spot.y);
    }
    const HWND window = qlby.waitForWindow(isWanderer, 5000);
    ASSERT_NE(window, nullptr);
    desk::pump(200);
    ASSERT_TRUE(desk::waitUntil([&] { return GetForegroundWindow() == window; }, 3000)) << "it is in front";
    desk::pressChord({VK_MENU}, VK_F4);
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    // The taskbar entry: the application's window, which owns the wanderer.
    const HWND entry = GetWindow(window, GW_OWNER);
    ASSERT_NE(entry, nullptr);
    PostMessageA(entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    desk::pump(500);
    EXPECT_TRUE(qlby.running()) << "still there";
    EXPECT_TRUE(IsWindowVisible(window));
    const RECT r = outerOf(window);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(qlby.waitForExit(5000));
}

INSTANTIATE_TEST_SUITE_P(Openings, WanderCloseRequests, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "HotSpot" : "Keyword"; });

TEST(Wander, TheStartWindowsHotSpotOpensItAndHidesTheStartWindow)
{
    QlbyProcess qlby("");
    const HWND start = qlby.waitForWindowCaption(programCaption);
    ASSERT_NE(start, nullptr);
    desk::pump(300);
    const POINT spot = desk::clientToScreen(start, 371, 263);
    desk::click(spot.x, spot.y);
    const HWND window = qlby.waitForWindow(isWanderer, 5000);
    ASSERT_NE(window, nullptr);
    // The wanderer can be found before the start window has gone, so its hiding is waited for.
    EXPECT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(start); }, 3000)) << "the start window is hidden";
    EXPECT_TRUE(IsWindow(start)) << "hidden, not destroyed";
    const RECT r = outerOf(window);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(qlby.waitForExit(5000));
}

} // namespace
