// The welcome screen of a CD folder: qlby.exe welcome started from _QLBY as
// autorun starts it, checked on the screen, by its message boxes and by
// what the shell opened.
#include <gtest/gtest.h>

#include "cd_folder.h"
#include "desktop.h"
#include "window_checks.h"
#include "startup/program_caption.h"

#include <cctype>
#include <chrono>
#include <functional>

namespace {

using e2e::CdFolder;

// The checks below expect blue for the plain background, red for the 150x40 enter picture, green
// for the full-size one, and magenta and cyan for the two that cover part of the screen. Because
// each picture has its own colour, one pixel tells which of them lies at a point.
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF magenta = RGB(255, 0, 255);
constexpr COLORREF cyan = RGB(0, 255, 255);

// A folder name for the running test.
std::string testName()
{
    // GoogleTest knows a current test only while one runs; the fixture is built within that time,
    // so the pointer is valid here. Names of parameterised tests contain a slash, which the loop
    // turns into a dash.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    // The cut can remove the part that tells cases apart: the name of the WelcomeFailure test is
    // 45 letters before its case name, so all its cases give the same result here.
    return name.substr(0, 40);
}

// The tables further down hold functions that take a Welcome& and use its members from outside, so
// these must stay public. Members are destroyed in reverse order: the process object goes before
// the folder its program was started from.
struct Welcome : testing::Test {
    CdFolder cd{testName()};
    std::unique_ptr<e2e::QlbyProcess> qlby;
    HWND window = nullptr;

    // Starts the CD's program and waits for its window.
    void start()
    {
        // Settings and pictures have to be in the folder before this call, since the program reads
        // them while it sets up its window. ASSERT_NE returns from this function only, not from
        // the test that called it.
        qlby = cd.start();
        window = qlby->waitForWindowCaption(programCaption);
        ASSERT_NE(window, nullptr) << "no welcome screen";
    }
    // Lets it paint.
    void settle() { desk::pump(400); }
    testing::AssertionResult shows(int x, int y, COLORREF expected) const
    {
        return desk::shows(window, x, y, expected);
    }
    // The system's face colour is asked for at run time because it depends on the desktop's
    // settings. It is what the window shows where no picture lies.
    static COLORREF face() { return GetSysColor(COLOR_BTNFACE); }
    // What the close box does.
    void closeWindow() { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }
    // The error box's text; the box is dismissed with OK.
    std::string errorBox()
    {
        // When no box comes within 10 seconds a placeholder text is returned, so the caller's
        // comparison fails with a readable reason instead of an empty optional being read.
        const auto box = desk::waitForMessageBox(qlby->id(), 10000);
        if (!box)
            return "(no error box)";
        EXPECT_EQ(box->caption, "CD-Quillbay");
        EXPECT_TRUE(box->hasIcon) << "the stop icon";
        desk::pressOk(*box);
        // The box must be gone before the caller looks at pixels, because it could cover the
        // welcome screen.
        desk::waitUntil([&] { return !desk::findMessageBox(qlby->id()); }, 5000);
        return box->text;
    }
    // After a launch the program ends; a launch that fails shows its message first.
    void expectEndsAfterLaunch()
    {
        // Both checks are EXPECTs, so a failure tells whether the target stayed closed, the
        // program stayed alive, or both.
        EXPECT_TRUE(cd.waitOpened()) << "the target was not opened";
        EXPECT_TRUE(qlby->waitForExit()) << "the program did not end";
    }
};

TEST_F(Welcome, ClickShowsTheEnterPictureAtItsPlaceAndAClickOnItOpensTheTarget)
{
    // The arguments follow the lines of the settings file: kind, delay, left, top and target. At
    // 225, 380 the 150x40 picture covers x 225 to 374 and y 380 to 419, which is why the red
    // points reach 374 and 419 while the blue ones lie just beyond the edges.
    cd.settings("click", "3", "225", "380", cd.target());
    // The capital letters in both file names are deliberate here; most other tests use lower case,
    // and the program has to find either.
    cd.picture("bg_600x450.jpg", "Welcome.jpg");
    cd.picture("enter_150x40.jpg", "Enter.jpg");
    start();
    settle();
    EXPECT_TRUE(desk::hasFrame(window, {600, 450, desk::TitleBar::closeBox, true}));

    for (const POINT p : {POINT{226, 381}, POINT{374, 381}, POINT{226, 419}, POINT{374, 419}, POINT{300, 400}})
        EXPECT_TRUE(shows(p.x, p.y, red));
    for (const POINT p : {POINT{224, 400}, POINT{376, 400}, POINT{300, 378}, POINT{300, 421}, POINT{2, 2},
                          POINT{597, 447}})
        EXPECT_TRUE(shows(p.x, p.y, blue));

    // The enter picture has a cursor of its own (the hand); the background has the arrow.
    EXPECT_NE(desk::cursorOver(window, 300, 400), desk::cursorOver(window, 100, 100));
    const POINT enter = desk::clientToScreen(window, 300, 400);
    EXPECT_FALSE(cd.opened()) << "nothing opens before the click";
    desk::click(enter.x, enter.y);
    expectEndsAfterLaunch();
}

TEST_F(Welcome, AClickBesideTheEnterPictureDoesNothing)
{
    cd.settings("click", "3", "225", "380", cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    start();
    settle();
    const POINT beside = desk::clientToScreen(window, 100, 100);
    desk::click(beside.x, beside.y);
    // A launch by mistake needs time to show, so half a second passes before its absence is
    // checked.
    desk::pump(500);
    EXPECT_FALSE(cd.opened());
    EXPECT_TRUE(qlby->running());
}

TEST_F(Welcome, AFullSizeEnterPictureNeedsNoBackground)
{
    // No welcome.jpg is put into the folder. The enter picture is as large as the screen, 600x450,
    // and the program must then not complain about the missing background.
    cd.settings("click", "3", "0", "0", cd.target());
    cd.picture("enter_600x450.jpg", "enter.jpg");
    start();
    settle();
    EXPECT_EQ(desk::findMessageBox(qlby->id()), std::nullopt) << "no failure without welcome.jpg";
    for (const POINT p : {POINT{1, 1}, POINT{598, 1}, POINT{1, 448}, POINT{598, 448}, POINT{300, 225}})
        EXPECT_TRUE(shows(p.x, p.y, green));
    const POINT centre = desk::clientToScreen(window, 300, 225);
    desk::click(centre.x, centre.y);
    expectEndsAfterLaunch();
}

// One enter picture that leaves part of the screen free, with a point that must lie on it and one
// that must still show the background. The position is text because it goes into the settings file
// as written.
struct SmallerEnter {
    const char* fixture;
    const char* x;
    const char* y;
    COLORREF colour;
    POINT inside;
    POINT background;
};

// Welcome already derives from testing::Test, so only the parameter interface is added. The
// parameterised classes below are built in the same way.
class WelcomeSmallerEnter : public Welcome, public testing::WithParamInterface<SmallerEnter> {};

TEST_P(WelcomeSmallerEnter, TheBackgroundShowsAroundIt)
{
    const SmallerEnter& c = GetParam();
    cd.settings("click", "3", c.x, c.y, cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture(c.fixture, "enter.jpg");
    start();
    settle();
    EXPECT_EQ(desk::findMessageBox(qlby->id()), std::nullopt);
    EXPECT_TRUE(shows(c.inside.x, c.inside.y, c.colour));
    EXPECT_TRUE(shows(c.background.x, c.background.y, blue));
}

// At 0, 250 the 600x200 picture fills the lower part, y 250 to 449, and at 300, 0 the 300x450 one
// fills the right half. At -100, 430 the small picture spans x -100 to 49 and y 430 to 469, of
// which x 0 to 49 and y 430 to 449 are on the screen: 20, 440 is red and 60, 420 is not.
INSTANTIATE_TEST_SUITE_P(Cases, WelcomeSmallerEnter,
                         testing::Values(SmallerEnter{"enter_600x200.jpg", "0", "250", magenta, {300, 350}, {300, 100}},
                                         SmallerEnter{"enter_300x450.jpg", "300", "0", cyan, {450, 225}, {150, 225}},
                                         // Partly outside the screen: only the visible part shows.
                                         SmallerEnter{"enter_150x40.jpg", "-100", "430", red, {20, 440}, {60, 420}}));

// Positions at the limits of 32 bits: the picture lies off the screen, and
// nothing overflows on the way there.
struct FarEnter {
    const char* x;
    const char* y;
};

class WelcomeFarEnter : public Welcome, public testing::WithParamInterface<FarEnter> {};

TEST_P(WelcomeFarEnter, LiesOffTheScreenAndTheScreenStillWorks)
{
    cd.settings("click", "3", GetParam().x, GetParam().y, cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    start();
    settle();
    EXPECT_EQ(desk::findMessageBox(qlby->id()), std::nullopt);
    for (const POINT p : {POINT{2, 2}, POINT{597, 2}, POINT{2, 447}, POINT{597, 447}, POINT{300, 225}})
        EXPECT_TRUE(shows(p.x, p.y, blue)) << "only the background shows";
    // Two opposite corners are clicked; an edge that had wrapped around could make the picture
    // catch clicks there although nothing of it is drawn.
    for (const POINT p : {POINT{2, 2}, POINT{597, 447}}) {
        const POINT at = desk::clientToScreen(window, p.x, p.y);
        desk::click(at.x, at.y);
    }
    desk::pump(300);
    EXPECT_FALSE(cd.opened()) << "no click reaches the picture";
    // An ASSERT, because closing the window proves nothing once the program has already ended.
    ASSERT_TRUE(qlby->running());
    closeWindow();
    expectEndsAfterLaunch();
}

// Adding the picture's size to such a position leaves the signed 32-bit range: 2147483647 + 150
// would wrap to -2147483499. The last pair lies a little inside the limits, yet 2147483600 + 150
// still passes the upper one by 103.
INSTANTIATE_TEST_SUITE_P(Cases, WelcomeFarEnter,
                         testing::Values(FarEnter{"2147483647", "0"}, FarEnter{"-2147483648", "0"},
                                         FarEnter{"0", "2147483647"}, FarEnter{"0", "-2147483648"},
                                         FarEnter{"2147483647", "2147483647"},
                                         FarEnter{"-2147483648", "-2147483648"},
                                         FarEnter{"2147483600", "-2147483600"}));

class WelcomeBackground : public Welcome, public testing::WithParamInterface<const char*> {};

TEST_P(WelcomeBackground, IsStretchedToFillTheScreen)
{
    // Kind "time" with the delay 0: only the background, and no timer.
    cd.settings("time", "0", "0", "0", cd.target());
    cd.picture(GetParam(), "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    start();
    settle();
    EXPECT_TRUE(shows(3, 3, red)) << "no enter picture in kind time";
    EXPECT_TRUE(shows(596, 3, green));
    EXPECT_TRUE(shows(3, 446, blue));
    EXPECT_TRUE(shows(596, 446, white));
    // The four colours must meet at the middle of the screen, 300, 225, so points ten pixels to
    // either side of it have to differ. Unscaled, the 800x600 picture would meet at 400, 300 and
    // 310, 235 would still be red. The square 300x300 picture shows that the proportions are not
    // kept.
    EXPECT_TRUE(shows(290, 215, red));
    EXPECT_TRUE(shows(310, 235, white));
}

INSTANTIATE_TEST_SUITE_P(Cases, WelcomeBackground, testing::Values("quad_800x600.jpg", "quad_300x300.jpg"));

TEST_F(Welcome, ClosingInsteadOfClickingOpensTheTargetToo)
{
    cd.settings("click", "3", "225", "380", cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    start();
    settle();
    closeWindow();
    expectEndsAfterLaunch();
}

TEST_F(Welcome, TimeOpensTheTargetWhenTheDelayIsOver)
{
    cd.settings("time", "1", "0", "0", cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    start();
    // The check has to come well inside the delay of one second, so this test uses a shorter pause
    // than settle().
    desk::pump(300);
    EXPECT_FALSE(cd.opened()) << "opened before the delay was over";
    // The settings place the enter picture at 0, 0, so it would turn this point red if it were
    // shown.
    EXPECT_TRUE(shows(5, 5, blue)) << "the enter picture is not shown";
    expectEndsAfterLaunch();
}

TEST_F(Welcome, TimeClosedEarlierOpensTheTargetAtOnce)
{
    cd.settings("time", "20", "0", "0", cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    start();
    settle();
    const auto closed = std::chrono::steady_clock::now();
    closeWindow();
    expectEndsAfterLaunch();
    // The delay is 20 seconds and settle() used up less than half a second of it. A launch within
    // 15 seconds of closing can therefore not come from the timer.
    EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(15));
}

TEST_F(Welcome, TimeZeroRunsNoTimerTheScreenStaysUntilClosed)
{
    cd.settings("time", "0", "0", "0", cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    start();
    // Long enough for a timer that took the zero as "at once" or as one second to have fired.
    desk::pump(2500);
    EXPECT_FALSE(cd.opened());
    EXPECT_TRUE(qlby->running());
    closeWindow();
    expectEndsAfterLaunch();
}

TEST_F(Welcome, NoneOpensTheTargetAtOnce)
{
    cd.settings("none", "3", "0", "0", cd.target());
    // start() is not used because it insists on finding the window, and with this kind the program
    // may be gone before anyone sees it.
    qlby = cd.start();
    expectEndsAfterLaunch();
}

class WelcomeDoNothing : public Welcome, public testing::WithParamInterface<const char*> {};

TEST_P(WelcomeDoNothing, TheProgramEndsAndNothingOpens)
{
    // The returned path is dropped on purpose: the settings name a dash as the target, so opened()
    // has to stay false.
    cd.target();
    cd.settings(GetParam(), "1", "0", "0", "..\\-");
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    qlby = cd.start();
    // Only the click kind waits for the user. The others end by themselves, "none" at once and
    // "time" after its second. The enter picture lies at 0, 0 with 150x40 pixels, so 50, 20 hits
    // it.
    if (std::string(GetParam()) == "click") {
        window = qlby->waitForWindowCaption(programCaption);
        ASSERT_NE(window, nullptr);
        settle();
        const POINT enter = desk::clientToScreen(window, 50, 20);
        desk::click(enter.x, enter.y);
    }
    EXPECT_TRUE(qlby->waitForExit());
    EXPECT_FALSE(cd.opened());
}

INSTANTIATE_TEST_SUITE_P(Cases, WelcomeDoNothing, testing::Values("none", "time", "click"));

TEST_F(Welcome, AnUnknownKindLeavesTheScreenEmptyUntilItIsClosed)
{
    // The kind is compared with regard to case, so "Click" is none of the known ones. That is no
    // error: no box appears and no picture is shown, but closing still launches the target.
    cd.settings("Click", "3", "0", "0", cd.target());
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    start();
    settle();
    // This point would lie on the enter picture and the next one on the background, so together
    // they show that neither was loaded.
    EXPECT_TRUE(shows(5, 5, face()));
    EXPECT_TRUE(shows(300, 225, face()));
    EXPECT_EQ(desk::findMessageBox(qlby->id()), std::nullopt);
    EXPECT_FALSE(cd.opened());
    closeWindow();
    expectEndsAfterLaunch();
}

TEST_F(Welcome, AMegabyteLineInTheSettingsIsReadWithoutTrouble)
{
    const std::string target = cd.target();
    // The second line, the delay, is 1,048,576 digits long. No integer holds that, but the click
    // kind does not use the delay, so the pictures must appear as usual; at 10, 20 the enter
    // picture covers the point 15, 25.
    cd.settingsBytes("click\r\n" + std::string(1 << 20, '7') + "\r\n10\r\n20\r\n" + target + "\r\n");
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
    start();
    settle();
    EXPECT_TRUE(shows(15, 25, red));
    closeWindow();
    expectEndsAfterLaunch();
}

// The failure table: the error box's text, what the screen then holds, and
// that closing still launches the target.
struct FailureCase {
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique there and made of letters and digits.
    const char* name;
    std::function<void(CdFolder&, const std::string& target)> prepare;
    std::string message; // "%" stands for the _QLBY folder
    // Runs after the error box is dismissed and the window has painted, while the program is still
    // running.
    std::function<void(Welcome&)> check;
};

class WelcomeFailure : public Welcome, public testing::WithParamInterface<FailureCase> {};

TEST_P(WelcomeFailure, StopsTheSetUpAtItsStepAndClosingStillLaunches)
{
    const FailureCase& c = GetParam();
    // The folder has to be filled before start(), as the program reads it right away.
    c.prepare(cd, cd.target());
    start();
    std::string expected = c.message;
    // Only the first "%" is replaced, and messages without one stay as they are. No separator is
    // added between folder and file name, so program() has to end with one.
    if (const auto at = expected.find('%'); at != std::string::npos)
        expected.replace(at, 1, cd.program());
    EXPECT_EQ(errorBox(), expected);
    settle();
    c.check(*this);
    EXPECT_TRUE(qlby->running()) << "the window stays";
    closeWindow();
    expectEndsAfterLaunch();
}

// The two points lie where the enter picture would be before it gets its position, and in the
// middle of the background.
void noPictures(Welcome& w)
{
    EXPECT_TRUE(w.shows(5, 5, Welcome::face()));
    EXPECT_TRUE(w.shows(300, 225, Welcome::face()));
}

// Waits longer than the delay without closing the window, so only a timer could have opened the
// target by then. It must run before closeWindow(), which launches on its own.
void noTimer(Welcome& w)
{
    desk::pump(1600); // the delay of these cases is 1 s
    EXPECT_FALSE(w.cd.opened()) << "a timer ran";
}


void bothPictures(CdFolder& cd)
{
    cd.picture("bg_600x450.jpg", "welcome.jpg");
    cd.picture("enter_150x40.jpg", "enter.jpg");
}

// In the click kind the set-up goes through enter picture, background, left and top in this order;
// in the time kind through background, then delay. A failing step shows its message, keeps what
// the steps before it did and skips the rest, and the checks tell the steps apart by what is left
// on the screen.
INSTANTIATE_TEST_SUITE_P(
    Table, WelcomeFailure,
    testing::Values(
        FailureCase{"EnterMissing",
                    [](CdFolder& cd, const std::string& t) {
                        // The background is there and in order, yet it must not show: the enter
                        // picture comes first and its failure ends the set-up.
                        cd.settings("click", "1", "225", "380", t);
                        cd.picture("bg_600x450.jpg", "welcome.jpg");
                    },
                    "Cannot open file %enter.jpg.", noPictures},
        FailureCase{"EnterNotAJpeg",
                    [](CdFolder& cd, const std::string& t) {
                        cd.settings("click", "1", "225", "380", t);
                        cd.picture("bg_600x450.jpg", "welcome.jpg");
                        cd.picture("not_a_jpeg.jpg", "enter.jpg");
                    },
                    "JPEG error #53.", noPictures},
        FailureCase{"BackgroundMissing",
                    [](CdFolder& cd, const std::string& t) {
                        // The enter picture is loaded by the time the background fails, but its
                        // position has not been applied, so it is expected at 0, 0 and not at 225,
                        // 380.
                        cd.settings("click", "1", "225", "380", t);
                        cd.picture("enter_150x40.jpg", "enter.jpg");
                    },
                    "Cannot open file %welcome.jpg.",
                    [](Welcome& w) {
                        EXPECT_TRUE(w.shows(5, 5, red)) << "the enter picture at 0, 0";
                        EXPECT_TRUE(w.shows(300, 300, Welcome::face()));
                    }},
        FailureCase{"BackgroundEmpty",
                    [](CdFolder& cd, const std::string& t) {
                        cd.settings("click", "1", "225", "380", t);
                        cd.picture("enter_150x40.jpg", "enter.jpg");
                        cd.picture("empty.jpg", "welcome.jpg");
                    },
                    "JPEG error #42.",
                    [](Welcome& w) {
                        EXPECT_TRUE(w.shows(5, 5, red));
                        EXPECT_TRUE(w.shows(300, 300, Welcome::face()));
                    }},
        FailureCase{"XNotAWholeNumber",
                    [](CdFolder& cd, const std::string& t) {
                        // Both pictures are up when the left position fails, so the background
                        // shows as well and the enter picture is still at 0, 0.
                        cd.settings("click", "1", "22a", "380", t);
                        bothPictures(cd);
                    },
                    "'22a' is not a valid integer value.",
                    [](Welcome& w) {
                        EXPECT_TRUE(w.shows(5, 5, red)) << "the enter picture at 0, 0";
                        EXPECT_TRUE(w.shows(300, 300, blue));
                    }},
        FailureCase{"YNotAWholeNumber",
                    [](CdFolder& cd, const std::string& t) {
                        // Left is applied before the empty top line fails. The picture then covers
                        // x 100 to 249 and y 0 to 39, so 105, 5 is red and 5, 5 is background.
                        cd.settings("click", "1", "100", "", t);
                        bothPictures(cd);
                    },
                    "'' is not a valid integer value.",
                    [](Welcome& w) {
                        EXPECT_TRUE(w.shows(105, 5, red)) << "left from line 3, top 0";
                        EXPECT_TRUE(w.shows(5, 5, blue));
                    }},
        FailureCase{"TimeBackgroundMissing",
                    [](CdFolder& cd, const std::string& t) { cd.settings("time", "1", "0", "0", t); },
                    "Cannot open file %welcome.jpg.",
                    [](Welcome& w) {
                        // The timer starts only after the background has loaded, so besides the
                        // empty window nothing may open later.
                        noPictures(w);
                        noTimer(w);
                    }},
        FailureCase{"TimeBackgroundNotAJpeg",
                    [](CdFolder& cd, const std::string& t) {
                        cd.settings("time", "1", "0", "0", t);
                        cd.picture("not_a_jpeg.jpg", "welcome.jpg");
                    },
                    "JPEG error #53.",
                    [](Welcome& w) {
                        noPictures(w);
                        noTimer(w);
                    }},
        FailureCase{"TimeDelayNotAWholeNumber",
                    [](CdFolder& cd, const std::string& t) {
                        // The delay is read after the background is shown, which is why the
                        // picture is expected although the set-up fails.
                        cd.settings("time", "soon", "0", "0", t);
                        cd.picture("bg_600x450.jpg", "welcome.jpg");
                    },
                    "'soon' is not a valid integer value.",
                    [](Welcome& w) {
                        EXPECT_TRUE(w.shows(300, 225, blue)) << "the background";
                        noTimer(w);
                    }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(Welcome, AMissingSettingsFileGivesFileNotFoundAndAnEmptyWindow)
{
    // Nothing was put into the folder, neither settings nor pictures.
    start();
    EXPECT_EQ(errorBox(), "File not found.");
    settle();
    noPictures(*this);
    closeWindow();
    // The launcher gets an empty target; whatever the shell makes of it, the
    // program ends (after its message, when the shell fails).
    const bool ended = desk::waitUntil(
        [&] {
            // The program cannot end while its message box is up, so the wait itself dismisses the
            // box each time it finds one. The check inside is an EXPECT because an ASSERT cannot
            // return from a lambda that gives a bool.
            if (const auto box = desk::findMessageBox(qlby->id())) {
                EXPECT_EQ(box->text, "could not execute file or open dir");
                desk::pressOk(*box);
            }
            return !qlby->running();
        },
        15000);
    EXPECT_TRUE(ended);
}

// Damaged and unusual pictures as the background: each shows, or fails
// with its JPEG error, and the window goes on; nothing crashes or hangs.
struct PictureCase {
    const char* fixture;
    const char* message; // "" when the picture shows
};

class WelcomeBadPicture : public Welcome, public testing::WithParamInterface<PictureCase> {};

TEST_P(WelcomeBadPicture, ShowsOrFailsClearly)
{
    // With the delay 0 no timer runs, so the window stays open for the checks however long a
    // picture takes to decode.
    cd.settings("time", "0", "0", "0", cd.target());
    cd.picture(GetParam().fixture, "welcome.jpg");
    start();
    const std::string message = GetParam().message;
    if (message.empty()) {
        settle();
        EXPECT_EQ(desk::findMessageBox(qlby->id()), std::nullopt);
        EXPECT_TRUE(shows(300, 40, blue));
    } else {
        EXPECT_EQ(errorBox(), message);
        settle();
        // A picture that fails leaves nothing behind, not even the part that could be read before
        // the damage.
        EXPECT_TRUE(shows(300, 225, face()));
    }
    EXPECT_TRUE(qlby->running());
    closeWindow();
    expectEndsAfterLaunch();
}

// An empty message marks the pictures that must show. The file cut in its header and the one cut
// later give the same error, while an empty file and one that is no JPEG each have their own.
INSTANTIATE_TEST_SUITE_P(Cases, WelcomeBadPicture,
                         testing::Values(PictureCase{"progressive_600x450.jpg", ""},
                                         PictureCase{"cmyk_600x450.jpg", ""},
                                         PictureCase{"truncated.jpg", "JPEG error #43."},
                                         PictureCase{"truncated_header.jpg", "JPEG error #43."},
                                         PictureCase{"empty.jpg", "JPEG error #42."},
                                         PictureCase{"not_a_jpeg.jpg", "JPEG error #53."},
                                         PictureCase{"huge_30000x30000.jpg", "JPEG error #41."}));

// The window behind the program's taskbar entry: its only unowned window.
HWND taskbarEntry(const e2e::QlbyProcess& qlby)
{
    // Message boxes and helper windows may be among the program's windows too, so the class name
    // is compared as well. Callers must expect nullptr when there is no entry.
    for (HWND w : qlby.windows())
        if (!GetWindow(w, GW_OWNER) && !(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
            desk::className(w) == "QlbyApplication")
            return w;
    return nullptr;
}

int messageBoxesOf(const e2e::QlbyProcess& qlby)
{
    // "#32770" is the window class Windows gives to dialogs, message boxes included. They are
    // counted here because findMessageBox returns one box at most and could not show that there
    // are two.
    int boxes = 0;
    for (HWND w : qlby.windows())
        boxes += desk::className(w) == "#32770";
    return boxes;
}

TEST_F(Welcome, TheTaskbarEntryIsThereWhileASetUpErrorIsShown)
{
    start(); // no qlby.ini
    // The box is left open until the entry has been checked, since the test is about the time
    // while it is up.
    const auto box = desk::waitForMessageBox(qlby->id(), 10000);
    ASSERT_TRUE(box);
    const HWND entry = taskbarEntry(*qlby);
    ASSERT_NE(entry, nullptr) << "no taskbar entry while the error box is up";
    EXPECT_EQ(desk::windowText(entry), "CD-Quillbay");
    desk::pressOk(*box);
}

// While the launcher's failure message is up, every way a user has to close
// or click the welcome screen must not launch the target a second time.
struct SecondRoute {
    // The kind decides how the first launch comes about: "time" after its second, "none" at once,
    // "click" by the test's own click. The function then tries to cause another launch and gets
    // the taskbar entry for the routes that go through it.
    const char* name;
    const char* kind;
    std::function<void(Welcome&, HWND entry)> take;
};

class WelcomeLaunchesOnce : public Welcome, public testing::WithParamInterface<SecondRoute> {};

TEST_P(WelcomeLaunchesOnce, WhileTheLaunchersMessageIsUp)
{
    // A target that does not exist: each launch would show the message.
    cd.settings(GetParam().kind, "1", "225", "380", "..\\no such file.cmd");
    bothPictures(cd);
    // This works for the kind "none" too, because the failing launch keeps the program and its
    // window there until the message is answered.
    start();
    if (std::string(GetParam().kind) == "click") {
        settle();
        // The enter picture covers x 225 to 374 and y 380 to 419, so this point is on it.
        const POINT enter = desk::clientToScreen(window, 300, 400);
        desk::click(enter.x, enter.y);
    }
    const auto box = desk::waitForMessageBox(qlby->id(), 10000);
    ASSERT_TRUE(box) << "the first launch";
    EXPECT_EQ(box->text, "could not execute file or open dir");
    const HWND entry = taskbarEntry(*qlby);
    // Some routes post to this window, so the test stops here without it.
    ASSERT_NE(entry, nullptr);

    GetParam().take(*this, entry);
    // Gives a second launch time to show its own message while the first box is still open.
    desk::pump(800);
    EXPECT_EQ(messageBoxesOf(*qlby), 1) << "a second launch while the first message is up";
    desk::pressOk(*box);
    // The program ends after the one message, with no second one on the way.
    bool second = false;
    // A launch that was only held back by the first box would show its message now. Pressing OK on
    // it lets the program end, so the failure is reported as a second launch and not as a program
    // that hangs.
    const bool ended = desk::waitUntil(
        [&] {
            if (const auto again = desk::findMessageBox(qlby->id())) {
                second = true;
                desk::pressOk(*again);
            }
            return !qlby->running();
        },
        10000);
    EXPECT_FALSE(second) << "the target was launched a second time";
    EXPECT_TRUE(ended);
}

// Windows asks with WM_QUERYENDSESSION before it announces the end with WM_ENDSESSION, and the
// same order is kept here. The receiver is another process that has a message box open, so each
// call gives up after two seconds instead of blocking the test; the answers are not looked at.
void sendEndSession(HWND window)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
    SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 2000, &result);
}

// Closing is tried through the taskbar entry, through the window's close command and by a bare
// WM_CLOSE, which skips that command. The other routes are a further click, the timer and the end
// of the session.
INSTANTIATE_TEST_SUITE_P(
    Routes, WelcomeLaunchesOnce,
    testing::Values(
        SecondRoute{"TaskbarClose", "time",
                    [](Welcome&, HWND entry) { PostMessageA(entry, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        SecondRoute{"TaskbarCloseAfterAClick", "click",
                    [](Welcome&, HWND entry) { PostMessageA(entry, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        SecondRoute{"CloseBox", "time", [](Welcome& w, HWND) { w.closeWindow(); }},
        SecondRoute{"CloseMessage", "none", [](Welcome& w, HWND) { PostMessageA(w.window, WM_CLOSE, 0, 0); }},
        SecondRoute{"ClickOnThePictureAgain", "click",
                    [](Welcome& w, HWND) {
                        const POINT enter = desk::clientToScreen(w.window, 300, 400);
                        desk::click(enter.x, enter.y);
                    }},
        SecondRoute{"TheNextTick", "time", [](Welcome&, HWND) { desk::pump(1500); }},
        SecondRoute{"EndOfSession", "time",
                    [](Welcome& w, HWND entry) {
                        sendEndSession(entry);
                        sendEndSession(w.window);
                    }}),
    [](const testing::TestParamInfo<SecondRoute>& info) { return info.param.name; });

// A CD folder kept under a name the ANSI code page lacks letters of (in a
// user's own folder, "C:\Users\Łukasz"): the program still finds its settings
// and pictures beside itself and plays.
TEST(WelcomeFolder, PlaysFromAFolderNamedOutsideTheCodePage)
{
    CdFolder cd{"outside-the-code-page"};
    cd.settings("click", "3", "225", "380", cd.target());
    cd.picture("bg_600x450.jpg", "Welcome.jpg");
    cd.picture("enter_150x40.jpg", "Enter.jpg");
    // root() ends with a backslash; it is cut off so that the search for the last backslash below
    // finds the one before the folder's own name.
    const std::string root = cd.root().substr(0, cd.root().size() - 1);
    std::wstring from(root.begin(), root.end()); // the test's folders are plain ASCII
    // The new folder lies beside the old one, so the move is a plain rename. The process id and
    // tick count keep its name apart from folders of other runs.
    const std::wstring to = from.substr(0, from.rfind(L'\\') + 1) + L"\u0141ukasz Dvo\u0159\u00E1k " +
                            std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());
    ASSERT_TRUE(MoveFileW(from.c_str(), to.c_str()));
    // The wide constructor is needed because the path cannot be written in the ANSI code page. The
    // program is started from the new place directly, as cd was set up under the old name.
    e2e::QlbyProcess qlby(L"welcome", to + L"\\_QLBY\\", to + L"\\_QLBY\\qlby.exe");
    const HWND window = qlby.waitForWindowCaption(programCaption);
    ASSERT_NE(window, nullptr) << "no welcome screen";
    desk::pump(600);
    const auto box = desk::findMessageBox(qlby.id());
    EXPECT_FALSE(box) << (box ? box->text : "");
    // The position 225, 380 from the settings puts this point on the enter picture, while 100, 100
    // is clear of it. Both colours together show that the settings and the two pictures were
    // found.
    EXPECT_TRUE(desk::shows(window, 300, 400, red)) << "the enter picture";
    EXPECT_TRUE(desk::shows(window, 100, 100, blue)) << "the background";
    const POINT enter = desk::clientToScreen(window, 300, 400);
    desk::click(enter.x, enter.y);
    EXPECT_TRUE(cd.waitOpened()) << "the target was not opened";
    EXPECT_TRUE(qlby.waitForExit());
}

} // namespace
