// "Test CD" in the editor on real windows: the welcome screen played from
// the editor's composition, the editor locked from the start to the end of
// the test on every way out, the end box instead of an opening, F5 and the
// menu item, the German caption.
#include <gtest/gtest.h>

#include "desktop.h"
#include "editor_fixture.h"
#include "window_checks.h"
#include "editor/unit_Editor.h"
#include "kit/file.h"
#include "kit/system_libraries.h"
#include "startup/program_caption.h"
#include "startup/unit_Welcome.h"
#include "test_form.h"

#include <functional>
#include <string>

namespace {

// Positions in the menu bar count from 0: 3 is the create item, 6 the " I " bar and 7 the language
// item.
constexpr int testCdItem = 4;
// The colours expected from the fixtures' pictures: red inside the enter picture, blue on the
// background.
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// Every call of the shell during a test: there must be none.
int shellCalls = 0;
// Takes the place of the shell's opening while a test runs: it counts the call and opens nothing.
bool countShellCall(HWND, const std::wstring&, const wchar_t*)
{
    ++shellCalls;
    return true;
}

// The box the answerer saw, once it answered it; the messages are pumped
// meanwhile, so that what shows the box runs.
std::optional<desk::MessageBoxSeen> answered(desk::BoxAnswerer& answerer)
{
    // Running out of time is not reported here; callers check the returned optional instead.
    desk::waitUntil([&] { return answerer.done(); }, 12000);
    return answerer.seen();
}

// Leaves an empty file, replacing one that is there. A failed ASSERT leaves only this helper, not
// the test that called it.
void writeFile(const std::string& path)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

struct TestCdTest : EditorFixture {
    std::string root; // the CD root folder, with its backslash

    TestCdTest()
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test is named like "Test/EnterClick", and a slash cannot be part of a
        // folder name, so only "EnterClick" is kept. Without a slash, rfind gives npos, npos + 1
        // wraps to 0 and the whole name is used.
        root = kit::temporaryFolder() + "qlby-testcd-" + name.substr(name.rfind('/') + 1) + "\\";
        CreateDirectoryA(root.c_str(), nullptr);
        editor->ProjectSettings.CDRootPath = root;
        shellCalls = 0;
        kit::replaceShellOpenForTests(countShellCall);
    }
    // The count is checked before the real opening is put back. The file goes before the folder
    // because RemoveDirectory takes only an empty one; deleting a file that was never made fails
    // without harm.
    ~TestCdTest() override
    {
        EXPECT_EQ(shellCalls, 0) << "nothing is opened";
        kit::replaceShellOpenForTests(nullptr);
        DeleteFileA((root + "Welcome.txt").c_str());
        RemoveDirectoryA(root.c_str());
    }
    // A composition as the welcome dialog leaves it.
    void compose(const std::string& kind, const char* enter, const char* background, int x, int y,
                 const std::string& delay = "3", const std::string& target = "Welcome.txt")
    {
        qlby::ProjectSettings& s = editor->ProjectSettings;
        s.WelcomeKind = kind;
        s.DelayText = delay;
        s.EnterX = x;
        s.EnterY = y;
        s.StartsFD = target;
        // A null name leaves both the path and the preview's picture as they were. The path and
        // the picture are set together, as the screen is played from the editor's preview.
        if (enter) {
            s.EnterPath = desk::fixture(enter);
            editor->img_button.loadJpegFile(s.EnterPath);
        }
        if (background) {
            s.BackgroundPath = desk::fixture(background);
            editor->img_Background.loadJpegFile(s.BackgroundPath);
        }
        // Moves the preview's picture to the same place as the settings say, so that both agree.
        editor->img_button.setLeft(x);
        editor->img_button.setTop(y);
    }
    // Starts the test by F5 in the editor and waits for the screen.
    HWND startByF5()
    {
        // The key goes to the foreground window, so the editor must be in front before F5 is
        // pressed.
        SetForegroundWindow(editor->handle());
        desk::waitUntil([&] { return GetForegroundWindow() == editor->handle(); }, 2000);
        desk::pressKey(VK_F5);
        EXPECT_TRUE(desk::waitUntil([] { return form_Welcome && form_Welcome->visible(); }));
        desk::pump(200);
        // Null when no screen came up, so callers that go on to use the window assert on it first.
        // The 200 ms pumped above already count towards a running delay.
        return form_Welcome ? form_Welcome->handle() : nullptr;
    }
    // Item 6 is left out because unlocked() expects it grayed too, so it would not tell the two
    // states apart.
    bool locked() const
    {
        for (int item : {0, 1, 2, 3, testCdItem, 5, 7})
            if (!menuBarItemGrayed(editor->handle(), item))
                return false;
        return editor->DragState == qlby::dsLocked;
    }
    // More than the negation of locked(): all the items checked must be enabled again, the drag
    // state idle, and the " I " bar still grayed.
    bool unlocked() const
    {
        for (int item : {0, 1, 2, 3, testCdItem, 5, 7})
            if (menuBarItemGrayed(editor->handle(), item))
                return false;
        return editor->DragState == qlby::dsIdle && menuBarItemGrayed(editor->handle(), 6);
    }
};

TEST_F(TestCdTest, TheItemStandsAfterCreateAndBeforeTheBarWithItsCaptionInEitherLanguage)
{
    EXPECT_EQ(menuBarText(editor->handle(), 3), "  Create CD-Quillbay  ");
    EXPECT_EQ(menuBarText(editor->handle(), testCdItem), "  Test CD  ");
    EXPECT_EQ(menuBarText(editor->handle(), 6), " I ");
    // Choosing the item switches to the other language, so the second choice below returns to
    // English.
    editor->mnu_Sprache.choose();
    desk::pump(50);
    EXPECT_EQ(menuBarText(editor->handle(), testCdItem), "  CD testen  ");
    EXPECT_EQ(menuBarText(editor->handle(), 7), "  -> English  ");
    editor->mnu_Sprache.choose();
    desk::pump(50);
    EXPECT_EQ(menuBarText(editor->handle(), testCdItem), "  Test CD  ");
}

// Each way out of the test: what it takes, with the screen's window.
struct WayOut {
    const char* name;
    const char* kind;
    // Runs while an answerer is already waiting, so it may pump messages itself even if the end
    // box opens meanwhile.
    std::function<void(HWND)> leave;
};

class TestCdWaysOut : public TestCdTest, public testing::WithParamInterface<WayOut> {};

// Whichever way the screen is left, the end box must appear, the form be freed and the editor come
// back unlocked with its settings and preview as before. A second run then shows that nothing was
// left over.
TEST_P(TestCdWaysOut, TheEditorIsLockedUntilTheEndBoxAndUnlockedAndUnchangedAfterIt)
{
    compose(GetParam().kind, "enter_150x40.jpg", "bg_600x450.jpg", 225, 380, "1");
    // A copy, not a reference: it must keep the values from before the test to compare with.
    const qlby::ProjectSettings before = editor->ProjectSettings;
    const HWND screen = startByF5();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(locked()) << "from the start of the test";
    // Made before the screen is left, as the box can open while leave() is still pumping messages.
    desk::BoxAnswerer answer;
    GetParam().leave(screen);
    const auto box = answered(answer);
    ASSERT_TRUE(box) << "the end box";
    // This test never creates Welcome.txt in its folder, so the box adds the sentence about the
    // missing target.
    EXPECT_EQ(box->text, "The CD would now open " + root + "Welcome.txt.\n\nIt is not there now: the CD would show "
                         "\"could not execute file or open dir\".");
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; })) << "freed once closed";
    desk::pump(100);
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(editor->ProjectSettings.StartsFD, before.StartsFD);
    EXPECT_EQ(editor->ProjectSettings.EnterX, before.EnterX);
    EXPECT_EQ(editor->ProjectSettings.EnterY, before.EnterY);
    EXPECT_EQ(editor->ProjectSettings.WelcomeKind, before.WelcomeKind);
    EXPECT_EQ(editor->img_button.width(), 150) << "the preview keeps its pictures";
    // The enter picture is 150x40 at 225, 380, so it covers x 225 to 374 and y 380 to 419; the
    // point 300, 400 is inside it and 20, 20 is on the background.
    EXPECT_TRUE(desk::shows(editor->handle(), 300, 400, red));
    EXPECT_TRUE(desk::shows(editor->handle(), 20, 20, blue));
    // And the test can run again.
    ASSERT_NE(startByF5(), nullptr);
    desk::BoxAnswerer again;
    // Posted rather than sent: the call returns at once and the closing, with its box, runs while
    // answered() pumps.
    PostMessageA(form_Welcome->handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(answered(again));
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TestCdWaysOut,
    testing::Values(WayOut{"EnterClick", "click",
                           [](HWND screen) {
                               const POINT p = desk::clientToScreen(screen, 300, 400);
                               desk::click(p.x, p.y);
                           }},
                    WayOut{"CloseBox", "click",
                           [](HWND screen) {
                               // The close button is found from the system's metrics: in from the
                               // right edge by the frame and half a button, down from the top by
                               // the frame and half the caption.
                               RECT r{};
                               GetWindowRect(screen, &r);
                               const int frame = GetSystemMetrics(SM_CYFIXEDFRAME);
                               desk::clickInOneGo(r.right - frame - GetSystemMetrics(SM_CXSIZE) / 2 - 1,
                                           r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2);
                           }},
                    WayOut{"AltF4", "click",
                           [](HWND screen) {
                               // Alt+F4 closes the window in front, which has to be the screen and
                               // not the editor.
                               SetForegroundWindow(screen);
                               desk::pressChord({VK_MENU}, VK_F4);
                           }},
                    WayOut{"Delay", "time", [](HWND) { desk::pump(1500); }}),
    [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(TestCdTest, ClickEndsItOnlyOnTheEnterPicture)
{
    compose("click", "enter_150x40.jpg", "bg_600x450.jpg", 225, 380);
    const HWND screen = startByF5();
    ASSERT_NE(screen, nullptr);
    // The first four points lie one pixel outside the left, right, top and bottom edges of the
    // picture, the last one far away on the background.
    for (const POINT beside : {POINT{224, 400}, POINT{375, 400}, POINT{300, 379}, POINT{300, 420}, POINT{20, 20}}) {
        const POINT p = desk::clientToScreen(screen, beside.x, beside.y);
        desk::click(p.x, p.y);
        desk::pump(100);
        EXPECT_EQ(desk::findMessageBox(), std::nullopt) << beside.x << ", " << beside.y;
        EXPECT_TRUE(form_Welcome && form_Welcome->visible());
    }
    EXPECT_TRUE(locked());
    desk::BoxAnswerer answer;
    // One pixel in from the picture's top left corner, so the inside of the edge is tested as
    // closely as the outside.
    const POINT on = desk::clientToScreen(screen, 226, 381);
    desk::click(on.x, on.y);
    EXPECT_TRUE(answered(answer));
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
}

TEST_F(TestCdTest, TimeEndsItAfterTheDelayAndNoSooner)
{
    compose("time", nullptr, "bg_600x450.jpg", 0, 0, "2");
    ASSERT_NE(startByF5(), nullptr);
    // With the 200 ms from startByF5 this is about 1.5 seconds after the screen was seen, still
    // short of the delay of 2.
    desk::pump(1300);
    EXPECT_EQ(desk::findMessageBox(), std::nullopt) << "not before two seconds";
    // Created only after the check above; an answerer made earlier would close a box that came too
    // soon and hide the failure.
    desk::BoxAnswerer answer;
    EXPECT_TRUE(answered(answer)) << "after the delay";
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
    EXPECT_TRUE(unlocked());
}

TEST_F(TestCdTest, TheEndBoxSaysWhetherTheTargetIsThereInTheEditorsLanguageAndForDashThatNothingOpens)
{
    struct Case {
        const char* target;
        bool create;
        bool english;
        std::string text;
    };
    // The file is created or deleted for each case, so the order does not matter. The split "\xF6"
    // "ffnen" keeps the following "f" out of the hex escape.
    const Case cases[] = {
        {"Welcome.txt", true, true, "The CD would now open " + root + "Welcome.txt."},
        {"Welcome.txt", false, true,
         "The CD would now open " + root + "Welcome.txt.\n\nIt is not there now: the CD would show "
         "\"could not execute file or open dir\"."},
        {"-", false, true, "The CD would now open nothing (its target is \"-\")."},
        {"Welcome.txt", true, false, "Die CD w\xFCrde jetzt " + root + "Welcome.txt \xF6" "ffnen."},
        {"-", false, false, "Die CD w\xFCrde jetzt nichts \xF6" "ffnen (ihr Ziel ist \"-\")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + std::string(c.create ? " there" : " missing") + (c.english ? " English" : " German"));
        if (c.create)
            writeFile(root + "Welcome.txt");
        else
            DeleteFileA((root + "Welcome.txt").c_str());
        // The menu item only toggles, so it is chosen just when the language differs: once before
        // the fourth case, and not for the fifth.
        if (editor->ProjectSettings.IsEnglish != c.english)
            editor->mnu_Sprache.choose();
        compose("click", "enter_150x40.jpg", "bg_600x450.jpg", 225, 380, "3", c.target);
        ASSERT_NE(startByF5(), nullptr);
        desk::BoxAnswerer answer;
        PostMessageA(form_Welcome->handle(), WM_CLOSE, 0, 0);
        const auto box = answered(answer);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->caption, "CD-Quillbay");
        EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
        EXPECT_TRUE(unlocked());
    }
}

TEST_F(TestCdTest, TheMenuItemStartsItToo)
{
    compose("click", "enter_150x40.jpg", "bg_600x450.jpg", 225, 380);
    clickMenuBarItem(editor->handle(), testCdItem);
    ASSERT_TRUE(desk::waitUntil([] { return form_Welcome && form_Welcome->visible(); }));
    desk::pump(100);
    EXPECT_TRUE(locked());
    desk::BoxAnswerer answer;
    PostMessageA(form_Welcome->handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(answered(answer));
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
    EXPECT_TRUE(unlocked());
}

TEST_F(TestCdTest, NoneShowsOnlyTheEndBox)
{
    compose("none", nullptr, nullptr, 0, 0, "3", "-");
    // startByF5 cannot be used for this kind, as it expects a screen. The answerer comes before
    // the key because the end box is the first thing to appear.
    desk::BoxAnswerer answer;
    SetForegroundWindow(editor->handle());
    desk::pump(100);
    desk::pressKey(VK_F5);
    const auto box = answered(answer);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The CD would now open nothing (its target is \"-\").");
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
    desk::pump(100);
    EXPECT_TRUE(unlocked());
}

TEST_F(TestCdTest, APictureTheKindNeedsAndThePreviewLacksIsTheCdsMessageThenTheScreenStaysUntilClosed)
{
    compose("click", nullptr, "bg_600x450.jpg", 10, 10);
    // The error box comes up while the screen is starting, so the answerer has to be there before
    // F5 is pressed inside startByF5.
    desk::BoxAnswerer error;
    ASSERT_NE(startByF5(), nullptr);
    const auto failure = answered(error);
    ASSERT_TRUE(failure);
    // The message names the path the picture would have on the CD, not a path of the composition.
    EXPECT_EQ(failure->text, "Cannot open file " + root + "_QLBY\\enter.jpg.");
    EXPECT_TRUE(failure->hasIcon) << "the error box";
    desk::pump(300);
    ASSERT_TRUE(form_Welcome && form_Welcome->visible()) << "the screen stays";
    // The background was loaded, yet it is not drawn either: after the failure the middle of the
    // window shows the plain button colour.
    EXPECT_TRUE(desk::shows(form_Welcome->handle(), 300, 200, GetSysColor(COLOR_BTNFACE))) << "empty, as on the CD";
    EXPECT_TRUE(locked());
    // The first answerer has already answered its box; the end box needs a new one.
    desk::BoxAnswerer end;
    PostMessageA(form_Welcome->handle(), WM_CLOSE, 0, 0);
    const auto box = answered(end);
    ASSERT_TRUE(box);
    // rfind with position 0 tests whether the text starts with these words.
    EXPECT_EQ(box->text.rfind("The CD would now open ", 0), 0u) << box->text;
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
    EXPECT_TRUE(unlocked());
}

TEST_F(TestCdTest, F5DoesNothingWhileADialogIsOpen)
{
    compose("click", "enter_150x40.jpg", "bg_600x450.jpg", 225, 380);
    editor->mnu_WelcomeScreen.choose();
    ASSERT_TRUE(desk::waitUntil([] { return form_Editor_ws && form_Editor_ws->visible(); }));
    desk::pump(100);
    // The first F5 goes to the open dialog, the second, after the editor is brought forward, to
    // the locked editor. Neither may start a test.
    desk::pressKey(VK_F5);
    SetForegroundWindow(editor->handle());
    desk::pump(100);
    desk::pressKey(VK_F5);
    desk::pump(300);
    EXPECT_EQ(form_Welcome, nullptr) << "neither in the dialog nor in the locked editor";
    EXPECT_TRUE(locked());
}

TEST_F(TestCdTest, F5DoesNothingWhileTheTestRuns)
{
    compose("click", "enter_150x40.jpg", "bg_600x450.jpg", 225, 380);
    const HWND screen = startByF5();
    ASSERT_NE(screen, nullptr);
    // Kept to compare identity: a second start would put another form into the global pointer.
    Tform_Welcome* const first = form_Welcome;
    desk::pressKey(VK_F5);
    SetForegroundWindow(editor->handle());
    desk::pump(100);
    desk::pressKey(VK_F5);
    desk::pump(200);
    EXPECT_EQ(form_Welcome, first) << "no second test";
    EXPECT_TRUE(locked());
    // Closed as a user closes it, from its own window.
    SetForegroundWindow(screen);
    desk::waitUntil([&] { return GetForegroundWindow() == screen; }, 2000);
    desk::BoxAnswerer answer;
    PostMessageA(screen, WM_CLOSE, 0, 0);
    EXPECT_TRUE(answered(answer));
    EXPECT_TRUE(desk::waitUntil([] { return form_Welcome == nullptr; }));
    // Leaves time for a second end box to show up, in case one of the extra F5 presses had been
    // queued.
    desk::pump(500);
    EXPECT_EQ(desk::findMessageBox(), std::nullopt) << "one test, one end";
}

} // namespace
