// qlby.exe as the editor, started as a user starts it: by the keyword or by
// the start window's Editor button; closing it ends the program at once.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "qlby_process.h"
#include "startup/program_caption.h"

namespace {

using e2e::QlbyProcess;

constexpr const char* editorCaption = "CD-Quillbay - Editor";

// The program's visible forms.
int visibleForms(const QlbyProcess& qlby)
{
    int forms = 0;
    for (HWND w : qlby.windows())
        if (desk::className(w) == "QlbyForm" && IsWindowVisible(w))
            ++forms;
    return forms;
}

class EditorKeyword : public testing::TestWithParam<const char*> {};

TEST_P(EditorKeyword, OpensTheEditorAloneNeverTheStartWindow)
{
    QlbyProcess qlby(GetParam());
    const HWND editor = qlby.waitForWindowCaption(editorCaption);
    ASSERT_NE(editor, nullptr);
    desk::pump(300);
    EXPECT_TRUE(desk::hasFrame(editor, {600, 468, desk::TitleBar::closeBox, false}));
    EXPECT_NE(GetMenu(editor), nullptr);
    EXPECT_EQ(visibleForms(qlby), 1);
    EXPECT_TRUE(desk::shows(editor, 300, 460, RGB(192, 192, 192)));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorKeyword, testing::Values("editor", "EDITOR"));

TEST(Editor, TheStartWindowsEditorButtonOpensTheEditorAndHidesTheStartWindow)
{
    QlbyProcess qlby("");
    const HWND start = qlby.waitForWindowCaption(programCaption);
    ASSERT_NE(start, nullptr);
    desk::pump(300);
    const POINT button = desk::clientToScreen(start, 85, 316);
    desk::click(button.x, button.y);
    const HWND editor = qlby.waitForWindowCaption(editorCaption);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(start); }));
    EXPECT_EQ(visibleForms(qlby), 1);
    // Closing the editor ends the program, though the start window came first.
    PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(qlby.waitForExit());
}

TEST(Editor, ClosingItWithTheTutorialOpenEndsTheProgram)
{
    QlbyProcess qlby("editor");
    const HWND editor = qlby.waitForWindowCaption(editorCaption);
    ASSERT_NE(editor, nullptr);
    desk::pump(300);
    SetForegroundWindow(editor);
    desk::pump(100);
    desk::pressCtrlKey('T');
    const HWND tutorial = qlby.waitForWindowCaption("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(GetWindowLongA(tutorial, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // What the close box does.
    PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(qlby.waitForExit());
}

} // namespace
