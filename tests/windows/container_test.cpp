// Group boxes and panels holding controls: places within the container,
// clicks reaching the control's handler through it, the tab order by
// container, the inside painted in the form's colour.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/button.h"
#include "kit/container.h"
#include "test_form.h"

#include <string>
#include <vector>

namespace {

// Builds a form with containers two deep, a group box holding two buttons and a panel that holds a
// third, and checks where they stand, how clicks and Tab travel through them, and what colour
// shows between them. Each control takes its parent as first argument, so a container must be
// declared before what it holds. Every button's click handler adds its text to clicked, which the
// click test compares in order.
struct ContainerForm : kit::Form {
    static kit::FormLayout layout()
    {
        kit::FormLayout l;
        l.clientWidth = 470;
        l.clientHeight = 350;
        l.color = RGB(192, 192, 192);
        l.caption = "Containers";
        return l;
    }
    explicit ContainerForm(kit::Application& application) : kit::Form(application, layout())
    {
        // The members are built before this body runs, so all four buttons exist here. The pointer
        // is captured by value, since b changes with each turn.
        for (kit::Button* b : {&outside, &first, &inner, &second})
            b->onClick = [this, b] { clicked.push_back(b->text()); };
    }
    // Tab order and declaration order differ on purpose: outside is declared first but comes after
    // the group box, and second is declared before first. A tab order taken from creation would
    // fail the test.
    kit::Button outside{*this, {.bounds = {360, 310, 101, 31}, .tabOrder = 1}, "outside"};
    kit::GroupBox box{*this, {.bounds = {10, 10, 451, 141}, .tabOrder = 0}};
    kit::Button second{box, {.bounds = {20, 100, 91, 21}, .tabOrder = 2}, "second"};
    kit::Button first{box, {.bounds = {20, 40, 91, 21}, .tabOrder = 0}, "first"};
    kit::Panel panel{box, {.bounds = {200, 30, 141, 60}, .tabOrder = 1}};
    // Its place adds up through both containers: x is 10 + 200 + 0 = 210 and y is 10 + 30 + 22 =
    // 62 on the form.
    kit::Button inner{panel, {.bounds = {0, 22, 100, 21}, .tabOrder = 0}, "inner"};
    std::vector<std::string> clicked;
};

struct ContainerTest : KitTest {
    ContainerForm* form = nullptr;
    ContainerTest()
    {
        application.createForm(form);
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
    POINT screenOf(const kit::WinControl& c) const
    {
        RECT r{};
        GetWindowRect(c.handle(), &r);
        return {r.left, r.top};
    }
    HWND focus() const { return GetFocus(); }
};

TEST_F(ContainerTest, ControlsStandWithinTheirContainerAndTheirClicksArrive)
{
    const POINT origin = desk::clientToScreen(form->handle(), 0, 0);
    EXPECT_EQ(screenOf(form->first).x, origin.x + 10 + 20);
    EXPECT_EQ(screenOf(form->first).y, origin.y + 10 + 40);
    EXPECT_EQ(screenOf(form->inner).x, origin.x + 10 + 200 + 0);
    EXPECT_EQ(screenOf(form->inner).y, origin.y + 10 + 30 + 22);
    for (const kit::Button* b : {&form->first, &form->inner, &form->outside}) {
        const POINT p = screenOf(*b);
        desk::click(p.x + 5, p.y + 5);
    }
    desk::pump(100);
    EXPECT_EQ(form->clicked, (std::vector<std::string>{"first", "inner", "outside"}));
}

TEST_F(ContainerTest, TabGoesByTheContainersOrderThenTheirOwn)
{
    SetFocus(form->first.handle());
    std::vector<HWND> seen{focus()};
    // Four presses for four buttons, so the fifth entry shows the wrap back to the first.
    for (int i = 0; i < 4; ++i) {
        desk::pressKey(VK_TAB);
        desk::pump(50);
        seen.push_back(focus());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{form->first.handle(), form->inner.handle(), form->second.handle(),
                                       form->outside.handle(), form->first.handle()}));
}

TEST_F(ContainerTest, TheInsideShowsTheFormColour)
{
    // Both points miss the buttons: 150, 80 lies right of first and left of the panel, and 330, 45
    // lies in the panel, above and right of inner.
    EXPECT_TRUE(desk::shows(form->handle(), 150, 80, RGB(192, 192, 192))) << "inside the group box";
    EXPECT_TRUE(desk::shows(form->handle(), 330, 45, RGB(192, 192, 192))) << "inside the panel";
}

} // namespace
