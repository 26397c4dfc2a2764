// Rich text views on a real form: the text as set, read-only, wrapping,
// the optional scroll bar, and which of several stacked views is in front.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/button.h"
#include "kit/rich_text.h"
#include "test_form.h"

#include <string>

namespace {

// Creates rich text views on a hidden test form, shows the form, and then checks the native
// windows through Win32 calls, simulated input and screen pixels. Views are constructed and given
// their text before showForm(), so the tests also cover values set before the windows exist.
// Handles are read after showing. Stacking is judged from outside, by asking the system which
// window lies at a point.
struct RichTextTest : KitTest {
    TestForm* form = nullptr;
    RichTextTest()
    {
        // The layout is a static of TestForm, so it has to be assigned before createForm builds
        // the form.
        TestForm::nextLayout = {420, 320, kit::Border::single, false, true, kit::buttonFace, "Views", true};
        application.createForm(form);
    }
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
    static std::string text(HWND view)
    {
        // One extra byte makes room for the terminating null that GetWindowTextA writes; the
        // resize to the returned count drops it again. An empty view gives an empty string.
        std::string t(static_cast<std::size_t>(GetWindowTextLengthA(view)) + 1, '\0');
        t.resize(static_cast<std::size_t>(GetWindowTextA(view, t.data(), static_cast<int>(t.size()))));
        return t;
    }
    // The view the user sees at a point of the form.
    HWND viewAt(int x, int y) const
    {
        POINT p = desk::clientToScreen(form->handle(), x, y);
        return WindowFromPoint(p);
    }
};

std::string lines(int count)
{
    std::string t;
    for (int i = 1; i <= count; ++i)
        t += (i > 1 ? "\r\n" : "") + std::string("Line ") + std::to_string(i) + " ";
    return t;
}

TEST_F(RichTextTest, ShowsTheTextWithTrailingBlanksAndTakesNoTyping)
{
    kit::RichText view(*form, {.bounds = {-1, 24, 421, 273}}, {.verticalScrollBar = true});
    view.setText(lines(3) + "\r\n  Gr\xFC\xDF" "e  ");
    showForm();
    EXPECT_EQ(text(view.handle()), lines(3) + "\r\n  Gr\xFC\xDF" "e  ");
    // Focus is set directly, since the view is no tab stop. The keys then really reach it, and
    // unchanged text shows that it refused them.
    SetFocus(view.handle());
    desk::pressKey('X');
    desk::pressKey(VK_BACK);
    EXPECT_EQ(text(view.handle()), lines(3) + "\r\n  Gr\xFC\xDF" "e  ") << "read-only";
    EXPECT_TRUE(GetWindowLongA(view.handle(), GWL_STYLE) & ES_READONLY);
    EXPECT_FALSE(GetWindowLongA(view.handle(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(RichTextTest, LongLinesWrapAndOnlyAViewWithTheBarScrolls)
{
    const std::string longLine(300, 'w');
    kit::RichText scrolling(*form, {.bounds = {0, 0, 200, 100}}, {.verticalScrollBar = true});
    kit::RichText fixed(*form, {.bounds = {210, 0, 200, 100}}, {.verticalScrollBar = false});
    scrolling.setText(longLine + "\r\n" + lines(40));
    fixed.setText(lines(40));
    showForm();
    // 41 lines of text; the long one takes several lines on the screen.
    EXPECT_GT(SendMessageA(scrolling.handle(), EM_GETLINECOUNT, 0, 0), 42);
    // If the long line fills n screen lines, the total is 40 + n, and the break after its 300
    // characters lies on line n - 1, counted from 0. With n = 10 that is 50 - 41 = 9 on both
    // sides.
    EXPECT_EQ(SendMessageA(scrolling.handle(), EM_GETLINECOUNT, 0, 0) - 41,
              SendMessageA(scrolling.handle(), EM_LINEFROMCHAR, longLine.size(), 0))
        << "the long line wraps instead of scrolling sideways";
    EXPECT_TRUE(GetWindowLongA(scrolling.handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongA(scrolling.handle(), GWL_STYLE) & WS_HSCROLL);
    EXPECT_FALSE(GetWindowLongA(fixed.handle(), GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO bar{sizeof(bar), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(scrolling.handle(), SB_VERT, &bar));
    EXPECT_GT(bar.nMax - bar.nMin + 1, static_cast<int>(bar.nPage)) << "more text than fits: the bar has room to move";
    // The mouse wheel over the view moves the text.
    const POINT over = desk::clientToScreen(form->handle(), 100, 50);
    // The cursor is placed over the scrolling view first, as the wheel may go to the window under
    // it. A negative delta turns the wheel towards the user, which moves the text down.
    desk::moveCursor(over.x, over.y);
    INPUT wheel{};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    SendInput(1, &wheel, sizeof(wheel));
    // Injected input arrives later through the message queue, so the test waits up to the limit
    // and then checks the same condition to report a failure.
    desk::waitUntil([&] { return SendMessageA(scrolling.handle(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }, 2000);
    EXPECT_GT(SendMessageA(scrolling.handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(RichTextTest, TheViewBroughtToFrontIsTheOneSeenBeforeAndAfterShowing)
{
    // The three views share the same bounds, so the window found at a point inside them depends on
    // stacking alone.
    kit::RichText bottom(*form, {.bounds = {-1, 24, 421, 273}});
    kit::RichText middle(*form, {.bounds = {-1, 24, 421, 273}});
    kit::RichText top(*form, {.bounds = {-1, 24, 421, 273}});
    kit::Button button(*form, {.bounds = {0, 0, 141, 24}, .tabOrder = 0}, "Button");
    bottom.setText("bottom");
    middle.setText("middle");
    top.setText("top");
    middle.bringToFront(); // before the windows exist
    showForm();
    EXPECT_EQ(viewAt(200, 150), middle.handle());
    bottom.bringToFront(); // and after
    desk::pump(100);
    EXPECT_EQ(viewAt(200, 150), bottom.handle());
    // The button ends at y 24, where the views begin, so restacking them must leave it reachable.
    EXPECT_EQ(viewAt(70, 12), button.handle());
}

TEST_F(RichTextTest, AViewBehindDrawsNothingOverTheOneInFront)
{
    kit::RichText behind(*form, {.bounds = {-1, 24, 421, 273}});
    kit::RichText front(*form, {.bounds = {-1, 24, 421, 273}});
    std::string dense;
    // Thirty wide lines of "W" put ink across the area, while the front view stays empty. Any
    // drawing that comes through would then show against the plain window colour.
    for (int i = 0; i < 30; ++i)
        dense += std::string(70, 'W') + "\r\n";
    behind.setText(dense);
    front.setText("");
    showForm();
    InvalidateRect(behind.handle(), nullptr, TRUE); // the one behind paints again
    desk::pump(200);
    // Samples a grid of 12 by 16 points inside the views; the first wrong one ends the test and
    // prints its position.
    for (int y = 40; y < 280; y += 20)
        for (int x = 20; x < 400; x += 25)
            ASSERT_TRUE(desk::shows(form->handle(), x, y, GetSysColor(COLOR_WINDOW), 40)) << x << ", " << y;
}

} // namespace
