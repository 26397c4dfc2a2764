// The input box on real windows: typed text with real keys, OK, Cancel,
// Enter, Escape and the close box, the other forms disabled while it is up.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/input_box.h"
#include "test_form.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A visible top-level window of this process with exactly this caption.
HWND ownWindowCaptioned(const std::string& caption)
{
    // Gives nullptr while no window matches, which the driving thread takes as a sign to go on
    // waiting.
    for (HWND window : desk::visibleWindows(0))
        if (desk::windowText(window) == caption)
            return window;
    return nullptr;
}

// For the driving thread, which has no messages of its own to handle; those of the box are handled
// by the thread inside kit::inputBox.
bool waitOnThisThread(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5000ms)
{
    return desk::waitWithoutMessages(condition, static_cast<int>(timeout.count()));
}


// The window with the keyboard focus in the thread of this window.
HWND focusOf(HWND window)
{
    // GetFocus knows only the calling thread's focus, so the driving thread has to ask about the
    // box's thread this way. The call fails unless cbSize is set; the zeroed structure then gives
    // nullptr.
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui);
    return gui.hwndFocus;
}

// A real click at a screen position: it goes to whatever window lies on top there, not necessarily
// to this one.
void clickCentre(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// What the driving thread saw of the box.
struct Seen {
    // The handles start null and the findings start as failures, so a step the driving thread
    // never reached cannot pass for a success.
    HWND box = nullptr;
    HWND field = nullptr;
    HWND ok = nullptr;
    HWND cancel = nullptr;
    bool fieldFocused = false;
    bool okIsDefault = false;
    std::string prompt;
    std::string fieldText; // before the box was answered
    bool frameOk = false;
    std::string frameProblem;
    // Starts true and is read only when run() gets another window, so false proves that window was
    // seen disabled.
    bool otherEnabled = true;
};

struct InputBoxTest : KitTest {
    static constexpr const char* caption = "New folder name";
    InputBoxTest()
    {
        // The window that lets this process move the cursor belongs to this thread.
        desk::moveCursor(5, 5);
    }

    // Runs the box while another thread waits for it, reads it, types the
    // text and then does the answer.
    std::optional<std::string> run(const std::wstring& typed, const std::function<void(const Seen&)>& answer,
                                   HWND other = nullptr)
    {
        // Started before the box, because kit::inputBox returns only once the box has been
        // answered. The captures by reference hold, since run() joins the thread before it
        // returns.
        std::thread driver([&] {
            // The condition stores the handle as it looks. When the time runs out seen.box stays
            // null, which the tests check before they trust the rest.
            if (!waitOnThisThread([&] { return (seen.box = ownWindowCaptioned(caption)) != nullptr; }))
                return;
            std::this_thread::sleep_for(200ms);
            seen.field = FindWindowExA(seen.box, nullptr, "Edit", nullptr);
            seen.prompt = desk::windowText(FindWindowExA(seen.box, nullptr, "Static", nullptr));
            const auto frame = desk::hasFrame(seen.box, {320, 100, desk::TitleBar::closeBox, true});
            seen.frameOk = frame;
            seen.frameProblem = frame.message();
            if (other)
                seen.otherEnabled = IsWindowEnabled(other) != FALSE;
            // The focus may arrive after the window has become visible, so it is waited for
            // instead of read once.
            seen.fieldFocused = waitOnThisThread([&] { return focusOf(seen.box) == seen.field; }, 3000ms);
            seen.ok = FindWindowExA(seen.box, nullptr, "Button", "OK");
            seen.cancel = FindWindowExA(seen.box, nullptr, "Button", "Cancel");
            // The button's type sits in the low bits of the style; the mask keeps other style bits
            // out of the comparison.
            seen.okIsDefault = (GetWindowLongA(seen.ok, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
            desk::typeText(typed);
            // The keys may still be under way when typeText returns. Waiting for the length keeps
            // the answer from overtaking them; for empty text the condition holds at once.
            waitOnThisThread([&] { return desk::windowText(seen.field).size() >= typed.size(); }, 2000ms);
            seen.fieldText = desk::windowText(seen.field);
            answer(seen);
            // Whatever happened, the box does not stay up.
            if (!waitOnThisThread([&] { return !IsWindowVisible(seen.box); }, 3000ms)) {
                // Closing the box lets kit::inputBox return, so a failed answer ends as a failed
                // test, not one that hangs. The message is posted, so this thread does not wait
                // for the box to handle it.
                stuck = true;
                PostMessageA(seen.box, WM_CLOSE, 0, 0);
            }
        });
        auto result = kit::inputBox(application, caption, "Name of the &new folder:");
        // Only after the join is seen complete and free to be read on this thread.
        driver.join();
        EXPECT_FALSE(stuck) << "the answer did not end the box";
        return result;
    }

    Seen seen;
    std::atomic<bool> stuck = false;
};

TEST_F(InputBoxTest, TypedTextReachesTheFieldInTheAnsiCodePageAndOkGivesIt)
{
    const auto result = run(L"Neu \u00e9", [](const Seen& s) { clickCentre(s.ok); });
    ASSERT_NE(seen.box, nullptr) << "no box came up";
    // The letter typed as U+00E9 is the single byte E9 in the Western code page, so field and
    // result both hold five bytes.
    EXPECT_EQ(seen.fieldText, "Neu \xE9");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "Neu \xE9");
}

TEST_F(InputBoxTest, ShowsCaptionAndPromptAsGivenInACentredFixedBoxWithACloseBox)
{
    // Nothing is typed, so fieldText shows what the field held from the start.
    run(L"", [](const Seen& s) { clickCentre(s.cancel); });
    ASSERT_NE(seen.box, nullptr);
    EXPECT_EQ(seen.prompt, "Name of the &new folder:") << "the prompt is shown as given, & included";
    EXPECT_TRUE(seen.frameOk) << seen.frameProblem;
    EXPECT_EQ(seen.fieldText, "") << "the field starts empty";
    EXPECT_TRUE(seen.fieldFocused) << "the field has the focus when the box comes up";
    EXPECT_NE(seen.ok, nullptr);
    EXPECT_NE(seen.cancel, nullptr);
    EXPECT_TRUE(seen.okIsDefault) << "OK wears the default button's frame";
}

// Each way of answering, after "abc" was typed, and what the box gives.
struct Answer {
    const char* name;
    std::function<void(const Seen&)> act;
    // Empty when the box was cancelled, which is different from OK with an empty text.
    std::optional<std::string> result;
};

TEST_F(InputBoxTest, EachAnswerGivesTheTextOrNothing)
{
    // The Tab rows rest on the order field, OK, Cancel. Enter in the field acts as OK, but on
    // Cancel it presses Cancel, although OK is the default button. Escape cancels from the field
    // and from OK alike.
    const Answer answers[] = {
        {"OK clicked", [](const Seen& s) { clickCentre(s.ok); }, "abc"},
        {"Cancel clicked", [](const Seen& s) { clickCentre(s.cancel); }, std::nullopt},
        {"Enter in the field", [](const Seen&) { desk::pressKey(VK_RETURN); }, "abc"},
        {"Escape in the field", [](const Seen&) { desk::pressKey(VK_ESCAPE); }, std::nullopt},
        {"Tab to OK, Enter", [](const Seen&) { desk::pressKey(VK_TAB); desk::pressKey(VK_RETURN); }, "abc"},
        {"Tab to Cancel, Enter",
         [](const Seen&) { desk::pressKey(VK_TAB); desk::pressKey(VK_TAB); desk::pressKey(VK_RETURN); },
         std::nullopt},
        {"Tab to OK, Escape", [](const Seen&) { desk::pressKey(VK_TAB); desk::pressKey(VK_ESCAPE); }, std::nullopt},
        {"close box clicked",
         [](const Seen& s) {
             RECT r{};
             GetWindowRect(s.box, &r);
             const int frame = GetSystemMetrics(SM_CYFIXEDFRAME);
             const int button = GetSystemMetrics(SM_CXSIZE);
             // Aims at the middle of the rightmost caption button. With the right edge at 500, the
             // top at 100, a frame of 3, buttons 18 wide and a caption 19 high, the click goes to
             // 500 - 3 - 9 - 1 = 487 and 100 + 3 + 9 = 112.
             desk::click(r.right - frame - button / 2 - 1, r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2);
         },
         std::nullopt},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        // Clears what the previous answer left, so an old handle cannot hide that no box came up
        // this time.
        seen = {};
        const auto result = run(L"abc", answer.act);
        ASSERT_NE(seen.box, nullptr);
        EXPECT_EQ(seen.fieldText, "abc");
        EXPECT_EQ(result, answer.result);
    }
}

TEST_F(InputBoxTest, TheOtherFormsAreDisabledWhileTheBoxIsUp)
{
    TestForm* main = nullptr;
    application.createForm(main);
    main->show();
    desk::waitUntil([&] { return main->visible(); });
    const auto result = run(L"x", [](const Seen&) { desk::pressKey(VK_RETURN); }, main->handle());
    EXPECT_EQ(result, std::optional<std::string>("x"));
    EXPECT_FALSE(seen.otherEnabled) << "the other form took input while the box was up";
    // Once the box is gone the form and the application's window take input again and the modal
    // state has ended.
    EXPECT_TRUE(IsWindowEnabled(main->handle()));
    EXPECT_TRUE(IsWindowEnabled(application.handle()));
    EXPECT_FALSE(application.modal());
}

TEST_F(InputBoxTest, ItComesAboveAStayOnTopFormAndItsOkTakesARealClick)
{
    // A large stay-on-top form under the box's place, as the directory chooser is.
    TestForm::nextLayout.clientWidth = 600;
    TestForm::nextLayout.clientHeight = 400;
    TestForm::nextLayout.stayOnTop = true;
    TestForm* chooser = nullptr;
    application.createForm(chooser);
    chooser->show();
    desk::waitUntil([&] { return chooser->visible(); });
    HWND underOk = nullptr;
    const auto result = run(L"top", [&](const Seen& box) {
        RECT r{};
        GetWindowRect(box.ok, &r);
        // Looked up before the click, while the box is still up. WindowFromPoint gives the window
        // on top at that point, so it equals the OK button only if the stay-on-top form does not
        // cover it.
        underOk = WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        clickCentre(box.ok);
    });
    EXPECT_EQ(underOk, seen.ok) << "the OK button lies under another window";
    EXPECT_EQ(result, std::optional<std::string>("top"));
}

} // namespace
