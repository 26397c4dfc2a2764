// The welcome-screen settings dialog opened from the editor on real windows:
// how it opens for each welcome kind, the enabling by the radio buttons,
// Browse with the size rules, the scroll bars moving the preview, Apply and
// Cancel.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/unit_Editor.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Works the welcome dialog with the mouse and compares its controls with the editor behind it.
// open() must come first, and its reference holds only until Apply or Cancel closes the dialog.
// The browse helpers click the real button while a helper object answers the open dialog, and
// column() condenses the enabled states into one comparable value. Tests then look at the editor's
// img_button for the live preview and at ProjectSettings for what Apply stored.
struct WelcomeDialogTest : EditorFixture {
    Tform_Editor_ws& open()
    {
        desk::pressCtrlKey('W');
        desk::waitUntil([] { return form_Editor_ws && form_Editor_ws->visible(); });
        desk::pump(150);
        return *form_Editor_ws;
    }
    // A negative offset means the middle along that axis, each axis on its own; otherwise it
    // counts from the left or top edge. So clickOn(button, 8) clicks 8 pixels in from the left at
    // half height. GetWindowRect already gives screen coordinates, so nothing is converted.
    static void clickOn(const kit::WinControl& control, int dx = -1, int dy = -1)
    {
        RECT r{};
        GetWindowRect(control.handle(), &r);
        desk::click(dx < 0 ? (r.left + r.right) / 2 : r.left + dx, dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy);
        desk::pump(100);
    }
    static std::string shown(const kit::WinControl& control) { return desk::windowText(control.handle()); }
    void browseEnter(Tform_Editor_ws& dialog, const char* fixture) { browseEnterPath(dialog, desk::fixture(fixture)); }
    void browseEnterPath(Tform_Editor_ws& dialog, const std::string& path)
    {
        // The real button: its click runs the open dialog, which the
        // answerer fills in and confirms.
        desk::OpenDialogAnswerer chooser(path);
        clickOn(dialog.btn_ep);
        EXPECT_TRUE(chooser.answered());
        desk::pump(100);
    }
    // Browse for a file to the button, answering the message box that may
    // follow: gives the box seen, if any. The open dialog is a dialog box
    // too, so boxes are watched for only once it has been answered.
    static std::optional<desk::MessageBoxSeen> browseWatchingBoxes(const kit::Button& browse, const std::string& path)
    {
        desk::OpenDialogAnswerer chooser(path);
        std::optional<desk::BoxAnswerer> answer;
        // A thread of its own is needed because the click below runs the dialogs in the test's
        // thread, which cannot watch for a box meanwhile. The half second gives the answered open
        // dialog time to go away before the watching starts.
        std::thread watcher([&] {
            chooser.answered();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            answer.emplace(0, 1500);
        });
        clickOn(browse);
        // The join must come before answer is read: only then is it sure that the thread has
        // filled the optional and no longer uses the locals it holds by reference.
        watcher.join();
        desk::pump(100);
        return answer->seen();
    }
    // The enabled state of the controls the kinds switch, in the table's order.
    static std::vector<bool> column(const Tform_Editor_ws& d)
    {
        // The order must match the three expected columns below, since the vectors are compared
        // place by place.
        return {d.rbtn_TillClick.enabled(), d.rbtn_TillTime.enabled(), d.cobx_Delay.enabled(),
                d.tbx_BackgroundPath.enabled(), d.btn_bp.enabled(), d.tbx_EnterPath.enabled(),
                d.btn_ep.enabled(), d.hsb_EnterXPos.enabled(), d.vsb_EnterYPos.enabled()};
    }
};

// The places are the two inner radio buttons, the delay list, path and button of the background,
// path and button of the enter picture, and the two scroll bars. Click leaves out only the delay
// list; time has the delay but none of the four enter picture controls.
const std::vector<bool> noneColumn{false, false, false, false, false, false, false, false, false};
const std::vector<bool> clickColumn{true, true, false, true, true, true, true, true, true};
const std::vector<bool> timeColumn{true, true, true, true, true, false, false, false, false};

TEST_F(WelcomeDialogTest, OpensForClickWithTheDefaultsAndTheRangesOfTheEmptyArea)
{
    Tform_Editor_ws& dialog = open();
    EXPECT_TRUE(desk::hasFrame(dialog.handle(), {470, 350, desk::TitleBar::plain, true}));
    EXPECT_EQ(desk::windowText(dialog.handle()), "Welcome-Screen Settings");
    EXPECT_TRUE(dialog.rbtn_DoShow.checked());
    EXPECT_TRUE(dialog.rbtn_TillClick.checked());
    EXPECT_EQ(column(dialog), clickColumn);
    EXPECT_EQ(dialog.cobx_Delay.text(), "3");
    EXPECT_EQ(shown(dialog.tbx_XPos), "0");
    EXPECT_EQ(shown(dialog.tbx_YPos), "0");
    // The empty 150 x 40 area leaves 450 and 410.
    EXPECT_EQ(dialog.hsb_EnterXPos.max(), 450);
    EXPECT_EQ(dialog.vsb_EnterYPos.max(), 410);
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
}

// One stored kind with the radio buttons and column expected at the opening, and the kind expected
// after Apply, which may differ from the stored one.
struct KindCase {
    const char* stored;
    bool notShow, tillTime;
    std::vector<bool> enabled;
    const char* applied;
};

class WelcomeDialogKinds : public WelcomeDialogTest, public testing::WithParamInterface<KindCase> {};

TEST_P(WelcomeDialogKinds, OpensWithTheKindsColumnAndApplyStoresIt)
{
    // Set before the opening, because the test is about what the dialog makes of a kind it finds
    // stored.
    editor->ProjectSettings.WelcomeKind = GetParam().stored;
    editor->img_button.setLeft(40); // away from the corner
    Tform_Editor_ws& dialog = open();
    EXPECT_EQ(dialog.rbtn_NotShow.checked(), GetParam().notShow);
    EXPECT_EQ(dialog.rbtn_DoShow.checked(), !GetParam().notShow);
    EXPECT_EQ(dialog.rbtn_TillTime.checked(), GetParam().tillTime);
    EXPECT_EQ(dialog.rbtn_TillClick.checked(), !GetParam().tillTime) << "the inner choice stays under none";
    EXPECT_EQ(column(dialog), GetParam().enabled);
    clickOn(dialog.btn_Apply);
    // Checked without a further wait: the pump inside clickOn has to be enough for the closing.
    // From here on only the editor is looked at, not the dialog.
    EXPECT_EQ(form_Editor_ws, nullptr) << "closed for good";
    EXPECT_EQ(editor->ProjectSettings.WelcomeKind, GetParam().applied);
    EXPECT_EQ(editor->ProjectSettings.DelayIndex, 2) << "stored whatever the kind";
    EXPECT_EQ(editor->ProjectSettings.DelayText, "3");
    // The 40 given to the preview before the opening has come through the dialog into the
    // settings.
    EXPECT_EQ(editor->ProjectSettings.EnterX, 40);
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
}

// The last two cases store something that is not one of the three kinds. The comparison minds
// upper and lower case, so "Click" does not count as click: it opens as time, and Apply replaces
// it with "time".
INSTANTIATE_TEST_SUITE_P(Cases, WelcomeDialogKinds,
                         testing::Values(KindCase{"none", true, false, noneColumn, "none"},
                                         KindCase{"click", false, false, clickColumn, "click"},
                                         KindCase{"time", false, true, timeColumn, "time"},
                                         KindCase{"Click", false, true, timeColumn, "time"},
                                         KindCase{"", false, true, timeColumn, "time"}));

// Time is chosen before none because click is the choice at the opening. Coming back from none to
// time therefore shows that the inner choice was kept and not reset.
TEST_F(WelcomeDialogTest, TheRadioButtonsSwitchTheColumnsAndTheInnerChoiceSurvivesNone)
{
    Tform_Editor_ws& dialog = open();
    clickOn(dialog.rbtn_TillTime, 8);
    EXPECT_EQ(column(dialog), timeColumn);
    clickOn(dialog.rbtn_NotShow, 8);
    EXPECT_EQ(column(dialog), noneColumn);
    clickOn(dialog.rbtn_DoShow, 8);
    EXPECT_TRUE(dialog.rbtn_TillTime.checked());
    EXPECT_EQ(column(dialog), timeColumn);
    clickOn(dialog.rbtn_TillClick, 8);
    EXPECT_EQ(column(dialog), clickColumn);
}

TEST_F(WelcomeDialogTest, BrowseRefusesAnEnterPictureTooLargeAndAFullSizeOneCoversTheBackground)
{
    Tform_Editor_ws& dialog = open();
    // One pixel wider than the 600 allowed, while the height would fit.
    browseEnter(dialog, "enter_601x40.jpg");
    EXPECT_EQ(shown(dialog.tbx_EnterPath), "");
    EXPECT_EQ(editor->img_button.width(), 0);
    EXPECT_EQ(editor->img_button.height(), 0);
    // A picture of 0 x 0 leaves the whole 600 x 450 as range. The 150 x 40 area at the opening
    // left 600 - 150 = 450 and 450 - 40 = 410.
    EXPECT_EQ(dialog.hsb_EnterXPos.max(), 600);
    EXPECT_EQ(dialog.vsb_EnterYPos.max(), 450);

    // Exactly the full size is still accepted, so the limits are inclusive. It leaves 600 - 600 =
    // 0 and 450 - 450 = 0 to move, and the background controls are switched off.
    browseEnter(dialog, "enter_600x450.jpg");
    EXPECT_EQ(dialog.hsb_EnterXPos.max(), 0);
    EXPECT_EQ(dialog.vsb_EnterYPos.max(), 0);
    EXPECT_EQ(shown(dialog.tbx_XPos), "0");
    EXPECT_FALSE(dialog.tbx_BackgroundPath.enabled());
    EXPECT_FALSE(dialog.btn_bp.enabled());

    // A smaller picture gives the background controls back and widens the range again, so 450 is
    // the last position at which the picture still fits.
    browseEnter(dialog, "enter_150x40.jpg");
    EXPECT_TRUE(dialog.tbx_BackgroundPath.enabled());
    dialog.hsb_EnterXPos.setPosition(450);
    EXPECT_EQ(editor->img_button.left(), 450);
    EXPECT_EQ(shown(dialog.tbx_XPos), "450");
}

TEST_F(WelcomeDialogTest, AWidePictureAtAPlaceThatNoLongerFitsMovesLeft)
{
    Tform_Editor_ws& dialog = open();
    browseEnter(dialog, "enter_150x40.jpg");
    // At 450 the picture ends at 450 + 150 = 600, right at the edge. The next one is 600 wide and
    // has a range of 0, so the position has to drop from 450 to 0 in the bar, the preview and the
    // text box alike.
    dialog.hsb_EnterXPos.setPosition(450);
    browseEnter(dialog, "enter_600x200.jpg");
    EXPECT_EQ(dialog.hsb_EnterXPos.max(), 0);
    EXPECT_EQ(editor->img_button.left(), 0);
    EXPECT_EQ(shown(dialog.tbx_XPos), "0");
}

TEST_F(WelcomeDialogTest, TheScrollBarsArrowMovesThePreviewAndCancelPutsItBack)
{
    // Cancel puts the preview back at this value, so it is fixed here for the check at the end.
    editor->ProjectSettings.EnterX = 0;
    Tform_Editor_ws& dialog = open();
    browseEnter(dialog, "enter_150x40.jpg");
    RECT bar{};
    GetWindowRect(dialog.hsb_EnterXPos.handle(), &bar);
    // Five pixels in from the right end falls on the arrow, and a single click there is one step,
    // from 0 to 1.
    desk::clickInOneGo(bar.right - 5, (bar.top + bar.bottom) / 2); // the right arrow
    desk::pump(200);
    EXPECT_EQ(dialog.hsb_EnterXPos.position(), 1);
    EXPECT_EQ(shown(dialog.tbx_XPos), "1");
    EXPECT_EQ(editor->img_button.left(), 1);
    clickOn(dialog.btn_cancel);
    EXPECT_EQ(form_Editor_ws, nullptr);
    EXPECT_EQ(editor->img_button.left(), 0) << "back at EnterX";
    EXPECT_EQ(editor->img_button.width(), 0) << "no stored enter picture: cleared";
    EXPECT_EQ(editor->ProjectSettings.EnterPath, "");
}

TEST_F(WelcomeDialogTest, ApplyStoresThePathsThePlaceTheKindAndTheDelay)
{
    Tform_Editor_ws& dialog = open();
    browseEnter(dialog, "enter_150x40.jpg");
    // The lowest place for a picture 40 high: 450 - 40 = 410.
    dialog.vsb_EnterYPos.setPosition(410);
    clickOn(dialog.rbtn_TillTime, 8);
    // Index and text are stored separately: index 5 is the entry "10", just as index 2 is the
    // entry "3" at the opening.
    dialog.cobx_Delay.setSelectedIndex(5);
    clickOn(dialog.btn_Apply);
    // Refers to the editor's settings, not to the dialog's, so it stays valid after Apply has
    // closed the dialog.
    const qlby::ProjectSettings& s = editor->ProjectSettings;
    EXPECT_EQ(s.EnterPath, desk::fixture("enter_150x40.jpg"));
    EXPECT_EQ(s.BackgroundPath, "");
    EXPECT_EQ(s.EnterY, 410);
    EXPECT_EQ(s.WelcomeKind, "time");
    EXPECT_EQ(s.DelayIndex, 5);
    EXPECT_EQ(s.DelayText, "10");
}

TEST_F(WelcomeDialogTest, APictureThatFailsToLoadIsReportedAndTheDialogStaysUsable)
{
    Tform_Editor_ws& dialog = open();
    const auto box = browseWatchingBoxes(dialog.btn_ep, desk::fixture("not_a_jpeg.jpg"));
    // Ends the test when no box came, since the next line reads through the optional.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "JPEG error #53.");
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(shown(dialog.tbx_EnterPath), desk::fixture("not_a_jpeg.jpg")) << "the new path stays in the box";
    // A good picture after the failed one must load as usual and take over the preview at its
    // width of 150.
    browseEnter(dialog, "enter_150x40.jpg");
    EXPECT_EQ(editor->img_button.width(), 150);
    clickOn(dialog.btn_Apply);
    EXPECT_EQ(form_Editor_ws, nullptr);
}

// The parameter is the file name of a picture that is too large in at least one direction.
class OversizeEnterPictures : public WelcomeDialogTest, public testing::WithParamInterface<const char*> {};

// Refused by the size its header declares, also one beyond what the decoder
// takes: no message, the box empty, the enter picture 0 x 0.
TEST_P(OversizeEnterPictures, AreRefusedWithoutAWord)
{
    Tform_Editor_ws& dialog = open();
    // A good picture goes in first, so that the refusal has something to clear: the width must
    // fall from 150 to 0 and the path box must become empty.
    browseEnter(dialog, "enter_150x40.jpg");
    ASSERT_EQ(editor->img_button.width(), 150);
    EXPECT_FALSE(browseWatchingBoxes(dialog.btn_ep, desk::fixture(GetParam()))) << "no message";
    EXPECT_EQ(shown(dialog.tbx_EnterPath), "");
    EXPECT_EQ(editor->img_button.width(), 0);
    EXPECT_EQ(editor->img_button.height(), 0);
    EXPECT_EQ(dialog.hsb_EnterXPos.max(), 600);
    EXPECT_EQ(dialog.vsb_EnterYPos.max(), 450);
    clickOn(dialog.btn_Apply);
    EXPECT_EQ(editor->ProjectSettings.EnterPath, "") << "nothing of it stored";
}

// The first is one pixel too high. Each strip breaks only one limit, 40000 x 10 the width and 10 x
// 40000 the height, so neither check can stand in for the other. The last one breaks both.
INSTANTIATE_TEST_SUITE_P(Pictures, OversizeEnterPictures,
                         testing::Values("enter_600x451.jpg", "strip_40000x10.jpg", "strip_10x40000.jpg",
                                         "huge_30000x30000.jpg"));

TEST_F(WelcomeDialogTest, CancelLeavesEvenWhenTheStoredPicturesNoLongerLoad)
{
    // Applied, then moved away: the enter picture browsed from a copy, the
    // background a typed path that never loaded.
    char folder[MAX_PATH];
    // The path comes back with its closing backslash, so the file name is appended directly. The
    // tick count keeps the names of separate runs apart.
    GetTempPathA(MAX_PATH, folder);
    const std::string enter = std::string(folder) + "qlby-moved-" + std::to_string(GetTickCount()) + ".jpg";
    const std::string background = "Z:\\no\\such\\background.jpg";
    // A copy is used because the file is deleted later, and other tests need the fixture itself.
    ASSERT_TRUE(CopyFileA(desk::fixture("enter_150x40.jpg").c_str(), enter.c_str(), FALSE));
    Tform_Editor_ws& first = open();
    browseEnterPath(first, enter);
    // Setting the text goes around Browse, and the assertions after Apply show that the path is
    // stored as typed.
    first.tbx_BackgroundPath.setText(background);
    clickOn(first.btn_Apply);
    ASSERT_EQ(editor->ProjectSettings.EnterPath, enter);
    ASSERT_EQ(editor->ProjectSettings.BackgroundPath, background);
    // Deleted only after Apply has stored the path and before the second opening, so that the
    // restore by Cancel meets a missing file.
    DeleteFileA(enter.c_str());
    SetForegroundWindow(editor->handle());
    desk::pump(100);

    Tform_Editor_ws& dialog = open();
    // Must exist before the click, because Cancel brings up two boxes in a row and both need an
    // answer before the dialog can close.
    desk::BoxesAnswerer boxes;
    clickOn(dialog.btn_cancel);
    std::vector<std::string> texts;
    for (const desk::MessageBoxSeen& box : boxes.seen())
        texts.push_back(box.text);
    // The background is restored before the enter picture, and the comparison covers both the
    // order and the number of boxes.
    EXPECT_EQ(texts, (std::vector<std::string>{"Cannot open file " + background + ".", "Cannot open file " + enter + "."}))
        << "each picture reported once, in the order of the restore";
    EXPECT_TRUE(desk::waitUntil([] { return form_Editor_ws == nullptr; })) << "the dialog closed";
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_EQ(editor->img_button.width(), 0) << "the preview holds nothing it could not load";
    EXPECT_EQ(editor->ProjectSettings.EnterPath, enter) << "nothing stored";
}

TEST_F(WelcomeDialogTest, InGermanTheCaptionsAreGerman)
{
    // Calls the handler directly, as the menu click itself is not what is tested here.
    editor->mnu_SpracheClick();
    Tform_Editor_ws& dialog = open();
    EXPECT_EQ(desk::windowText(dialog.handle()), "Begr\xFC\xDFungsbild Optionen");
    EXPECT_EQ(shown(dialog.rbtn_TillTime), "..." + std::string(16, ' ') + "Sekunden");
    EXPECT_EQ(shown(dialog.lbl_3), "X-Position");
}

} // namespace

namespace {

// Alt+F4 while a scroll bar's thumb or arrow is held: Cancel runs, and the
// bar's tracking ends with the dialog, so nothing moves the editor's enter
// picture after the dialog is gone.
class ClosedWhileAScrollBarIsHeld : public WelcomeDialogTest, public testing::WithParamInterface<bool> {};

// Builds a list of steps that run between pressing and releasing the mouse button: move or hold,
// sample the preview, close by Alt+F4, sample again, then go on moving. The samples are compared
// afterwards, since the bar is still held while the steps run.
TEST_P(ClosedWhileAScrollBarIsHeld, LeavesThePreviewWhereCancelPutIt)
{
    const bool thumb = GetParam();
    Tform_Editor_ws& dialog = open();
    ASSERT_EQ(dialog.hsb_EnterXPos.max(), 450);
    SCROLLBARINFO info{};
    // GetScrollBarInfo needs the size filled in beforehand and fails without it.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetScrollBarInfo(dialog.hsb_EnterXPos.handle(), OBJID_CLIENT, &info));
    RECT bar{};
    GetWindowRect(dialog.hsb_EnterXPos.handle(), &bar);
    const int y = (bar.top + bar.bottom) / 2;
    // For a horizontal bar the thumb's top and bottom are its left and right edges, counted from
    // the start of the bar, so their mean plus bar.left is the thumb's middle on the screen. The
    // arrow's middle lies half a button in from the right end.
    const int from = thumb ? bar.left + (info.xyThumbTop + info.xyThumbBottom) / 2 : bar.right - info.dxyLineButton / 2;
    // Gives back a function to be run later, so both coordinates are captured by value.
    const auto moveTo = [y](int x) { return [x, y] { desk::moveHeldCursor(x, y); }; };
    int leftWhenClosed = -1;
    std::vector<std::function<void()>> steps;
    // The thumb is dragged 10, 20 and 30 pixels to the right. For the arrow the cursor stays in
    // place, and holding the button there is what repeats the scrolling.
    for (int i = 1; i <= 3; ++i)
        steps.push_back(moveTo(thumb ? from + 10 * i : from));
    // Starts at -1, which no check below accepts, so a sampling step that never ran makes the test
    // fail.
    int leftWhenHeld = -1;
    steps.push_back([&] { leftWhenHeld = editor->img_button.left(); });
    steps.push_back([] { desk::queueChord({VK_MENU}, VK_F4); });
    steps.push_back([&] { leftWhenClosed = editor->img_button.left(); });
    // Goes on after the close with 60 to 135 pixels from the start, to provoke a late move of the
    // preview if the bar were still tracking.
    for (int i = 4; i <= 9; ++i)
        steps.push_back(moveTo(thumb ? from + 15 * i : from));
    desk::pressHoldingWhile(from, y, steps);
    desk::pump(200);
    EXPECT_TRUE(desk::waitUntil([] { return form_Editor_ws == nullptr; })) << "cancelled and gone";
    EXPECT_GT(leftWhenHeld, 0) << "the held bar moved the enter picture";
    EXPECT_EQ(leftWhenClosed, 0) << "Cancel put the enter picture back";
    EXPECT_EQ(editor->img_button.left(), 0) << "and nothing moved it afterwards";
    EXPECT_EQ(editor->DragState, qlby::dsIdle) << "the editor is unlocked";
    // GetCapture answers for the calling thread, so null shows that the bar did not keep the mouse
    // after it was gone.
    EXPECT_EQ(GetCapture(), nullptr);
}

// Names the two runs Thumb and Arrow in place of plain numbers.
INSTANTIATE_TEST_SUITE_P(Parts, ClosedWhileAScrollBarIsHeld, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Thumb" : "Arrow"; });

} // namespace
