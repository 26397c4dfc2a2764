// Picture controls on a real form: how they draw, size themselves, take the
// mouse and show their cursor; the JPEG loader's results and failures.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/failure.h"
#include "kit/image_view.h"
#include "kit/picture.h"
#include "test_form.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wincodec.h>

namespace {

// Base of the picture tests: a form with a 600 x 468 client area, made but not yet shown, so that
// a test can put its pictures on it first and then call showForm().
struct PictureTest : KitTest {
    TestForm* form = nullptr;
    PictureTest()
    {
        // The form takes its layout from this static, so it has to be set before createForm. The
        // grey given here is the one the tests look for wherever no picture lies.
        TestForm::nextLayout = {600, 468, kit::Border::single, true, true, RGB(192, 192, 192), "Pictures", true};
        application.createForm(form);
    }
    // Waits for the form to be visible, has it painted at once through UpdateWindow, then runs the
    // message loop for a while. Pixels and mouse positions mean nothing before this, so tests call
    // it ahead of either.
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        UpdateWindow(form->handle());
        desk::pump(150);
    }
    // Returns an AssertionResult rather than a bool, so that EXPECT_TRUE can print what
    // desk::shows has to say along with the text a test adds.
    testing::AssertionResult shows(int x, int y, COLORREF expected) const
    {
        return desk::shows(form->handle(), x, y, expected);
    }
    // The mouse helpers in desk take screen coordinates while the tests think in those of the
    // form, so points go through here first.
    POINT screen(int x, int y) const { return desk::clientToScreen(form->handle(), x, y); }
};

// In the quad fixtures red is top left, green top right, blue bottom left and white bottom right,
// so one pixel tells which quadrant was drawn there.
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF grey = RGB(192, 192, 192);

// Compares by similarity, as JPEG is lossy and a decoded red need not be exactly 255, 0, 0. The
// arguments are evaluated twice, so they must have no side effects.
#define EXPECT_COLOUR(actual, expected) \
    EXPECT_TRUE(desk::similar((actual), (expected))) << desk::describe(actual) << " instead of " << desk::describe(expected)

TEST_F(PictureTest, StretchedFillsTheControlWithoutKeepingProportions)
{
    // 300 x 300 drawn into 600 x 450 is scaled by 2 across and 1.5 down, which puts the meeting
    // point of the quadrants at 300, 225.
    kit::Picture picture(*form, {0, 0, 600, 450}, {{true, false, false}});
    picture.loadJpegFile(desk::fixture("quad_300x300.jpg"));
    showForm();
    EXPECT_TRUE(shows(5, 5, red));
    EXPECT_TRUE(shows(594, 5, green));
    EXPECT_TRUE(shows(5, 444, blue));
    EXPECT_TRUE(shows(594, 444, white));
    // Ten pixels left of and above the meeting point; the next check is ten pixels right of and
    // below it.
    EXPECT_TRUE(shows(290, 215, red)) << "the quadrants meet in the middle of the control";
    EXPECT_TRUE(shows(310, 235, white));
    // The control ends at y 450 and the form at 468, so 458 is in the strip of bare form between
    // them.
    EXPECT_TRUE(shows(300, 458, grey)) << "nothing below the control";
}

TEST_F(PictureTest, ProportionalCentredLeavesBandsOfTheFormColour)
{
    // The smaller of the two scales wins: 600 / 300 is 2, 450 / 300 is 1.5, so 1.5 is used and the
    // spare width of 150 is split into two bands of 75.
    kit::Picture picture(*form, {0, 0, 600, 450}, {{true, true, true}});
    picture.loadJpegFile(desk::fixture("quad_300x300.jpg"));
    showForm();
    // 300 x 300 becomes 450 x 450 at 75, 0.
    EXPECT_TRUE(shows(70, 200, grey));
    EXPECT_TRUE(shows(80, 5, red));
    // The drawn picture runs from x 75 to 525: 520 is still inside it and 530 is in the right-hand
    // band.
    EXPECT_TRUE(shows(520, 5, green));
    EXPECT_TRUE(shows(530, 200, grey));
    EXPECT_TRUE(shows(520, 444, white));
}

TEST_F(PictureTest, APictureLaterInTheFormLiesOverAnEarlierOne)
{
    kit::Picture below(*form, {0, 0, 600, 450}, {{true, false, false}});
    // Built after the other one, which is what puts it on top. It covers x 225 to 374 and y 380 to
    // 419.
    kit::Picture above(*form, {225, 380, 150, 40}, {{}, true});
    below.loadJpegFile(desk::fixture("bg_600x450.jpg"));
    above.loadJpegFile(desk::fixture("enter_150x40.jpg"));
    showForm();
    EXPECT_TRUE(shows(226, 381, red));
    // The last pixel that belongs to the upper picture: 225 + 150 - 1 and 380 + 40 - 1. The checks
    // after it are just outside the edges and must show the lower one.
    EXPECT_TRUE(shows(374, 419, red));
    EXPECT_TRUE(shows(224, 381, blue));
    EXPECT_TRUE(shows(376, 419, blue));
    EXPECT_TRUE(shows(300, 421, blue));
}

TEST_F(PictureTest, AnAutoSizedPictureTakesItsPicturesSizeOnEveryMove)
{
    kit::Picture picture(*form, {0, 0, 150, 40}, {{}, true});
    EXPECT_EQ(picture.bounds(), (kit::Rect{0, 0, 150, 40})) << "the laid-out size until the first move";
    // Loading counts as a move: the control grows to the picture's size at once, without a call to
    // setBounds.
    picture.loadJpegFile(desk::fixture("enter_600x200.jpg"));
    EXPECT_EQ(picture.bounds(), (kit::Rect{0, 0, 600, 200}));
    // A negative position is kept as it is, not pulled back to 0.
    picture.setLeft(-20);
    picture.setTop(300);
    EXPECT_EQ(picture.bounds(), (kit::Rect{-20, 300, 600, 200}));
    // Only the position is taken from the rectangle; the 10 x 10 gives way to the picture's 600 x
    // 200.
    picture.setBounds({5, 6, 10, 10});
    EXPECT_EQ(picture.bounds(), (kit::Rect{5, 6, 600, 200}));
    picture.clear();
    EXPECT_EQ(picture.bounds(), (kit::Rect{5, 6, 600, 200})) << "clearing keeps the size until the next move";
    // With no picture loaded the size to take is 0 x 0, and this move is what applies it.
    picture.setLeft(7);
    EXPECT_EQ(picture.bounds(), (kit::Rect{7, 6, 0, 0}));
}

TEST_F(PictureTest, ClicksComeWhenPressAndReleaseAreOnThePicture)
{
    kit::Picture picture(*form, {100, 100, 150, 40}, {{}, false, kit::Cursor::hand});
    int clicks = 0;
    picture.onClick = [&] { ++clicks; };
    showForm();
    POINT p = screen(120, 110);
    desk::click(p.x, p.y);
    EXPECT_EQ(clicks, 1);
    // Pressed on it, released elsewhere: no click.
    desk::mouseDown(p.x, p.y);
    // The picture ends at 250, 140, so this point is well clear of it.
    const POINT outside = screen(400, 300);
    desk::mouseUp(outside.x, outside.y);
    EXPECT_EQ(clicks, 1);
    // Pressed elsewhere, released on it: no click either.
    desk::mouseDown(outside.x, outside.y);
    desk::mouseUp(p.x, p.y);
    EXPECT_EQ(clicks, 1);
    // A disabled picture takes no clicks.
    picture.setEnabled(false);
    desk::click(p.x, p.y);
    EXPECT_EQ(clicks, 1);
}

// One mouse message as a test saw it. Coordinates are relative to the control that reported it;
// one test below also uses the kind F, for a release heard by the form and given in the form's
// coordinates.
struct MouseEvent {
    char kind; // d(own), m(ove), u(p)
    int x, y;
    // Lets whole vectors of events be compared, which checks order and number as well as the
    // values.
    bool operator==(const MouseEvent&) const = default;
};

// Stands in the same namespace as MouseEvent so that GoogleTest finds it and prints events such as
// m(200,150) in its failures.
std::ostream& operator<<(std::ostream& out, const MouseEvent& e)
{
    return out << e.kind << "(" << e.x << "," << e.y << ")";
}

TEST_F(PictureTest, TheLeftButtonCapturesTheMouseOtherButtonsDoNot)
{
    kit::Picture picture(*form, {100, 100, 150, 40});
    std::vector<MouseEvent> events;
    picture.onMouseDown = [&](kit::MouseButton, int x, int y) { events.push_back({'d', x, y}); };
    picture.onMouseMove = [&](int x, int y) { events.push_back({'m', x, y}); };
    picture.onMouseUp = [&](kit::MouseButton, int x, int y) { events.push_back({'u', x, y}); };
    showForm();

    const POINT on = screen(110, 105);
    const POINT off = screen(300, 250);
    desk::mouseDown(on.x, on.y);
    desk::moveCursor(off.x, off.y);
    desk::pump(50);
    desk::mouseUp(off.x, off.y);
    // Moves may be recorded before the press while the cursor travels to the picture, so the press
    // is searched for, not expected in front. It searches anew on each call, since an iterator
    // kept from before would not survive changes to the vector.
    const auto firstDown = [&] { return std::find_if(events.begin(), events.end(), [](const MouseEvent& e) { return e.kind == 'd'; }); };
    ASSERT_NE(firstDown(), events.end());
    // The press at 110, 105 on the form, less the picture's corner at 100, 100.
    EXPECT_EQ(*firstDown(), (MouseEvent{'d', 10, 5}));
    EXPECT_NE(std::find(events.begin(), events.end(), MouseEvent{'m', 200, 150}), events.end())
        << "moves outside reach the picture, relative to it";
    // Nothing may follow the release, not even a late move.
    EXPECT_EQ(events.back(), (MouseEvent{'u', 200, 150}));

    events.clear();
    // Button 1 is the right one, 0 the left and 2 the middle.
    desk::mouseDown(on.x, on.y, 1);
    desk::moveCursor(off.x, off.y);
    desk::pump(50);
    desk::mouseUp(off.x, off.y, 1);
    ASSERT_NE(firstDown(), events.end());
    EXPECT_EQ(*firstDown(), (MouseEvent{'d', 10, 5}));
    // Moves are still allowed while the cursor is over the 150 x 40 of the picture itself; one
    // beyond that would mean the right button had captured the mouse.
    for (const MouseEvent& e : events)
        EXPECT_TRUE(e.x >= 0 && e.x < 150 && e.y >= 0 && e.y < 40) << e << ": outside, without capture";
    EXPECT_NE(events.back().kind, 'u') << "the release outside is not the picture's";
}

TEST_F(PictureTest, TheFormHearsEveryReleaseAfterThePictureThatTookIt)
{
    kit::Picture picture(*form, {100, 100, 150, 40});
    std::vector<MouseEvent> events;
    std::vector<kit::MouseButton> buttons;
    picture.onMouseUp = [&](kit::MouseButton, int x, int y) { events.push_back({'u', x, y}); };
    // Writes into the same vector as the picture's handler, so the order of the two calls can be
    // seen.
    form->onMouseUp = [&](kit::MouseButton button, int x, int y) {
        events.push_back({'F', x, y});
        buttons.push_back(button);
    };
    showForm();
    const POINT on = screen(110, 105);
    const POINT off = screen(300, 250);
    desk::click(on.x, on.y);
    // One point reported twice: 10, 5 in the picture is 110, 105 on the form.
    EXPECT_EQ(events, (std::vector<MouseEvent>{{'u', 10, 5}, {'F', 110, 105}})) << "the picture first";
    events.clear();
    desk::click(off.x, off.y, 1);
    desk::click(off.x, off.y, 2);
    EXPECT_EQ(events, (std::vector<MouseEvent>{{'F', 300, 250}, {'F', 300, 250}})) << "releases no picture took";
    events.clear();
    // A left press on the picture holds the mouse: the release far off is
    // the picture's and the form's.
    desk::mouseDown(on.x, on.y);
    desk::mouseUp(off.x, off.y);
    EXPECT_EQ(events, (std::vector<MouseEvent>{{'u', 200, 150}, {'F', 300, 250}}));
    // This list is not cleared between the steps, so it holds the button of every release in the
    // test: the click on the picture, the two clicks beside it, then the press that was dragged
    // off.
    EXPECT_EQ(buttons, (std::vector<kit::MouseButton>{kit::MouseButton::left, kit::MouseButton::right,
                                                      kit::MouseButton::middle, kit::MouseButton::left}));
}

TEST_F(PictureTest, ThePictureUnderTheCursorSetsTheCursor)
{
    kit::Picture hand(*form, {0, 0, 100, 100}, {{}, false, kit::Cursor::hand});
    kit::Picture no(*form, {200, 0, 100, 100}, {{}, false, kit::Cursor::no});
    showForm();
    // LoadCursor without an instance returns the system's shared cursors, the same handle on each
    // call, so comparing handles is enough.
    const auto cursorAt = [&](int x, int y) { return desk::cursorOver(form->handle(), x, y); };
    EXPECT_EQ(cursorAt(50, 50), LoadCursor(nullptr, IDC_HAND));
    EXPECT_EQ(cursorAt(250, 50), LoadCursor(nullptr, IDC_NO));
    // In the gap between the two pictures, which runs from x 100 to 199.
    EXPECT_EQ(cursorAt(150, 50), LoadCursor(nullptr, IDC_ARROW));
    hand.setEnabled(false);
    EXPECT_EQ(cursorAt(50, 60), LoadCursor(nullptr, IDC_ARROW));
}

// Returns the text of the failure so that it can be compared whole. A file that loads gives a text
// no failure has here, so the comparison shows what happened; other exceptions pass through and
// fail the test.
std::string loadFailure(const std::string& path)
{
    try {
        kit::Image::fromJpegFile(path);
    } catch (const kit::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(JpegLoader, DecodesSizesAndColours)
{
    // These tests have no fixture, so each makes its own application. It is declared first and so
    // outlives the images.
    kit::Application application;
    const kit::Image quad = kit::Image::fromJpegFile(desk::fixture("quad_800x600.jpg"));
    EXPECT_EQ(quad.width(), 800);
    EXPECT_EQ(quad.height(), 600);
    EXPECT_COLOUR(quad.pixel(10, 10), red);
    EXPECT_COLOUR(quad.pixel(790, 10), green);
    EXPECT_COLOUR(quad.pixel(10, 590), blue);
    EXPECT_COLOUR(quad.pixel(790, 590), white);
    const kit::Image progressive = kit::Image::fromJpegFile(desk::fixture("progressive_600x450.jpg"));
    EXPECT_EQ(progressive.width(), 600);
    EXPECT_COLOUR(progressive.pixel(300, 200), blue);
}

TEST(JpegLoader, FailuresSayWhatIsWrong)
{
    kit::Application application;
    const std::string missing = desk::fixture("no_such_picture.jpg");
    EXPECT_EQ(loadFailure(missing), "Cannot open file " + missing);
    EXPECT_EQ(loadFailure(desk::fixture("not_a_jpeg.jpg")), "JPEG error #53");
    EXPECT_EQ(loadFailure(desk::fixture("empty.jpg")), "JPEG error #42");
    EXPECT_EQ(loadFailure(desk::fixture("huge_30000x30000.jpg")), "JPEG error #41");
    // Has 400,000 pixels, fewer than the 480,000 of the 800 x 600 picture that loads, so it is not
    // the pixel count that gets it refused.
    EXPECT_EQ(loadFailure(desk::fixture("strip_40000x10.jpg")), "JPEG error #41");
    EXPECT_EQ(loadFailure(desk::fixture("truncated_header.jpg")), "JPEG error #43");
}

TEST(JpegLoader, TheDeclaredSizeIsReadWithoutDecoding)
{
    const auto declared = [](const char* name) { return kit::declaredJpegSize(desk::fixture(name)); };
    const auto strip = declared("strip_40000x10.jpg");
    // Stops the test here if there is no size, as reading through an empty optional is undefined.
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width, 40000);
    EXPECT_EQ(strip->height, 10);
    const auto small = declared("enter_150x40.jpg");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 150);
    EXPECT_EQ(small->height, 40);
    EXPECT_FALSE(declared("not_a_jpeg.jpg"));
    // A file that is not there gives an empty result, not an exception, which would leave this
    // test early.
    EXPECT_FALSE(declared("no_such_picture.jpg")) << "the loader says what is wrong";
}

// The declared size agrees with the decoder's on every JPEG fixture: WIC
// asked directly, without the loader's own checks in between.
TEST(JpegLoader, TheDeclaredSizeIsTheDecodersForEveryFixture)
{
    kit::Application application; // COM, as the program starts it
    // Declared after the application, so the factory is released while COM is still up.
    kit::ComPtr<IWICImagingFactory> factory;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put()))));
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(desk::fixture("*.jpg").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::set<std::string> unsized;
    do {
        // The search gives bare file names, so the folder has to be put in front again.
        const std::string path = desk::fixture(found.cFileName);
        const std::wstring wide(path.begin(), path.end());
        // Made afresh for each file, so that a failed step leaves a null pointer and not the one
        // of the file before.
        kit::ComPtr<IWICBitmapDecoder> decoder;
        kit::ComPtr<IWICBitmapFrameDecode> frame;
        UINT width = 0, height = 0;
        // The steps stop at the first failure; going on would call through a decoder or frame that
        // was never set.
        const bool decodes = SUCCEEDED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                                          WICDecodeMetadataCacheOnDemand, decoder.put())) &&
                             SUCCEEDED(decoder->GetFrame(0, frame.put())) && SUCCEEDED(frame->GetSize(&width, &height));
        const std::optional<kit::JpegSize> declared = kit::declaredJpegSize(path);
        // Without a size from the decoder there is nothing to compare, so whatever
        // declaredJpegSize found is ignored and only the name is kept.
        if (!decodes) {
            unsized.insert(found.cFileName);
            continue;
        }
        ASSERT_TRUE(declared) << found.cFileName << ": the decoder finds " << width << " x " << height;
        EXPECT_EQ(declared->width, static_cast<int>(width)) << found.cFileName;
        EXPECT_EQ(declared->height, static_cast<int>(height)) << found.cFileName;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Every other fixture was compared. Only these may be refused before the
    // decoder gives a size: no JPEG, cut short, or (30000 x 30000) beyond the
    // memory Wine's decoder takes.
    const std::set<std::string> mayBeRefused{"empty.jpg", "huge_30000x30000.jpg", "not_a_jpeg.jpg", "truncated.jpg",
                                             "truncated_header.jpg"};
    // Checked in one direction only: a listed file that does decode was compared in the loop and
    // is no failure.
    for (const std::string& name : unsized)
        EXPECT_TRUE(mayBeRefused.count(name)) << name << ": the decoder gives no size";
    EXPECT_TRUE(unsized.count("not_a_jpeg.jpg")) << "the search found the fixtures";
}

TEST(JpegLoader, ARelativePathIsReportedInFull)
{
    kit::Application application;
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string expected = folder;
    if (expected.back() != '\\')
        expected += '\\';
    EXPECT_EQ(loadFailure("missing-here.jpg"), "Cannot open file " + expected + "missing-here.jpg");
}

} // namespace

// A picture that holds the mouse (a drag from pick-up to put-down) has every
// move and button wherever the cursor is, any button, also with none held.
struct HoldTest : PictureTest {
    // The base constructor has made the form by the time this member is built, and the picture
    // goes before the base does.
    kit::Picture picture{*form, {100, 100, 150, 40}};
    std::vector<MouseEvent> events;
    // Counts holds taken away from the picture; one ended by releaseMouse must not show up here.
    int lost = 0;
    // The form's client area in screen coordinates, to which a hold confines the cursor.
    kit::ScreenEdges area{};
    HoldTest()
    {
        picture.onMouseDown = [&](kit::MouseButton, int x, int y) { events.push_back({'d', x, y}); };
        picture.onMouseMove = [&](int x, int y) { events.push_back({'m', x, y}); };
        picture.onMouseUp = [&](kit::MouseButton, int x, int y) { events.push_back({'u', x, y}); };
        picture.onMouseHoldLost = [&] { ++lost; };
        showForm();
        const POINT topLeft = screen(0, 0);
        // Left, top, right and bottom, with the right and bottom edges just past the last pixel as
        // in a RECT, so that confined() can compare the four directly.
        area = {topLeft.x, topLeft.y, topLeft.x + 600, topLeft.y + 468};
    }
    // The cursor's confinement and the pressed buttons belong to the whole desktop, not to this
    // form. A test that stops halfway would otherwise hand them on to the next one.
    ~HoldTest() override
    {
        ClipCursor(nullptr);
        for (int button = 0; button < 3; ++button)
            desk::mouseUp(0, 0, button);
    }
    static RECT clip()
    {
        RECT r{};
        GetClipCursor(&r);
        return r;
    }
    // Asks the system for the rectangle in force, not the picture, so it also notices a hold that
    // ended without freeing the cursor.
    bool confined() const
    {
        const RECT r = clip();
        return r.left == area.left && r.top == area.top && r.right == area.right && r.bottom == area.bottom;
    }
    bool has(const MouseEvent& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    // Picked up with a press of the button, held from then on.
    void pickUp(int button)
    {
        // Replaces the constructor's handler and stays in place, so each later press on the
        // picture calls holdMouse again, even while it is holding already.
        picture.onMouseDown = [&](kit::MouseButton, int x, int y) {
            events.push_back({'d', x, y});
            picture.holdMouse(area);
        };
        const POINT on = screen(110, 105);
        desk::mouseDown(on.x, on.y, button);
        desk::pump(50);
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_TRUE(picture.holdsMouse());
        ASSERT_TRUE(confined());
    }
    // One jump, far more than the picture's size.
    void jumpTo(int x, int y)
    {
        const POINT p = screen(x, y);
        desk::moveCursor(p.x, p.y);
        desk::pump(50);
    }
};

// Runs once for each button, since a hold must not depend on which one started it.
class HoldButtons : public HoldTest, public testing::WithParamInterface<int> {};

TEST_P(HoldButtons, TheHoldingPictureHasEveryMoveAndButtonWhereverTheCursorIs)
{
    const int button = GetParam();
    pickUp(button);
    jumpTo(500, 400);
    // 500, 400 on the form less the picture's corner at 100, 100.
    EXPECT_TRUE(has({'m', 400, 300})) << "a jump off the picture reaches it, relative to it";
    const POINT away = screen(500, 400);
    desk::mouseUp(away.x, away.y, button);
    desk::pump(50);
    EXPECT_EQ(events.back(), (MouseEvent{'u', 400, 300})) << "the release off the picture is the picture's";
    ASSERT_TRUE(picture.holdsMouse()) << "the release does not end the hold";
    jumpTo(20, 300);
    // Left of the picture the coordinates go negative: 20 - 100 is -80.
    EXPECT_TRUE(has({'m', -80, 200})) << "moves with no button held reach it too";
    events.clear();
    const POINT other = screen(20, 300);
    desk::click(other.x, other.y);
    // The cursor is already at this point from the jump, so the press and the release are all that
    // may be recorded.
    EXPECT_EQ(events, (std::vector<MouseEvent>{{'d', -80, 200}, {'u', -80, 200}})) << "a click anywhere";
    // The click just made called holdMouse a second time; this one call must still end the hold.
    picture.releaseMouse();
    EXPECT_FALSE(picture.holdsMouse());
    RECT whole{};
    // A cursor that is free again reports the desktop's rectangle, not the form's.
    GetWindowRect(GetDesktopWindow(), &whole);
    EXPECT_TRUE(clip().right == whole.right && clip().bottom == whole.bottom && clip().left == whole.left)
        << "the cursor is free";
    EXPECT_EQ(GetCapture(), nullptr);
    events.clear();
    // Both points are off the picture, so any event here would come from a capture that was left
    // behind.
    jumpTo(500, 400);
    jumpTo(510, 410);
    EXPECT_TRUE(events.empty()) << "let go, the picture has the mouse only over itself";
    EXPECT_EQ(lost, 0) << "let go by the program, not lost";
}

INSTANTIATE_TEST_SUITE_P(Buttons, HoldButtons, testing::Values(0, 1, 2));

// What takes a hold away: it ends there, the cursor is freed, the picture
// is told once and has the mouse only over itself again.
struct HoldLoss {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the others.
    const char* name;
    // Gets the running test, so that an entry can reach its form.
    std::function<void(HoldTest&)> take;
};

class HoldLosses : public HoldTest, public testing::WithParamInterface<HoldLoss> {};

TEST_P(HoldLosses, EndTheHoldAndFreeTheCursor)
{
    pickUp(0);
    // The button is still down at this point, as in a drag that is interrupted.
    GetParam().take(*this);
    // Some of these ways work through messages, which have to be handled before the results are
    // looked at.
    desk::pump(100);
    // Exactly one: a way that costs the picture both the capture and the activation must not be
    // told twice.
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(picture.holdsMouse());
    EXPECT_FALSE(confined()) << "the cursor is free";
    const POINT away = screen(500, 400);
    // Lets go of the button pressed in pickUp. It comes before the clear, so that only the moves
    // after it are judged.
    desk::mouseUp(away.x, away.y);
    events.clear();
    jumpTo(500, 400);
    jumpTo(510, 410);
    EXPECT_TRUE(events.empty());
}

// Another window of the program, to be activated or take the mouse.
HWND otherWindow()
{
    // Made on the first call and shared by the entries that need it. The test's own thread creates
    // it, which SetCapture requires of a window.
    static HWND window = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    return window;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HoldLosses,
    testing::Values(HoldLoss{"AnotherWindowTakesTheMouse", [](HoldTest&) { SetCapture(otherWindow()); }},
                    HoldLoss{"CancelMode", [](HoldTest& t) { SendMessageA(t.form->handle(), WM_CANCELMODE, 0, 0); }},
                    HoldLoss{"AnotherWindowIsActivated",
                             [](HoldTest&) {
                                 ShowWindow(otherWindow(), SW_SHOW);
                                 SetForegroundWindow(otherWindow());
                             }},
                    HoldLoss{"TheFormCloses", [](HoldTest& t) { t.form->close(); }}),
    [](const testing::TestParamInfo<HoldLoss>& info) { return std::string(info.param.name); });

namespace {

// A static control with common controls 6 keeps its own copy of a 32-bit
// bitmap and hands the copy it held before back from STM_SETIMAGE, for the
// caller to delete; Wine's keeps ours. The copy is stood in for by a bitmap
// given to the control directly: the view deletes what comes back unless it
// is its own.
TEST_F(PictureTest, AnImageViewDeletesTheBitmapsTheControlHandsBack)
{
    // Held by pointer so that the test can destroy the view before its end and then look at what
    // became of the bitmap.
    auto view = std::make_unique<kit::ImageView>(*form, kit::ControlLayout{.bounds = {10, 10, 48, 48}});
    // Set while the control has no window yet; showing the form creates it, and the created()
    // check makes sure of that before messages are sent to it.
    view->setImage(kit::Image::fromJpegFile(desk::fixture("enter_150x40.jpg")));
    showForm();
    ASSERT_TRUE(view->created());
    // Puts a bitmap into the control behind the view's back. What the message returns is left
    // alone: it is the view's own bitmap, which the view still has to delete. The handle is
    // returned only to be checked later.
    const auto controlsCopy = [&] {
        const HBITMAP copy = CreateBitmap(4, 4, 1, 32, nullptr);
        SendMessageA(view->handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(copy));
        return copy;
    };
    const HBITMAP first = controlsCopy();
    // Setting an image makes the control hand back the bitmap it held, here the foreign one, which
    // the view must then delete.
    view->setImage(kit::Image::fromJpegFile(desk::fixture("bg_600x450.jpg")));
    // GetObjectType gives 0 for a handle that no longer names an object. It is asked straight
    // away, before the system can give the same value to a new one.
    EXPECT_EQ(GetObjectType(first), 0u) << "the control's copy was deleted";
    EXPECT_EQ(GetObjectType(view->image().bitmap()), static_cast<DWORD>(OBJ_BITMAP)) << "ours was not";
    view->setImage(kit::Image::fromJpegFile(desk::fixture("enter_150x40.jpg")));
    EXPECT_EQ(GetObjectType(view->image().bitmap()), static_cast<DWORD>(OBJ_BITMAP))
        << "our own bitmap coming back is not deleted twice";
    // Again a foreign bitmap, this time still in the control when the view is destroyed, so that
    // no later setImage can bring it back.
    const HBITMAP second = controlsCopy();
    view.reset();
    EXPECT_EQ(GetObjectType(second), 0u) << "the copy the control held at the end too";
}

} // namespace
