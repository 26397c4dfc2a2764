// Radio buttons on a real form laid out as the welcome-screen dialog lays
// them out: one pair in a group box, another pair in a panel inside that
// box. Clicks and the program's checking act only within a pair, run the
// click handler once, and do nothing to a checked button; the states hold
// before the windows exist; Tab reaches the checked button of each pair.
#include <gtest/gtest.h>

#include "desktop.h"
#include "kit/button.h"
#include "kit/container.h"
#include "kit/radio_button.h"
#include "test_form.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Two pairs at different depths: outer1 and outer2 sit in the box, inner1 and inner2 in a panel
// within it. Handlers write each click's button to clicks, while states() and shown() report the
// four checks in the same order.
struct RadioForm : kit::Form {
    // Static because the base class needs it before any member of this form exists.
    static kit::FormLayout layout()
    {
        kit::FormLayout l;
        l.clientWidth = 400;
        l.clientHeight = 240;
        l.color = RGB(192, 192, 192);
        l.caption = "Radio buttons";
        return l;
    }
    explicit RadioForm(kit::Application& application) : kit::Form(application, layout())
    {
        // The buttons are already built here, initial checks included, so those can leave no entry
        // in clicks.
        for (kit::RadioButton* r : all())
            r->onClick = [this, r] { clicks.push_back(r->text()); };
    }
    std::vector<kit::RadioButton*> all() { return {&outer1, &outer2, &inner1, &inner2}; }
    // Checked as the buttons hold it, and as their windows show it.
    std::vector<bool> states() { return {outer1.checked(), outer2.checked(), inner1.checked(), inner2.checked()}; }
    // Asks the windows themselves, so tests call it after showForm(); states() works before that
    // as well.
    std::vector<bool> shown()
    {
        std::vector<bool> result;
        for (kit::RadioButton* r : all())
            result.push_back(SendMessageA(r->handle(), BM_GETCHECK, 0, 0) == BST_CHECKED);
        return result;
    }

    // createForm() passes nothing but the application, so a test sets these before make() and the
    // buttons read them as they are built.
    static inline kit::RadioStyle outer1Style{}, outer2Style{}, inner1Style{}, inner2Style{};

    // Members are built in the order written here, so a container has to stand above the controls
    // placed in it. Tab order counts anew within each container: box is 1 on the form, and outer1
    // is 0 in the box.
    kit::Button before{*this, {.bounds = {10, 200, 80, 25}, .tabOrder = 0}, "before"};
    kit::GroupBox box{*this, {.bounds = {10, 10, 380, 180}, .tabOrder = 1}, "Kind"};
    kit::RadioButton outer1{box, {.bounds = {10, 20, 120, 20}, .tabOrder = 0}, "outer1", outer1Style};
    kit::RadioButton outer2{box, {.bounds = {10, 50, 120, 20}, .tabOrder = 1}, "outer2", outer2Style};
    kit::Panel panel{box, {.bounds = {150, 20, 200, 80}, .tabOrder = 2}};
    kit::RadioButton inner1{panel, {.bounds = {0, 0, 120, 20}, .tabOrder = 0}, "inner1", inner1Style};
    kit::RadioButton inner2{panel, {.bounds = {0, 30, 120, 20}, .tabOrder = 1}, "inner2", inner2Style};
    kit::Button after{*this, {.bounds = {100, 200, 80, 25}, .tabOrder = 2}, "after"};
    std::vector<std::string> clicks;
};

struct RadioButtonTest : KitTest {
    RadioForm* form = nullptr;
    ~RadioButtonTest() override
    {
        // The styles are static and would otherwise carry a test's checks into the next one.
        RadioForm::outer1Style = RadioForm::outer2Style = RadioForm::inner1Style = RadioForm::inner2Style = {};
    }
    void make() { application.createForm(form); }
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
    void click(const kit::RadioButton& r)
    {
        RECT bounds{};
        GetWindowRect(r.handle(), &bounds);
        // Seven pixels in from the left and halfway down: at the button's mark rather than its
        // text. The rectangle is already in screen coordinates.
        desk::click(bounds.left + 7, (bounds.top + bounds.bottom) / 2);
        desk::pump(50);
    }
};

using States = std::vector<bool>;
using Calls = std::vector<std::string>;

TEST_F(RadioButtonTest, ClicksAndTheProgramCheckOnlyWithinTheirOwnPair)
{
    RadioForm::outer1Style.checked = true;
    RadioForm::inner2Style.checked = true;
    make();
    showForm();
    RadioForm& f = *form;
    // The starting point for the steps below, so nothing after it would make sense if it failed.
    ASSERT_EQ(f.shown(), (States{true, false, false, true}));

    struct Step {
        const char* action;
        std::function<void()> act;
        Calls calls;
        States checked; // outer1, outer2, inner1, inner2
    };
    // Each step starts from the state the one before left, so their order matters. Clicking inner1
    // turns {false, true, false, true} into {false, true, true, false}: inner2 goes out and outer2
    // stays. Checking by program runs the handler once, unchecking runs none and may leave a pair
    // with nothing checked.
    const std::vector<Step> steps{
        {"click outer2", [&] { click(f.outer2); }, {"outer2"}, {false, true, false, true}},
        {"click outer2 again", [&] { click(f.outer2); }, {}, {false, true, false, true}},
        {"click inner1", [&] { click(f.inner1); }, {"inner1"}, {false, true, true, false}},
        {"click outer1", [&] { click(f.outer1); }, {"outer1"}, {true, false, true, false}},
        {"program checks inner2", [&] { f.inner2.setChecked(true); }, {"inner2"}, {true, false, false, true}},
        {"program checks inner2 again", [&] { f.inner2.setChecked(true); }, {}, {true, false, false, true}},
        {"program unchecks inner2", [&] { f.inner2.setChecked(false); }, {}, {true, false, false, false}},
        {"program unchecks it again", [&] { f.inner2.setChecked(false); }, {}, {true, false, false, false}},
        {"click inner2", [&] { click(f.inner2); }, {"inner2"}, {true, false, false, true}},
        {"click the checked outer1", [&] { click(f.outer1); }, {}, {true, false, false, true}},
        {"program checks outer2", [&] { f.outer2.setChecked(true); }, {"outer2"}, {false, true, false, true}},
    };
    for (const Step& step : steps) {
        // The list then holds just this step's clicks, and a handler that ran twice would show as
        // two entries.
        f.clicks.clear();
        step.act();
        desk::pump(30);
        EXPECT_EQ(f.clicks, step.calls) << step.action;
        EXPECT_EQ(f.states(), step.checked) << step.action;
        EXPECT_EQ(f.shown(), step.checked) << step.action << ": on the screen";
    }
}

TEST_F(RadioButtonTest, ADisabledButtonTakesNoClick)
{
    RadioForm::outer1Style.checked = true;
    make();
    // Disabled before the window exists, so the window has to take the state over when it is made.
    form->outer2.setEnabled(false);
    showForm();
    click(form->outer2);
    EXPECT_TRUE(form->clicks.empty());
    EXPECT_EQ(form->states(), (States{true, false, false, false}));
}

TEST_F(RadioButtonTest, StatesHeldBeforeTheWindowsExistAreShownByThem)
{
    RadioForm::outer1Style.checked = true;
    RadioForm::inner2Style.checked = true;
    make();
    RadioForm& f = *form;
    // createForm() alone makes no windows; everything up to showForm() works on the objects.
    ASSERT_FALSE(f.outer1.created());
    EXPECT_EQ(f.states(), (States{true, false, false, true}));

    f.inner1.setChecked(true);
    EXPECT_EQ(f.clicks, (Calls{"inner1"}));
    EXPECT_EQ(f.states(), (States{true, false, true, false})) << "unchecked within the pair before any window";
    f.outer1.setChecked(true);
    f.clicks.clear();
    EXPECT_EQ(f.states(), (States{true, false, true, false}));
    // Checking outer2 takes the check from outer1, and unchecking it does not give it back: the
    // outer pair ends with neither checked, and only the first call runs a handler.
    f.outer2.setChecked(true);
    f.outer2.setChecked(false);
    EXPECT_EQ(f.clicks, (Calls{"outer2"}));
    ASSERT_FALSE(f.outer1.created());

    f.clicks.clear();
    showForm();
    // Windows made from the held states must not report them as clicks.
    EXPECT_TRUE(f.clicks.empty()) << "making and showing the windows clicks nothing";
    EXPECT_EQ(f.states(), (States{false, false, true, false}));
    EXPECT_EQ(f.shown(), (States{false, false, true, false}));

    // A pair that came to the screen with nothing checked still takes a click as usual, and the
    // inner pair keeps its own.
    click(f.outer1);
    EXPECT_EQ(f.clicks, (Calls{"outer1"}));
    EXPECT_EQ(f.shown(), (States{true, false, true, false}));
}

TEST_F(RadioButtonTest, TabReachesTheCheckedButtonOfEachPair)
{
    RadioForm::outer2Style.checked = true;
    RadioForm::inner2Style.checked = true;
    make();
    showForm();
    RadioForm& f = *form;
    SetFocus(f.before.handle());
    // Begins with the button just given the focus, so the list shows the whole round: four presses
    // pass both pairs, reach the last button and wrap to the first.
    std::vector<HWND> focus{GetFocus()};
    for (int i = 0; i < 4; ++i) {
        desk::pressKey(VK_TAB);
        focus.push_back(GetFocus());
    }
    EXPECT_EQ(focus, (std::vector<HWND>{f.before.handle(), f.outer2.handle(), f.inner2.handle(), f.after.handle(),
                                        f.before.handle()}));
    // Tab has moved the focus onto radio buttons, and that must not count as clicking them.
    EXPECT_TRUE(f.clicks.empty());

    // The checked one moves, and Tab follows it; Space on it changes nothing.
    click(f.inner1);
    // One pair was changed by mouse and the other by the program; Tab has to follow both.
    f.outer1.setChecked(true);
    SetFocus(f.before.handle());
    desk::pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), f.outer1.handle());
    desk::pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), f.inner1.handle());
    f.clicks.clear();
    // The focus is on inner1, which is checked already, so the key has nothing to change and no
    // handler to run.
    desk::pressKey(VK_SPACE);
    EXPECT_TRUE(f.clicks.empty());
    EXPECT_EQ(f.shown(), (States{true, false, true, false}));
}

} // namespace
