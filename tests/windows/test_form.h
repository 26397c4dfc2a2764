#pragma once
// A plain form for testing the kit, with a creation handler chosen per test.
#include "desktop.h"
#include "kit/application.h"
#include "kit/form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

struct TestForm : kit::Form {
    // The creation handler that the next TestForm gets.
    static inline std::function<void(TestForm&)> nextCreate;
    static inline kit::FormLayout nextLayout{320, 200, kit::Border::single, true, false, RGB(10, 120, 200), "Test form", true};

    explicit TestForm(kit::Application& application) : kit::Form(application, nextLayout)
    {
        onCreate = [this, handler = std::exchange(nextCreate, {})] {
            if (handler)
                handler(*this);
        };
    }
};

// Each test starts with a fresh application object of the program's title.
struct KitTest : testing::Test {
    ~KitTest() override { desk::dispatchMessagesWith(nullptr); }
    kit::Application application;
    KitTest()
    {
        application.setTitle("CD-Quillbay");
        // Messages go through the kit's own loop step, as in the program.
        desk::dispatchMessagesWith([](MSG& message) { kit::Application::current().dispatch(message); });
        TestForm::nextLayout = {320, 200, kit::Border::single, true, false, RGB(10, 120, 200), "Test form", true};
    }
};

// Clicks an item of a form's menu bar with the mouse. Press, release and
// Escape are queued together: the bar's own loop runs in this thread from
// the press on, and a disabled item keeps it running until Escape.
inline void clickMenuBarItem(HWND form, int index)
{
    RECT r{};
    ASSERT_TRUE(GetMenuItemRect(form, GetMenu(form), static_cast<UINT>(index), &r));
    desk::moveCursor((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT inputs[4]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    inputs[2].type = inputs[3].type = INPUT_KEYBOARD;
    inputs[2].ki.wVk = inputs[3].ki.wVk = VK_ESCAPE;
    inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, inputs, sizeof(INPUT));
    desk::pump(200);
}

// The text of a menu bar item as the system shows it.
inline std::string menuBarText(HWND form, int index)
{
    char text[128] = {};
    GetMenuStringA(GetMenu(form), static_cast<UINT>(index), text, sizeof(text), MF_BYPOSITION);
    return text;
}

inline bool menuBarItemGrayed(HWND form, int index)
{
    return (GetMenuState(GetMenu(form), static_cast<UINT>(index), MF_BYPOSITION) & MF_GRAYED) != 0;
}
