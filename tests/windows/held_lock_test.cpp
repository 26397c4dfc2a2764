// A form's held lock on real windows: taken once when the form is shown
// (by show or by raising itself), given back once when it closes, on every
// route a user or another program has, also when the form is freed on close.
#include <gtest/gtest.h>

#include "desktop.h"
#include "test_form.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct HeldLockTest : KitTest {
    std::vector<std::string> events;
    kit::HeldLock lock{[this] { events.push_back("take"); }, [this] { events.push_back("give back"); }};
    TestForm* mainForm = nullptr; // so that closing the form does not end the application
    TestForm* form = nullptr;

    void make(bool freedOnClose)
    {
        application.createForm(mainForm);
        TestForm::nextLayout.heldLock = &lock;
        TestForm::nextLayout.freedOnClose = freedOnClose;
        TestForm::nextCreate = [this](TestForm& f) {
            f.onShow = [this] { events.push_back("show handler"); };
            f.onClose = [this] { events.push_back("close handler"); };
        };
        application.createForm(form);
    }
    void showIt()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(100);
    }
};

TEST_F(HeldLockTest, ShowingTakesItOnceBeforeTheShowHandlerAndClosingGivesItBackAfterTheCloseHandler)
{
    make(false);
    EXPECT_TRUE(events.empty()) << "creation takes nothing";
    showIt();
    form->show(); // shown already: nothing more
    form->raiseToTopmost(false);
    EXPECT_EQ(events, (std::vector<std::string>{"take", "show handler"}));
    form->hide(); // hidden, not closed: it still holds the lock
    form->show();
    EXPECT_EQ(events, (std::vector<std::string>{"take", "show handler", "show handler"}));
    form->close();
    form->close(); // closed already: the close handler runs, nothing is given back twice
    EXPECT_EQ(events, (std::vector<std::string>{"take", "show handler", "show handler", "close handler", "give back",
                                                "close handler"}));
    showIt();
    EXPECT_EQ(events.back(), "show handler");
    EXPECT_EQ(events[events.size() - 2], "take") << "a second showing takes it again";
}

TEST_F(HeldLockTest, AFormThatRaisesItselfTakesItToo)
{
    make(false);
    form->raiseToTopmost(true);
    desk::pump(100);
    EXPECT_EQ(events, (std::vector<std::string>{"take"}));
    form->close();
    EXPECT_EQ(events, (std::vector<std::string>{"take", "close handler", "give back"}));
}

struct CloseRoute {
    const char* name;
    std::function<void(HWND)> close;
};

class HeldLockRoutes : public HeldLockTest, public testing::WithParamInterface<CloseRoute> {};

TEST_P(HeldLockRoutes, EveryCloseGivesItBackAndAFreedFormIsGone)
{
    make(true);
    showIt();
    const HWND window = form->handle();
    SetForegroundWindow(window);
    desk::waitUntil([&] { return GetForegroundWindow() == window; }, 2000);
    GetParam().close(window);
    ASSERT_TRUE(desk::waitUntil([&] { return form == nullptr; })) << "freed";
    EXPECT_EQ(events, (std::vector<std::string>{"take", "show handler", "close handler", "give back"}));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, HeldLockRoutes,
    testing::Values(CloseRoute{"AltF4", [](HWND) { desk::pressChord({VK_MENU}, VK_F4); }},
                    CloseRoute{"CloseBox",
                               [](HWND window) {
                                   RECT r{};
                                   GetWindowRect(window, &r);
                                   const int frame = GetSystemMetrics(SM_CYFIXEDFRAME);
                                   desk::clickInOneGo(r.right - frame - GetSystemMetrics(SM_CXSIZE) / 2 - 1,
                                               r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2);
                               }},
                    CloseRoute{"CloseMessage", [](HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }},
                    CloseRoute{"SystemCommand",
                               [](HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<CloseRoute>& info) { return std::string(info.param.name); });

} // namespace
