// Tooltips on real windows: resting the mouse on the control shows the
// system's tooltip with the text, moving away hides it.
#include <gtest/gtest.h>

#include "desktop.h"
#include "kit/button.h"
#include "kit/tool_tip.h"
#include "test_form.h"

#include <commctrl.h>

#include <string>

namespace {

// The tip is declared after the buttons because its initializer uses path: members are built in
// this order and destroyed in reverse, so path outlives its tip. The tip is made while the form is
// still being constructed, before show.
struct TipForm : kit::Form {
    static kit::FormLayout layout()
    {
        kit::FormLayout l;
        l.clientWidth = 400;
        l.clientHeight = 200;
        l.caption = "Tooltip form";
        return l;
    }
    explicit TipForm(kit::Application& application) : kit::Form(application, layout()) {}
    kit::Button path{*this, {.bounds = {20, 20, 200, 24}, .tabOrder = 0}, "Path"};
    kit::Button other{*this, {.bounds = {20, 120, 200, 24}, .tabOrder = 1}, "Other"};
    kit::ToolTip pathTip{path, "Must be an ABSOLUTE Path (zB: \"C:\\New CD\")"};
};

// The visible tooltip window of this process, if one shows.
HWND shownTip()
{
    for (HWND window : desk::visibleWindows(0))
        if (desk::className(window) == "tooltips_class32")
            return window;
    return nullptr;
}

std::string tipText(HWND tip)
{
    // The shown tip's text is the window's text.
    return desk::windowText(tip);
}

struct ToolTipTest : KitTest {
    TipForm* form = nullptr;
    ToolTipTest()
    {
        application.createForm(form);
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(100);
    }
    // Brings the cursor to the control's middle in two moves, so the last one changes the position
    // even if the cursor was already there. For path, the client points are (117, 32) and then
    // (120, 32).
    void restOn(const kit::WinControl& control)
    {
        const kit::Rect b = control.bounds();
        const POINT p = desk::clientToScreen(form->handle(), b.left + b.width / 2, b.top + b.height / 2);
        desk::moveCursor(p.x - 3, p.y);
        desk::moveCursor(p.x, p.y);
    }
};

TEST_F(ToolTipTest, RestingOnTheControlShowsTheTextAndMovingAwayHidesIt)
{
    ASSERT_EQ(shownTip(), nullptr);
    restOn(form->path);
    HWND tip = nullptr;
    // The lambda stores the handle it polls, so tip is the very window that ended the wait.
    ASSERT_TRUE(desk::waitUntil([&] { return (tip = shownTip()) != nullptr; }, 3000)) << "no tooltip came up";
    EXPECT_EQ(tip, form->pathTip.tipWindow());
    EXPECT_EQ(tipText(tip), "Must be an ABSOLUTE Path (zB: \"C:\\New CD\")");
    EXPECT_EQ(GetWindow(tip, GW_OWNER), form->handle());
    restOn(form->other); // a control without a tip
    EXPECT_TRUE(desk::waitUntil([&] { return shownTip() == nullptr; }, 3000)) << "the tooltip stayed";
    // A tip comes up only after a delay, so checking right after the first one hides would prove
    // nothing about the other control.
    desk::pump(1200);
    EXPECT_EQ(shownTip(), nullptr) << "the other control has no tooltip";
}

TEST_F(ToolTipTest, ANewTextShowsTheNextTime)
{
    // Set before the mouse rests on the control, so the first tip shown must already carry the new
    // text.
    form->pathTip.setText("Must be a RELATIVE Path (zB: \"Noname\\Welcome.txt\")");
    restOn(form->path);
    HWND tip = nullptr;
    ASSERT_TRUE(desk::waitUntil([&] { return (tip = shownTip()) != nullptr; }, 3000));
    EXPECT_EQ(tipText(tip), "Must be a RELATIVE Path (zB: \"Noname\\Welcome.txt\")");
}

TEST_F(ToolTipTest, ATipMadeForAFormAlreadyShownWorksToo)
{
    // The fixture has shown the form by now. As a local, this tip is destroyed before the fixture
    // and its form pointer go.
    kit::ToolTip late{form->other, "Later text"};
    ASSERT_NE(late.tipWindow(), nullptr) << "made at once for a control that exists";
    restOn(form->other);
    HWND tip = nullptr;
    ASSERT_TRUE(desk::waitUntil([&] { return (tip = shownTip()) != nullptr; }, 3000));
    EXPECT_EQ(tipText(tip), "Later text");
}

} // namespace
