// How the windows opened from the editor's menu end, on real windows: a
// close request (real Alt+F4) does what the window's own button for leaving
// does, the editor's menu works afterwards, and a closed window leaves no
// windows, GDI objects or memory behind.
#include <gtest/gtest.h>

#include "desktop.h"
#include "resource_counts.h"
#include "window_checks.h"
#include "create/unit_Editor_CreateQB.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_as_BrowseDir.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/unit_Editor.h"
#include "editor/unit_Editor_tutorial.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <functional>
#include <string>

namespace {

constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF blue = RGB(0, 0, 255);

struct ClosingTest : EditorFixture {
    // Opens a window by its menu shortcut, as a user does, and waits for it.
    template <class T>
    T& open(char shortcut, T*& instance)
    {
        SetForegroundWindow(editor->handle());
        desk::waitUntil([&] { return GetForegroundWindow() == editor->handle(); }, 2000);
        desk::pressCtrlKey(static_cast<WORD>(shortcut));
        EXPECT_TRUE(desk::waitUntil([&] { return instance && instance->visible(); })) << shortcut;
        desk::pump(100);
        return *instance;
    }
    // Alt+F4 on the window in front. The form may be gone afterwards.
    static void altF4(kit::Form& form)
    {
        const HWND window = form.handle();
        SetForegroundWindow(window);
        desk::waitUntil([&] { return GetForegroundWindow() == window; }, 2000);
        desk::pressChord({VK_MENU}, VK_F4);
        desk::pump(150);
    }
    static void clickOn(const kit::WinControl& control)
    {
        RECT r{};
        GetWindowRect(control.handle(), &r);
        desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        desk::pump(100);
    }
    testing::AssertionResult previewShows(int x, int y, COLORREF colour) const
    {
        return desk::shows(editor->handle(), x, y, colour);
    }
};

struct CloseCase {
    const char* name;
    // Opens the window and changes something in it; gives the window that
    // gets Alt+F4.
    std::function<kit::Form&(ClosingTest&)> openAndChange;
    // What holds once Alt+F4 has closed it.
    std::function<void(ClosingTest&)> afterwards;
};

class CloseRequests : public ClosingTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequests, AltF4DoesWhatTheWindowsOwnWayOutDoesAndTheMenuWorksAfterwards)
{
    altF4(GetParam().openAndChange(*this));
    GetParam().afterwards(*this);
    EXPECT_EQ(editor->DragState, qlby::dsIdle) << "unlocked";
    for (int item : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_FALSE(menuBarItemGrayed(editor->handle(), item)) << item;
    // The menu works: a click on "Tutorial" opens it, and its Alt+F4 closes it.
    SetForegroundWindow(editor->handle());
    desk::pump(100);
    clickMenuBarItem(editor->handle(), 0);
    ASSERT_TRUE(desk::waitUntil([] { return form_editor_tutorial && form_editor_tutorial->visible(); }));
    altF4(*form_editor_tutorial);
    EXPECT_TRUE(desk::waitUntil([] { return form_editor_tutorial == nullptr; }));
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CloseRequests,
    testing::Values(
        CloseCase{"Tutorial",
                  [](ClosingTest& t) -> kit::Form& {
                      Tform_editor_tutorial& tutorial = t.open('T', form_editor_tutorial);
                      t.clickOn(tutorial.btn_Professional);
                      return tutorial;
                  },
                  [](ClosingTest&) { EXPECT_EQ(form_editor_tutorial, nullptr) << "closed as by Close"; }},
        // The case: a background just browsed must not stay in the
        // preview while the settings hold none.
        CloseCase{"WelcomeDialog",
                  [](ClosingTest& t) -> kit::Form& {
                      Tform_Editor_ws& dialog = t.open('W', form_Editor_ws);
                      desk::OpenDialogAnswerer chooser(desk::fixture("bg_600x450.jpg"));
                      t.clickOn(dialog.btn_bp);
                      EXPECT_TRUE(chooser.answered());
                      dialog.hsb_EnterXPos.setPosition(100);
                      desk::pump(150);
                      EXPECT_TRUE(t.previewShows(20, 300, blue)) << "the browsed background in the preview, beside the dialog";
                      EXPECT_EQ(t.editor->img_button.left(), 100);
                      return dialog;
                  },
                  [](ClosingTest& t) {
                      EXPECT_EQ(form_Editor_ws, nullptr);
                      EXPECT_EQ(t.editor->ProjectSettings.BackgroundPath, "");
                      desk::pump(100);
                      EXPECT_TRUE(t.previewShows(20, 300, grey)) << "the preview agrees with the settings";
                      EXPECT_EQ(t.editor->img_button.left(), 0) << "back at EnterX";
                  }},
        CloseCase{"AutorunDialog",
                  [](ClosingTest& t) -> kit::Form& {
                      Tform_Editor_as& dialog = t.open('A', form_Editor_as);
                      dialog.tbx_CDRootPath.setText("D:\\Other\\");
                      dialog.tbx_StartsFD.setText("-");
                      return dialog;
                  },
                  [](ClosingTest& t) {
                      EXPECT_EQ(form_Editor_as, nullptr);
                      EXPECT_EQ(t.editor->ProjectSettings.CDRootPath, "C:\\NewCD\\") << "nothing written";
                      EXPECT_EQ(t.editor->ProjectSettings.StartsFD, "");
                  }},
        // The chooser first, then the autorun dialog it leaves usable.
        CloseCase{"DirectoryChooser",
                  [](ClosingTest& t) -> kit::Form& {
                      Tform_Editor_as& dialog = t.open('A', form_Editor_as);
                      t.clickOn(dialog.btn_BrowseCDRoot);
                      EXPECT_TRUE(desk::waitUntil(
                          [] { return form_Editor_as_BrowseDir && form_Editor_as_BrowseDir->visible(); }));
                      form_Editor_as_BrowseDir->dirlbx_1.setFolder("C:\\");
                      return *form_Editor_as_BrowseDir;
                  },
                  [](ClosingTest& t) {
                      EXPECT_EQ(form_Editor_as_BrowseDir, nullptr) << "closed as by Cancel";
                      ASSERT_NE(form_Editor_as, nullptr);
                      EXPECT_TRUE(form_Editor_as->enabled());
                      EXPECT_EQ(form_Editor_as->tbx_CDRootPath.text(), "C:\\NewCD\\") << "nothing written";
                      EXPECT_EQ(t.editor->DragState, qlby::dsLocked) << "the autorun dialog is still open";
                      t.altF4(*form_Editor_as);
                      EXPECT_EQ(form_Editor_as, nullptr);
                  }},
        CloseCase{"Review",
                  [](ClosingTest& t) -> kit::Form& { return t.open('C', form_editor_CreateQB); },
                  [](ClosingTest&) { EXPECT_EQ(form_editor_CreateQB, nullptr) << "closed as by Back"; }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Opens a window from the menu, checks that its instance refers to the live
// window, and closes it by a close request; the instance is then null.
template <class T>
void openAndClose(kit::MenuItem& item, T*& instance)
{
    item.choose();
    ASSERT_TRUE(desk::waitUntil([&] { return instance && instance->visible(); }));
    EXPECT_TRUE(IsWindow(instance->handle()));
    PostMessageA(instance->handle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(desk::waitUntil([&] { return instance == nullptr; })) << "freed, and the instance with it";
}

TEST_F(ClosingTest, OpeningsAndClosesOfEveryWindowLeaveNothingBehind)
{
    const auto round = [&] {
        openAndClose(editor->mnu_tutorial, form_editor_tutorial);
        openAndClose(editor->mnu_WelcomeScreen, form_Editor_ws);
        editor->mnu_Autorun.choose();
        ASSERT_TRUE(desk::waitUntil([] { return form_Editor_as && form_Editor_as->visible(); }));
        Tform_Editor_as* const dialog = form_Editor_as;
        clickOn(dialog->btn_BrowseCDRoot);
        ASSERT_TRUE(desk::waitUntil([] { return form_Editor_as_BrowseDir && form_Editor_as_BrowseDir->visible(); }));
        PostMessageA(form_Editor_as_BrowseDir->handle(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(desk::waitUntil([] { return form_Editor_as_BrowseDir == nullptr; }));
        EXPECT_EQ(form_Editor_as, dialog) << "the autorun dialog stays";
        PostMessageA(dialog->handle(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(desk::waitUntil([] { return form_Editor_as == nullptr; }));
        openAndClose(editor->mnu_CreateQB, form_editor_CreateQB);
    };
    // The first openings load libraries and fill the system's caches.
    round();
    round();
    desk::pump(200);
    const desk::ResourceCounts before = desk::resourceCounts();
    for (int i = 0; i < 4; ++i)
        round();
    desk::pump(200);
    const desk::ResourceCounts after = desk::resourceCounts();
    EXPECT_EQ(after.userObjects, before.userObjects);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    // Wine's common controls keep 12 bytes of every static control they
    // were given a font for: 16 of them a round here.
    EXPECT_LT(after.heapBytes, before.heapBytes + 4 * 1024)
        << before.heapBytes << " heap bytes in use before, " << after.heapBytes << " after";
    EXPECT_LT(after.memoryBytes, before.memoryBytes + 256 * 1024)
        << before.memoryBytes << " bytes before, " << after.memoryBytes << " after";
}

} // namespace
