// The autorun settings dialog opened from the editor on real windows: the
// boxes filled from the composition, the paths checked as they are typed,
// the icon preview, Apply, Cancel and the close box.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "dialogs/unit_Editor_as.h"
#include "editor/unit_Editor.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <string>

namespace {

// Opens the dialog from the fixture's editor and works it through the screen: real clicks and keys
// go in, and texts and visibility are read back from the windows. The reference `open` gives holds
// until the dialog is closed; after Apply, Cancel or the close box, `form_Editor_as` is null and
// the dialog has to be opened anew.
struct AutorunDialogTest : EditorFixture {
    Tform_Editor_as& open()
    {
        // Calls the menu item's handler directly, so the tests do not depend on the menu itself.
        editor->mnu_AutorunClick();
        desk::waitUntil([] { return form_Editor_as && form_Editor_as->visible(); });
        desk::pump(150);
        return *form_Editor_as;
    }
    static void clickOn(const kit::WinControl& control)
    {
        // Screen coordinates of the whole control; the click lands in its middle, as the mouse
        // would, and therefore has no effect on a disabled button.
        RECT r{};
        GetWindowRect(control.handle(), &r);
        desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        desk::pump(100);
    }
    // Replaces a box's text as a user does: click in, select all, type.
    static void retype(const kit::Edit& box, const std::wstring& text)
    {
        clickOn(box);
        desk::pressCtrlKey('A');
        // Removing the old text as a step of its own means that an empty `text` leaves the box
        // empty.
        desk::pressKey(VK_DELETE);
        desk::typeText(text);
        desk::pump(100);
    }
    static std::string shown(const kit::WinControl& control) { return desk::windowText(control.handle()); }
    // `IsWindowVisible` also looks at the parents, so a control counts as hidden while its dialog
    // is.
    static bool visible(const kit::WinControl& control) { return IsWindowVisible(control.handle()) != FALSE; }
};

TEST_F(AutorunDialogTest, OpensWithTheDefaultsNoWarningAndTheProgramsIcon)
{
    Tform_Editor_as& dialog = open();
    EXPECT_TRUE(desk::hasFrame(dialog.handle(), {390, 360, desk::TitleBar::closeBox, true}));
    EXPECT_EQ(desk::windowText(dialog.handle()), "Autorun Settings");
    EXPECT_EQ(shown(dialog.tbx_CDRootPath), "C:\\NewCD\\");
    EXPECT_EQ(shown(dialog.tbx_StartsFD), "");
    EXPECT_EQ(shown(dialog.tbx_IconPath), "");
    EXPECT_FALSE(visible(dialog.tbx_Warnings));
    EXPECT_TRUE(dialog.btn_apply.enabled());
    // Two pictures serve the preview, and one of them shows at a time: the program's own icon
    // while no other has been loaded, the chosen one afterwards.
    EXPECT_TRUE(visible(dialog.img_IconQLBY));
    EXPECT_FALSE(visible(dialog.img_Icon));
    // The editor stays locked against dragging while the dialog is open; the tests that close it
    // expect `dsIdle` again.
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
}

TEST_F(AutorunDialogTest, TypedPathsAreCheckedAtOnceWithTheWarningsInTheRedBox)
{
    Tform_Editor_as& dialog = open();
    retype(dialog.tbx_CDRootPath, L"Noname\\Welcome.txt");
    EXPECT_TRUE(visible(dialog.tbx_Warnings));
    EXPECT_EQ(shown(dialog.tbx_Warnings), "2nd Path must be ABSOLUTE");
    EXPECT_FALSE(dialog.btn_apply.enabled());
    // The lambda is called on the spot, which lets the rectangle be filled by the system and still
    // be const.
    const RECT box = [&] {
        RECT r{};
        GetWindowRect(dialog.tbx_Warnings.handle(), &r);
        return r;
    }();
    // Samples near the lower right corner, clear of the text, so that the background colour is
    // read.
    EXPECT_TRUE(desk::similar(desk::screenPixel(box.right - 6, box.bottom - 5), RGB(255, 0, 0)))
        << desk::describe(desk::screenPixel(box.right - 6, box.bottom - 5));
    retype(dialog.tbx_StartsFD, L"C:\\New CD");
    // Both faults stand at once, a line for each. Every change checks both paths again, so
    // correcting one removes its own line and leaves the other.
    EXPECT_EQ(shown(dialog.tbx_Warnings), "2nd Path must be ABSOLUTE\r\n3rd Path must be RELATIVE");
    // A missing backslash at the end is no fault here; Apply adds it later.
    retype(dialog.tbx_CDRootPath, L"C:\\New CD");
    EXPECT_EQ(shown(dialog.tbx_Warnings), "3rd Path must be RELATIVE");
    retype(dialog.tbx_StartsFD, L"Noname\\Welcome.txt");
    EXPECT_FALSE(visible(dialog.tbx_Warnings)) << "the last fault corrected";
    EXPECT_EQ(shown(dialog.tbx_Warnings), "");
    EXPECT_TRUE(dialog.btn_apply.enabled());
    clickOn(dialog.btn_apply);
    EXPECT_EQ(form_Editor_as, nullptr) << "closed for good";
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, "C:\\New CD\\") << "one backslash appended";
    EXPECT_EQ(editor->ProjectSettings.StartsFD, "Noname\\Welcome.txt");
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
}

TEST_F(AutorunDialogTest, CancelAndTheCloseBoxWriteNothing)
{
    // The second round also shows that the dialog can be opened again after a Cancel and starts
    // from the unchanged composition.
    for (const bool closeBox : {false, true}) {
        Tform_Editor_as& dialog = open();
        retype(dialog.tbx_CDRootPath, L"D:\\Other\\");
        // Both boxes are changed before leaving, so that a value written by mistake would show in
        // the settings.
        retype(dialog.tbx_StartsFD, L"-");
        if (closeBox)
            SendMessageA(dialog.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            clickOn(dialog.btn_cancel);
        desk::pump(100);
        EXPECT_EQ(form_Editor_as, nullptr);
        EXPECT_EQ(editor->ProjectSettings.CDRootPath, "C:\\NewCD\\");
        EXPECT_EQ(editor->ProjectSettings.StartsFD, "");
        EXPECT_EQ(editor->DragState, qlby::dsIdle);
    }
}

TEST_F(AutorunDialogTest, AChosenIconShowsAndTheRestoreButtonGoesBackToTheProgramsOwn)
{
    Tform_Editor_as& dialog = open();
    const std::string icon = desk::fixture("icon_32.ico");
    // Has to be waiting before the browse handler is called, since that call does not return until
    // the file dialog has been answered.
    desk::OpenDialogAnswerer chooser(icon);
    dialog.btn_BrowseIconClick();
    EXPECT_TRUE(chooser.answered());
    desk::pump(150);
    EXPECT_EQ(shown(dialog.tbx_IconPath), icon);
    EXPECT_TRUE(visible(dialog.img_Icon));
    EXPECT_FALSE(visible(dialog.img_IconQLBY));
    // The fixture is a blue square with a white cross, drawn from the corner.
    RECT r{};
    GetWindowRect(dialog.img_Icon.handle(), &r);
    // Three pixels in from the corner is still the blue ground. A picture that was centred or not
    // drawn at all would show another colour there.
    EXPECT_TRUE(desk::similar(desk::screenPixel(r.left + 3, r.top + 3), RGB(0, 0, 255)))
        << desk::describe(desk::screenPixel(r.left + 3, r.top + 3));
    clickOn(dialog.btn_restore);
    EXPECT_TRUE(visible(dialog.img_IconQLBY));
    EXPECT_FALSE(visible(dialog.img_Icon));
    // Going back to the program's icon empties the path as well, and Apply then stores an empty
    // one.
    EXPECT_EQ(shown(dialog.tbx_IconPath), "");
    clickOn(dialog.btn_apply);
    EXPECT_EQ(editor->ProjectSettings.IconPath, "");
}

TEST_F(AutorunDialogTest, TypingAnIconPathChangesNoPreviewAndApplyStoresItAsTyped)
{
    Tform_Editor_as& dialog = open();
    // A typed path is not loaded, so the preview stays as it is; the one chosen through Browse in
    // the test above changes it.
    retype(dialog.tbx_IconPath, L"D:\\my icon.ico");
    EXPECT_TRUE(visible(dialog.img_IconQLBY));
    EXPECT_FALSE(visible(dialog.img_Icon));
    clickOn(dialog.btn_apply);
    EXPECT_EQ(editor->ProjectSettings.IconPath, "D:\\my icon.ico");
    // This path already ends in a backslash, so Apply adds none, unlike for `C:\New CD` above.
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, "C:\\NewCD\\") << "stored unchanged";
}

TEST_F(AutorunDialogTest, AStoredIconThatNoLongerLoadsIsReportedAndTheOpeningGoesOn)
{
    // Set before the dialog opens, because the boxes are filled from the settings at that moment.
    // The root path is made faulty on purpose, to show that the check still runs after the icon
    // has failed.
    editor->ProjectSettings.IconPath = "Z:\\no\\such\\icon.ico";
    editor->ProjectSettings.CDRootPath = "relative\\";
    // The error box comes up in the middle of opening and holds it until it is answered, so the
    // answerer must start first.
    desk::BoxAnswerer answer;
    Tform_Editor_as& dialog = open();
    const auto box = answer.seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Cannot open file Z:\\no\\such\\icon.ico.");
    desk::pump(100);
    EXPECT_EQ(shown(dialog.tbx_CDRootPath), "relative\\") << "the boxes are filled";
    EXPECT_FALSE(dialog.btn_apply.enabled()) << "and checked";
    EXPECT_EQ(shown(dialog.tbx_Warnings), "2nd Path must be ABSOLUTE");
}

TEST_F(AutorunDialogTest, InGermanTheCaptionsAreGermanAndTheWarningsStayEnglish)
{
    // The language is switched before the dialog is opened, so it comes up with German captions.
    editor->mnu_SpracheClick();
    Tform_Editor_as& dialog = open();
    EXPECT_EQ(desk::windowText(dialog.handle()), "Autorun Optionen");
    // The literal is split after the escape because `b` and `e` are hex digits too and would be
    // read as part of it.
    EXPECT_EQ(shown(dialog.btn_apply), "\xDC" "bernehmen");
    EXPECT_EQ(shown(dialog.lbl_2), "Ordner in den die Dateien kopiert werden");
    retype(dialog.tbx_CDRootPath, L"x");
    EXPECT_EQ(shown(dialog.tbx_Warnings), "2nd Path must be ABSOLUTE");
}

} // namespace
