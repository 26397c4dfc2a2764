// The editor on a real window, driven with real mouse and keys: the preview,
// the drag with its cursor confinement, the lock, the menu in both languages.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "create/unit_Editor_CreateQB.h"
#include "editor/drag_area.h"
#include "editor/unit_Editor.h"
#include "editor/unit_Editor_tutorial.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Expected pixel colours. Grey is what the tests look for wherever no picture covers the client
// area; the others are the plain colours of the fixture pictures, such as red for
// enter_150x40.jpg.
constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF cyan = RGB(0, 255, 255);
constexpr COLORREF magenta = RGB(255, 0, 255);

// RECT has no comparison of its own. Because this one sits in the unnamed namespace, the tests
// find it but gtest's own templates do not, so rectangles are compared with EXPECT_TRUE(a == b)
// and not with EXPECT_EQ.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// EXPECT_TRUE on a comparison can only report false, so the tests add this text to show the
// numbers, for example {0, 0, 600, 450}.
std::string describe(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

// Base of nearly all tests here. Every x and y it takes is in client coordinates of the editor and
// is turned into screen coordinates just before use. The members stay public because the DragLoss
// cases call window() from lambdas outside the class.
struct EditorTest : EditorFixture {
    EditorTest() { desk::pump(50); }
    // The clip rectangle and the state of the buttons belong to the desktop, not to the editor, so
    // they would outlive a test that stopped at an ASSERT and spoil the next one.
    ~EditorTest() override
    {
        ClipCursor(nullptr);
        // Any button a failed test left down.
        for (int button = 0; button < 3; ++button)
            desk::mouseUp(0, 0, button);
    }
    HWND window() const { return editor->handle(); }
    POINT screen(int x, int y) const { return desk::clientToScreen(window(), x, y); }
    // Buttons are numbered 0 left, 1 right, 2 middle. A press stays down until up() is called with
    // the same number.
    void down(int x, int y, int button = 0)
    {
        const POINT p = screen(x, y);
        desk::mouseDown(p.x, p.y, button);
    }
    void up(int x, int y, int button = 0)
    {
        const POINT p = screen(x, y);
        desk::mouseUp(p.x, p.y, button);
    }
    // A move in small steps, as a hand moves the mouse.
    void moveTo(int fromX, int fromY, int x, int y)
    {
        // Starts at step 1 because the cursor is already at the start, and multiplies before
        // dividing so that step 10 lands exactly on the target. From 10 to 60 the stops are 15, 20
        // and so on up to 60. No button is touched, so this serves for drags with a button held
        // and for pictures picked up by a click.
        for (int step = 1; step <= 10; ++step) {
            const POINT p = screen(fromX + (x - fromX) * step / 10, fromY + (y - fromY) * step / 10);
            desk::moveCursor(p.x, p.y);
            desk::pump(10);
        }
        desk::pump(50);
    }
    // The current confinement in screen coordinates. It is read from the system, so it also shows
    // a clip that was left behind by something other than the editor's own state.
    static RECT clip()
    {
        RECT r{};
        GetClipCursor(&r);
        return r;
    }
    // Stands for "not confined": the tests take the cursor as free when clip() equals this
    // rectangle, so they need a desktop where the two agree.
    static RECT wholeScreen()
    {
        RECT r{};
        GetWindowRect(GetDesktopWindow(), &r);
        return r;
    }
    // The confinement expected after a press at x, y inside the picture. It comes from the
    // editor's own function, so a match proves that the area was applied, not that its arithmetic
    // is right. It uses the picture's present size, so for the empty area it must be called before
    // the first move, which makes that size 0 x 0.
    RECT dragArea(int x, int y) const
    {
        const kit::ScreenEdges e = qlby::dragCursorArea(editor->bounds(), editor->img_button.width(),
                                                        editor->img_button.height(), x, y);
        return {e.left, e.top, e.right, e.bottom};
    }
    testing::AssertionResult shows(int x, int y, COLORREF colour) const { return desk::shows(window(), x, y, colour); }
    void loadEnter(const char* name)
    {
        // The pump afterwards gives the window time to paint before a test reads pixels.
        editor->img_button.loadJpegFile(desk::fixture(name));
        desk::pump(100);
    }
};

TEST_F(EditorTest, TheWindowTheColourAndTheDefaults)
{
    // The client is 468 high and the background 450, which leaves a band of 18 rows at the bottom;
    // the pixel at y 460 below is in it.
    EXPECT_TRUE(desk::hasFrame(window(), {600, 468, desk::TitleBar::closeBox, false}));
    EXPECT_EQ(desk::windowText(window()), "CD-Quillbay - Editor");
    EXPECT_TRUE(shows(300, 200, grey)) << "no picture in the preview yet";
    EXPECT_TRUE(shows(300, 460, grey)) << "the band below the background";
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, "C:\\NewCD\\");
    EXPECT_EQ(editor->ProjectSettings.WelcomeKind, "click");
    EXPECT_TRUE(editor->ProjectSettings.IsEnglish);
    EXPECT_EQ(editor->img_Background.bounds(), (kit::Rect{0, 0, 600, 450}));
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{0, 0, 150, 40}));
    // The point 20, 20 is inside the empty 150 x 40 area and 300, 300 is outside it, so the two
    // checks tell the area's cursor from the one over the rest.
    EXPECT_EQ(desk::cursorOver(window(), 20, 20), LoadCursor(nullptr, IDC_HAND)) << "the empty area has the hand";
    EXPECT_EQ(desk::cursorOver(window(), 300, 300), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(EditorTest, ADragMovesThePictureWithTheGrabbedPointUnderTheConfinedCursor)
{
    loadEnter("enter_150x40.jpg");
    down(10, 10);
    EXPECT_EQ(editor->DragState, qlby::dsPressed);
    const RECT confined = dragArea(10, 10);
    EXPECT_TRUE(clip() == confined) << describe(clip()) << " instead of " << describe(confined);
    moveTo(10, 10, 210, 110);
    EXPECT_EQ(editor->DragState, qlby::dsMoving);
    // The picture's corner is the cursor minus the grabbed point: 210 - 10 = 200 and 110 - 10 =
    // 100.
    EXPECT_EQ(editor->img_button.left(), 200);
    EXPECT_EQ(editor->img_button.top(), 100);
    EXPECT_TRUE(clip() == confined) << "confined while it moves";
    EXPECT_EQ(editor->ProjectSettings.EnterX, 0) << "stored only at the end";
    // At 200, 100 the picture covers x 200 to 349 and y 100 to 139, so these two points are near
    // its opposite corners. The grey point at 100, 20 was inside the picture before the move.
    EXPECT_TRUE(shows(205, 105, red));
    EXPECT_TRUE(shows(345, 135, red));
    EXPECT_TRUE(shows(100, 20, grey)) << "nothing left at the old place";
    up(210, 110);
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_EQ(editor->ProjectSettings.EnterX, 200);
    EXPECT_EQ(editor->ProjectSettings.EnterY, 100);
    EXPECT_TRUE(clip() == wholeScreen()) << "free again: " << describe(clip());
}

TEST_F(EditorTest, ThePictureReachesTheBandBelowTheBackgroundAndNoFurther)
{
    loadEnter("enter_150x40.jpg");
    down(10, 10);
    moveTo(10, 10, 60, 500); // past the window's bottom: the cursor stops
    up(60, 500);
    // The picture may go down until its lower edge meets the client's bottom, so its top stops at
    // 428. The release is asked for at y 500, yet the stored place must still be the confined one.
    EXPECT_EQ(editor->ProjectSettings.EnterY, 468 - 40);
    EXPECT_EQ(editor->ProjectSettings.EnterX, 50);
    // With its top at 428 the picture covers y 428 to 467, so a red pixel at y 460 shows it
    // painted below the background, which ends at 449.
    EXPECT_TRUE(shows(100, 460, red)) << "drawn in the band";
}

TEST_F(EditorTest, AClickPicksThePictureUpAndTheNextClickPutsItDown)
{
    loadEnter("enter_150x40.jpg");
    down(10, 10);
    up(10, 10);
    // A release before any movement does not end the drag. The states run from dsIdle to dsPressed
    // at the press, to dsMoving at the first move, and back to dsIdle only at a release that comes
    // while moving.
    EXPECT_EQ(editor->DragState, qlby::dsPressed);
    EXPECT_TRUE(clip() == dragArea(10, 10)) << "still confined";
    moveTo(10, 10, 60, 40); // no button held
    EXPECT_EQ(editor->DragState, qlby::dsMoving);
    EXPECT_EQ(editor->img_button.left(), 50);
    EXPECT_EQ(editor->img_button.top(), 30);
    // The press that belongs to the second click changes nothing; its release is what puts the
    // picture down and stores the place.
    down(60, 40);
    EXPECT_EQ(editor->DragState, qlby::dsMoving) << "a press does nothing while it moves";
    up(60, 40);
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_EQ(editor->ProjectSettings.EnterX, 50);
    EXPECT_EQ(editor->ProjectSettings.EnterY, 30);
    EXPECT_TRUE(clip() == wholeScreen());
}

// Closed in the middle of a drag (Alt+F4 while the picture is picked up):
// the program ends, and the cursor is not left confined to where it was.
// Under Wine the clip also goes when the window is hidden, so the close
// handler is looked at before that too.
TEST_F(EditorTest, ClosingInTheMiddleOfADragFreesTheCursor)
{
    loadEnter("enter_150x40.jpg");
    down(10, 10);
    up(10, 10);
    moveTo(10, 10, 60, 40);
    ASSERT_EQ(editor->DragState, qlby::dsMoving);
    ASSERT_TRUE(clip() == dragArea(10, 10)) << describe(clip());
    editor->FormClose();
    EXPECT_TRUE(clip() == wholeScreen()) << "freed by the close handler: " << describe(clip());
    // The direct call above has already freed the cursor, so the confinement is put back by hand.
    // Otherwise the real close by Alt+F4 would have nothing left to free and the last check would
    // pass without proving anything.
    const RECT again = dragArea(10, 10);
    ClipCursor(&again);
    // The key chord goes to whichever window is in front, so the editor has to be there first.
    SetForegroundWindow(window());
    desk::pressChord({VK_MENU}, VK_F4);
    desk::pump(200);
    EXPECT_FALSE(editor->visible()) << "closed";
    EXPECT_TRUE(clip() == wholeScreen()) << "free: " << describe(clip());
}

TEST_F(EditorTest, ARightButtonDragFollowsTheCursorOffThePicture)
{
    loadEnter("enter_150x40.jpg");
    down(10, 10, 1);
    moveTo(10, 10, 30, 20);
    EXPECT_EQ(editor->img_button.left(), 20);
    EXPECT_EQ(editor->img_button.top(), 10);
    // One jump far off the picture: the picture holds the mouse for the
    // whole drag, whichever button picked it up.
    const POINT away = screen(400, 300);
    desk::moveCursor(away.x, away.y);
    desk::pump(100);
    // The grabbed point stays 10, 10 through the jump: 400 - 10 = 390 and 300 - 10 = 290. The
    // picture was at 20, 10 and reached only to x 169 and y 49, so the cursor was well outside it.
    EXPECT_EQ(editor->img_button.left(), 390);
    EXPECT_EQ(editor->img_button.top(), 290);
    up(400, 300, 1);
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_EQ(editor->ProjectSettings.EnterX, 390);
    EXPECT_EQ(editor->ProjectSettings.EnterY, 290);
    EXPECT_TRUE(clip() == wholeScreen()) << "free: " << describe(clip());
}

TEST_F(EditorTest, CtrlTInTheMiddleOfADragLocksAndClosingTheTutorialUnlocks)
{
    loadEnter("enter_150x40.jpg");
    down(10, 10);
    moveTo(10, 10, 60, 40);
    desk::pressCtrlKey('T');
    ASSERT_TRUE(desk::waitUntil([] { return form_editor_tutorial && form_editor_tutorial->visible(); }));
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
    EXPECT_TRUE(clip() == wholeScreen()) << "the lock frees the cursor: " << describe(clip());
    for (int item = 0; item < 8; ++item)
        EXPECT_TRUE(menuBarItemGrayed(window(), item)) << item;
    // The left button is still down from before the lock, so this is a full drag that must have no
    // effect: the picture stays at 60 - 10 = 50, and the release must not store that place.
    moveTo(60, 40, 160, 90);
    up(160, 90);
    EXPECT_EQ(editor->img_button.left(), 50) << "the picture stopped";
    EXPECT_EQ(editor->ProjectSettings.EnterX, 0) << "the release was ignored";
    EXPECT_EQ(editor->ProjectSettings.EnterY, 0);
    const POINT close = desk::clientToScreen(form_editor_tutorial->handle(), 210, 308);
    desk::click(close.x, close.y);
    // The global pointer becomes null when the form is gone, so this waits for its destruction and
    // not just for it to be hidden.
    ASSERT_TRUE(desk::waitUntil([] { return form_editor_tutorial == nullptr; })) << "closed for good";
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    // Item 6 is left out because it is disabled in the unlocked editor too; unlocking must not
    // enable it.
    for (int item : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_FALSE(menuBarItemGrayed(window(), item)) << item;
    EXPECT_TRUE(menuBarItemGrayed(window(), 6)) << "\" I \" stays disabled";
}

TEST_F(EditorTest, TheEmptyAreaCanBeDraggedOnceAndIsNothingAfterwards)
{
    down(20, 20);
    moveTo(20, 20, 70, 50);
    up(70, 50);
    // The corner follows the usual rule, 70 - 20 = 50 and 50 - 20 = 30, but the first move takes
    // over the size of a picture that is not there, hence 0 x 0. A press at that very corner then
    // hits nothing.
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{50, 30, 0, 0}));
    EXPECT_EQ(editor->ProjectSettings.EnterX, 50);
    EXPECT_EQ(editor->ProjectSettings.EnterY, 30);
    down(50, 30);
    up(50, 30);
    EXPECT_EQ(editor->DragState, qlby::dsIdle) << "nothing left to grab";
}

// The empty 150 x 40 area is 0 x 0 after its first move, so no release can
// reach it: its drag ends at the next release anywhere in the editor.
struct EmptyAreaCase {
    // Used as the test's name through the generator below, so it must be unique in the suite and
    // made of letters and digits only.
    const char* name;
    int pressButton;     // 0 left, 1 right, 2 middle
    bool releaseAtOnce;  // a click on the area, before any move
    bool clickAfterMove; // a left click elsewhere ends it
};

class EmptyAreaDrags : public EditorTest, public testing::WithParamInterface<EmptyAreaCase> {};

TEST_P(EmptyAreaDrags, NeverLeaveTheCursorCaught)
{
    const EmptyAreaCase& c = GetParam();
    down(20, 20, c.pressButton);
    // Has to be checked here: dragArea() needs the size of 150 x 40, which is lost in the next
    // move.
    EXPECT_TRUE(clip() == dragArea(20, 20)) << "a press confines the cursor";
    if (c.releaseAtOnce)
        up(20, 20, c.pressButton);
    moveTo(20, 20, 70, 50);
    EXPECT_EQ(editor->img_button.width(), 0) << "moved once, the area has no size left";
    if (!c.releaseAtOnce)
        up(70, 50, c.pressButton);
    // In the click cases the button went up before the move, so nothing has ended the drag yet. A
    // full left click far from the area has to do it, even when the right button picked the area
    // up.
    if (c.clickAfterMove) {
        EXPECT_EQ(editor->DragState, qlby::dsMoving);
        down(300, 300);
        up(300, 300);
    }
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_TRUE(clip() == wholeScreen()) << "free: " << describe(clip());
    // Compared with the area's own place and not with fixed numbers, because the drag ends at a
    // different point when a click elsewhere finishes it.
    EXPECT_EQ(editor->ProjectSettings.EnterX, editor->img_button.left()) << "stored where it ended";
    EXPECT_EQ(editor->ProjectSettings.EnterY, editor->img_button.top());
    // The mouse reaches the menu bar again.
    clickMenuBarItem(window(), 0);
    EXPECT_TRUE(desk::waitUntil([] { return form_editor_tutorial && form_editor_tutorial->visible(); }));
}

INSTANTIATE_TEST_SUITE_P(Sequences, EmptyAreaDrags,
                         testing::Values(EmptyAreaCase{"LeftDrag", 0, false, false},
                                         EmptyAreaCase{"LeftClickThenMove", 0, true, true},
                                         EmptyAreaCase{"RightDrag", 1, false, false},
                                         EmptyAreaCase{"RightClickThenMove", 1, true, true},
                                         EmptyAreaCase{"MiddleDrag", 2, false, false}),
                         [](const testing::TestParamInfo<EmptyAreaCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, TheEnterPictureTakesItsPictureSizeOnLoadAndMoveButNotOnClear)
{
    loadEnter("enter_600x200.jpg");
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{0, 0, 600, 200}));
    loadEnter("enter_150x40.jpg");
    // Setting a position is what makes the control take its picture's size. Here a picture is
    // loaded, so 150 x 40 stays.
    editor->img_button.setLeft(30);
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{30, 0, 150, 40}));
    // Clearing drops the picture but leaves the size alone; the size falls to 0 x 0 only at the
    // next change of position, as setTop shows. The empty area in the drag tests shrinks by the
    // same rule.
    editor->img_button.clear();
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{30, 0, 150, 40}));
    editor->img_button.setTop(5);
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{30, 5, 0, 0}));
}

// One picture and the client pixels to check after it is loaded as the background.
struct ScaleCase {
    const char* picture;
    std::vector<std::pair<POINT, COLORREF>> pixels;
};

class PreviewScaling : public EditorTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(PreviewScaling, TheBackgroundFitsWithItsProportionsCentred)
{
    editor->img_Background.loadJpegFile(desk::fixture(GetParam().picture));
    // The enter picture starts in the same corner as the background, where some of the pixels are
    // read, so it must draw nothing.
    editor->img_button.clear();
    desk::pump(150);
    for (const auto& [point, colour] : GetParam().pixels)
        EXPECT_TRUE(shows(point.x, point.y, colour)) << point.x << ", " << point.y;
}

// The points lie a few pixels to either side of an expected edge, such as 147 and 152 around the
// edge at 150. The two smaller pictures stay 1:1 because one side already fills the 600 x 450
// area; 800 x 600 shrinks by 0.75 on both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewScaling,
    testing::Values(
        ScaleCase{"bg_600x450.jpg", {{{0, 0}, blue}, {{599, 449}, blue}, {{300, 452}, grey}}},
        // 800 x 600 shrinks to exactly 600 x 450.
        ScaleCase{"quad_800x600.jpg",
                  {{{2, 2}, red}, {{597, 2}, green}, {{2, 447}, blue}, {{597, 447}, white}, {{300, 452}, grey}}},
        // 300 x 450 stays 1:1, centred: x 150 to 449.
        ScaleCase{"enter_300x450.jpg", {{{147, 200}, grey}, {{152, 200}, cyan}, {{447, 200}, cyan}, {{452, 200}, grey}}},
        // 600 x 200 stays 1:1, centred: y 125 to 324.
        ScaleCase{"enter_600x200.jpg",
                  {{{300, 122}, grey}, {{300, 127}, magenta}, {{300, 322}, magenta}, {{300, 327}, grey}}}));

// The position in the list is the item's index in the menu bar, as used by clickMenuBarItem and
// menuBarItemGrayed. The spaces count, since the texts are compared exactly. Item 7 names the
// language it switches to, not the current one.
const std::vector<std::string> english{"  Tutorial  ", "  Welcome-Screen Settings  ", "  Autorun Settings  ",
                                       "  Create CD-Quillbay  ", "  Test CD  ", "  Disc Image  ", " I ", "  -> Deutsch  "};
// The escapes are single bytes of the Western ANSI code page, so the comparison does not depend on
// the encoding of this source.
const std::vector<std::string> german{"  Anleitung  ", "  Begr\xFC\xDFungsbild Optionen  ", "  Autorun Optionen  ",
                                      "  Quillbay erstellen  ", "  CD testen  ", "  CD-Abbild  ", " I ", "  -> English  "};

TEST_F(EditorTest, TheLanguageItemSwitchesTheCaptionsAndBack)
{
    // Reads the live menu at each call, and as many items as it has, so an item too many or too
    // few fails the comparison as well.
    const auto captions = [&] {
        std::vector<std::string> c;
        for (int i = 0; i < GetMenuItemCount(GetMenu(window())); ++i)
            c.push_back(menuBarText(window(), i));
        return c;
    };
    EXPECT_EQ(captions(), english);
    EXPECT_TRUE(menuBarItemGrayed(window(), 6));
    // Any value other than the default 0 will do: it shows at the end that switching the language
    // twice left the other settings alone.
    editor->ProjectSettings.EnterX = 33;
    clickMenuBarItem(window(), 7);
    EXPECT_EQ(captions(), german);
    EXPECT_FALSE(editor->ProjectSettings.IsEnglish);
    EXPECT_EQ(desk::windowText(window()), "CD-Quillbay - Editor");
    // Longer captions can make a menu bar wrap into another row, which would take its height from
    // the client area.
    RECT client{};
    GetClientRect(window(), &client);
    EXPECT_EQ(client.bottom, 468) << "the client keeps its size with the other captions";
    clickMenuBarItem(window(), 7);
    EXPECT_EQ(captions(), english);
    EXPECT_TRUE(editor->ProjectSettings.IsEnglish);
    EXPECT_EQ(editor->ProjectSettings.EnterX, 33) << "nothing else changes";
}

TEST_F(EditorTest, CtrlCAndTheCreateItemOpenTheFinalReviewWhichLocksTheEditorUntilBack)
{
    // The pointer is null before the form is created and again after it is closed, so it is tested
    // before visible() is called.
    const auto reviewUp = [] { return form_editor_CreateQB && form_editor_CreateQB->visible(); };
    // The button is a window of its own, and GetWindowRect already gives screen coordinates, so
    // its centre can be clicked without converting.
    const auto back = [&] {
        RECT r{};
        GetWindowRect(form_editor_CreateQB->btn_Back.handle(), &r);
        desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        desk::pump(100);
    };
    desk::pressCtrlKey('C');
    ASSERT_TRUE(desk::waitUntil(reviewUp));
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
    EXPECT_TRUE(menuBarItemGrayed(window(), 3));
    back();
    EXPECT_EQ(form_editor_CreateQB, nullptr) << "closed for good";
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    // Brings the editor to the front again before the second way in, the menu item, is tried.
    SetForegroundWindow(window());
    desk::pump(100);
    clickMenuBarItem(window(), 3);
    ASSERT_TRUE(desk::waitUntil(reviewUp));
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
    back();
    EXPECT_FALSE(menuBarItemGrayed(window(), 3));
}

TEST_F(EditorTest, WhileTheTutorialIsOpenEveryCommandShortcutAndTheLanguageItemDoNothing)
{
    clickMenuBarItem(window(), 0);
    ASSERT_TRUE(desk::waitUntil([] { return form_editor_tutorial && form_editor_tutorial->visible(); }));
    // Kept to compare later: the same address, with the form still open, means that no command
    // replaced it by a new one.
    Tform_editor_tutorial* const open = form_editor_tutorial;
    SetForegroundWindow(window());
    desk::pump(100);
    for (char key : {'T', 'W', 'A', 'C', 'I'})
        desk::pressCtrlKey(static_cast<WORD>(key));
    desk::pressKey(VK_F5);
    for (int item = 0; item < 8; ++item)
        clickMenuBarItem(window(), item);
    desk::pump(200);
    EXPECT_FALSE(desk::findMessageBox()) << "no command ran";
    EXPECT_EQ(form_editor_tutorial, open) << "no second tutorial";
    EXPECT_TRUE(editor->ProjectSettings.IsEnglish);
    EXPECT_EQ(menuBarText(window(), 7), "  -> Deutsch  ");
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
    // Loading from code works in spite of the lock. It puts a real picture under the press, so the
    // drag fails because of the lock and not because there is nothing to grab.
    loadEnter("enter_150x40.jpg");
    down(10, 10);
    moveTo(10, 10, 60, 40);
    up(60, 40);
    EXPECT_EQ(editor->img_button.left(), 0) << "no dragging while locked";
}

} // namespace

namespace {

// From pick-up to put-down the picture follows the cursor at any speed:
// moves of more than its size in one step, the empty area and a real
// picture, picked up by a press held or by a click, with either button.
struct FastDrag {
    const char* name;
    const char* enter; // nullptr: the empty area
    int button;
    bool byClick; // picked up by a click, put down by the next one
};

class FastDrags : public EditorTest, public testing::WithParamInterface<FastDrag> {};

TEST_P(FastDrags, FollowTheCursorAndEndAtTheNextRelease)
{
    const FastDrag& c = GetParam();
    if (c.enter)
        loadEnter(c.enter);
    down(10, 10, c.button);
    if (c.byClick)
        up(10, 10, c.button);
    ASSERT_EQ(editor->DragState, qlby::dsPressed);
    // Read once after the press and compared after every jump. For the empty area it could not be
    // worked out again later, as its size is gone after the first jump.
    const RECT confined = clip();
    // With the grabbed point at 10, 10 the corner must come to 290, 240, then 10, 390, then 430,
    // 20. All three keep a 150 x 40 picture inside the 600 x 468 client, so the confinement never
    // cuts a jump short.
    for (const POINT jump : {POINT{300, 250}, POINT{20, 400}, POINT{440, 30}}) {
        const POINT p = screen(jump.x, jump.y);
        desk::moveCursor(p.x, p.y);
        desk::pump(60);
        EXPECT_EQ(editor->img_button.left(), jump.x - 10) << jump.x;
        EXPECT_EQ(editor->img_button.top(), jump.y - 10) << jump.y;
        EXPECT_EQ(editor->DragState, qlby::dsMoving);
        EXPECT_TRUE(clip() == confined) << "confined all along";
    }
    if (c.byClick)
        down(440, 30, 0); // the next click, with the left button, anywhere
    // The release must match the button that is down: the left one after the second click,
    // otherwise the one that has been held since the start.
    up(440, 30, c.byClick ? 0 : c.button);
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_EQ(editor->ProjectSettings.EnterX, 430);
    EXPECT_EQ(editor->ProjectSettings.EnterY, 20);
    EXPECT_TRUE(clip() == wholeScreen()) << "free: " << describe(clip());
    // A last move after the end: the picture must stay at 430 although the cursor goes elsewhere.
    const POINT after = screen(200, 300);
    desk::moveCursor(after.x, after.y);
    desk::pump(60);
    EXPECT_EQ(editor->img_button.left(), 430) << "put down: it stays";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FastDrags,
    testing::Values(FastDrag{"EmptyAreaLeftHeld", nullptr, 0, false}, FastDrag{"EmptyAreaLeftClick", nullptr, 0, true},
                    FastDrag{"EmptyAreaRightHeld", nullptr, 1, false},
                    FastDrag{"EmptyAreaRightClick", nullptr, 1, true},
                    FastDrag{"PictureLeftHeld", "enter_150x40.jpg", 0, false},
                    FastDrag{"PictureLeftClick", "enter_150x40.jpg", 0, true},
                    FastDrag{"PictureRightHeld", "enter_150x40.jpg", 1, false},
                    FastDrag{"PictureRightClick", "enter_150x40.jpg", 1, true}),
    [](const testing::TestParamInfo<FastDrag>& info) { return std::string(info.param.name); });

// A window that comes to the front when Alt+Tab is pressed, as the system's
// task switcher does (Wine's desktop has none): a hot key of its own.
struct Switcher {
    // Created without WS_VISIBLE, so it stays hidden and takes nothing from the editor until the
    // hot key shows it.
    HWND window = CreateWindowExA(0, "STATIC", "switcher", WS_POPUP, 0, 0, 80, 40, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    WNDPROC original = nullptr;
    static LRESULT CALLBACK procedure(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        // A window procedure has no this pointer, so the object is fetched from the window's
        // property. That is why the constructor sets the property before it installs the
        // procedure.
        auto* self = reinterpret_cast<Switcher*>(GetPropA(w, "switcher"));
        if (m == WM_HOTKEY) {
            ShowWindow(w, SW_SHOW);
            SetForegroundWindow(w);
            return 0;
        }
        return CallWindowProcA(self->original, w, m, wp, lp);
    }
    bool registered = false;
    Switcher()
    {
        SetPropA(window, "switcher", this);
        original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Switcher::procedure)));
        // Registration fails when the combination is already taken. The result is kept so that
        // only the cases that press Alt+Tab insist on it. WM_HOTKEY arrives through the message
        // queue, so the test must pump after the keys.
        registered = RegisterHotKey(window, 1, MOD_ALT, VK_TAB) != FALSE;
    }
    ~Switcher()
    {
        UnregisterHotKey(window, 1);
        // The old procedure goes back before the property is removed, since the replacement reads
        // the property for every message, including those sent by DestroyWindow.
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropA(window, "switcher");
        DestroyWindow(window);
    }
};

// What takes the mouse from a drag ends it where the picture is: the place
// is stored, the cursor freed, and the picture no longer follows.
struct DragLoss {
    const char* name;
    bool buttonHeld; // else picked up by a click
    // Takes the mouse away in the middle of the drag. It is given the test so that it can reach
    // the editor's window.
    std::function<void(EditorTest&)> take;
};

class DragLosses : public EditorTest, public testing::WithParamInterface<DragLoss> {};

TEST_P(DragLosses, EndTheDragWhereItIs)
{
    const DragLoss& c = GetParam();
    Switcher switcher;
    loadEnter("enter_150x40.jpg");
    down(10, 10);
    if (!c.buttonHeld)
        up(10, 10);
    moveTo(10, 10, 110, 60);
    ASSERT_EQ(editor->DragState, qlby::dsMoving);
    ASSERT_TRUE(clip() == dragArea(10, 10));
    if (std::string(c.name).starts_with("AltTab")) {
        ASSERT_TRUE(switcher.registered);
    }
    c.take(*this);
    desk::pump(150);
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    // The place at the moment of the loss: 110 - 10 = 100 and 60 - 10 = 50.
    EXPECT_EQ(editor->ProjectSettings.EnterX, 100) << "ended where it was";
    EXPECT_EQ(editor->ProjectSettings.EnterY, 50);
    EXPECT_TRUE(clip() == wholeScreen()) << "free: " << describe(clip());
    // In the held cases the button is still physically down. This late release must not store
    // anything new, and the move after it must find no drag to continue.
    up(110, 60);
    moveTo(110, 60, 300, 300);
    EXPECT_EQ(editor->img_button.left(), 100) << "it follows no more";
    EXPECT_EQ(editor->ProjectSettings.EnterX, 100);
}

HWND otherWindow()
{
    // Made at the first call and shared by later ones. SetCapture works only for windows of the
    // calling thread, so it has to be created on the thread that runs the tests.
    static HWND window = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 80, 40, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    return window;
}

// Four ways to lose the mouse: another window in front, with the button held or after a click,
// another window taking the capture, and WM_CANCELMODE, by which Windows asks a window to give up
// such a mode.
INSTANTIATE_TEST_SUITE_P(
    Ways, DragLosses,
    testing::Values(DragLoss{"AltTabHeld", true, [](EditorTest&) { desk::pressChord({VK_MENU}, VK_TAB); }},
                    DragLoss{"AltTabAfterAClick", false, [](EditorTest&) { desk::pressChord({VK_MENU}, VK_TAB); }},
                    DragLoss{"AnotherWindowTakesTheMouse", true, [](EditorTest&) { SetCapture(otherWindow()); }},
                    DragLoss{"CancelMode", false,
                             [](EditorTest& t) { SendMessageA(t.window(), WM_CANCELMODE, 0, 0); }}),
    [](const testing::TestParamInfo<DragLoss>& info) { return std::string(info.param.name); });

// Started from the start window, the editor is not the main window; the
// taskbar's Close still goes through its close request, so its close
// handler runs and ends the drag it was in.
struct EditorFromAnotherWindow : KitTest {
    ~EditorFromAnotherWindow() override
    {
        ClipCursor(nullptr);
        // The global is set by hand in the test, so it is cleared here and no later test finds a
        // pointer to this editor.
        form_Editor = nullptr;
    }
};

TEST_F(EditorFromAnotherWindow, TheTaskbarsCloseRunsTheEditorsClose)
{
    TestForm* start = nullptr;
    // Created before the editor because the first form becomes the application's main form, which
    // the check below confirms. Hence this test does not use EditorTest.
    application.createForm(start); // the main window, hidden, as the start window is
    Tform_Editor* editor = nullptr;
    application.createForm(editor);
    form_Editor = editor;
    ASSERT_EQ(application.mainForm(), start);
    editor->show();
    desk::waitUntil([&] { return editor->visible(); });
    desk::pump(150);
    editor->img_button.loadJpegFile(desk::fixture("enter_150x40.jpg"));
    SetForegroundWindow(editor->handle());
    ASSERT_TRUE(desk::waitUntil([&] { return GetForegroundWindow() == editor->handle(); }, 3000));
    desk::pump(100);
    const POINT at = desk::clientToScreen(editor->handle(), 10, 10);
    // A click, not a held press: the picture is picked up with no button down, so only the close
    // can end the drag.
    desk::click(at.x, at.y);
    ASSERT_EQ(editor->DragState, qlby::dsPressed) << "picked up";
    const POINT to = desk::clientToScreen(editor->handle(), 110, 60);
    desk::moveCursor(to.x, to.y);
    desk::pump(100);
    ASSERT_EQ(editor->DragState, qlby::dsMoving);
    // What the taskbar entry's Close sends.
    SendMessageA(application.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    desk::pump(100);
    EXPECT_FALSE(editor->visible()) << "the editor itself was closed";
    EXPECT_EQ(editor->DragState, qlby::dsIdle) << "its drag ended with it";
    // The close stores the place just as a release would: 110 - 10 = 100.
    EXPECT_EQ(editor->ProjectSettings.EnterX, 100);
    EXPECT_TRUE(application.terminated()) << "closing the editor ends the program";
}

} // namespace
