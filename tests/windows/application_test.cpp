// The application object's rules on real windows: main window, error box,
// terminate, show-main-window flag; the forms' frame, size, place and colour.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/button.h"
#include "kit/failure.h"
#include "kit/timer.h"
#include "test_form.h"

#include <atomic>

namespace {

// Runs the loop; a deadline ends it should the test's own ending not come.
bool runWithDeadline(kit::Application& application, int milliseconds = 5000)
{
    bool timedOut = false;
    // The timer below needs a form to belong to. Created after the test's own forms, this one
    // leaves the main window as it was, and it is not shown here.
    TestForm* guardForm = nullptr;
    TestForm::nextLayout.caption = "deadline";
    application.createForm(guardForm);
    kit::Timer deadline(*guardForm, static_cast<unsigned>(milliseconds), true);
    // The handler writes to locals of this function by reference; the timer is declared after
    // them, so it is destroyed before they go.
    deadline.onTimer = [&] {
        timedOut = true;
        application.terminate();
    };
    application.run();
    // True means the loop ended by some other way than the deadline; a test may equally expect
    // false, to show that nothing else ended it.
    return !timedOut;
}

using ApplicationRules = KitTest;

TEST_F(ApplicationRules, MainWindowIsTheFirstWhoseCreationHandlerFinished)
{
    TestForm* outer = nullptr;
    TestForm* inner = nullptr;
    TestForm* later = nullptr;
    // The hook has to serve one creation: were it still set while `inner` is created, the handler
    // would call itself without end. The order is outer begins, inner begins, inner finishes,
    // outer finishes, so `inner` becomes the main window although `outer` was asked for first.
    TestForm::nextCreate = [&](TestForm&) { application.createForm(inner); };
    application.createForm(outer);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(application.mainForm(), inner) << "the window created by the handler finished first";
    application.createForm(later);
    EXPECT_EQ(application.mainForm(), inner);
}

TEST_F(ApplicationRules, TheInstanceRefersToTheWindowWhileItsCreationHandlerRuns)
{
    TestForm* form = nullptr;
    TestForm* seen = nullptr;
    // Reads the variable in the middle of `createForm`. Were it assigned after the handler, `seen`
    // would stay null and differ from `form`.
    TestForm::nextCreate = [&](TestForm&) { seen = form; };
    application.createForm(form);
    EXPECT_EQ(seen, form);
}

TEST_F(ApplicationRules, AFailingCreationHandlerLeavesItsWindowShownAsFarAsItGot)
{
    TestForm* form = nullptr;
    bool rest = false;
    // The two calls before the throw leave traces that can be checked afterwards: a visible window
    // and a changed caption. Neither may be rolled back by the failure.
    TestForm::nextCreate = [&](TestForm& self) {
        self.show();
        self.setCaption("half way");
        throw kit::Failure("File not found");
        rest = true; // never reached
    };
    // Has to wait before the creation starts, because `createForm` does not return until its error
    // box has been answered.
    desk::BoxAnswerer box;
    application.createForm(form);
    const auto seen = box.seen();
    ASSERT_TRUE(seen) << "no error box";
    EXPECT_EQ(seen->caption, "CD-Quillbay");
    // The report ends the message with a full stop that the thrown text does not have.
    EXPECT_EQ(seen->text, "File not found.");
    EXPECT_TRUE(seen->hasIcon) << "the error box shows the stop icon";
    EXPECT_FALSE(rest);
    EXPECT_TRUE(form->visible());
    EXPECT_EQ(form->caption(), "half way");
    EXPECT_EQ(application.mainForm(), form) << "its creation finished, failure and all";
}

TEST_F(ApplicationRules, AFailingEventHandlerIsReportedAndTheProgramGoesOn)
{
    TestForm* form = nullptr;
    application.createForm(form);
    kit::Button button(*form, {.bounds = {10, 10, 100, 30}, .tabOrder = 0}, "Fail");
    int clicks = 0;
    button.onClick = [&] {
        ++clicks;
        // A standard exception this time, not the kit's own `Failure`: both kinds have to end in
        // the same error box.
        throw std::runtime_error("Something went wrong: code 7");
    };
    form->show();
    ASSERT_TRUE(desk::waitUntil([&] { return form->visible(); }));
    desk::pump(100);
    desk::BoxAnswerer box;
    RECT r{};
    // Gives screen coordinates, which the click needs; its point is the middle of the button.
    GetWindowRect(button.handle(), &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // The click reaches the button only if this thread goes on handling messages, so the box is
    // polled for here. Calling `seen()` at once would block the thread, and the handler that shows
    // the box would not run.
    ASSERT_TRUE(desk::waitUntil([&] { return box.done(); }, 10000));
    const auto seen = box.seen();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text, "Something went wrong: code 7.");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form->visible()) << "the program goes on";
    EXPECT_FALSE(application.terminated());
}

TEST_F(ApplicationRules, ThePlainMessageBoxIsCentredWithTheTitleAndNoIcon)
{
    desk::BoxAnswerer box;
    application.messageBox("could not execute file or open dir");
    const auto seen = box.seen();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->caption, "CD-Quillbay");
    EXPECT_EQ(seen->text, "could not execute file or open dir");
    EXPECT_FALSE(seen->hasIcon);
    EXPECT_EQ(GetDlgItem(seen->window, IDCANCEL), nullptr) << "one button only";
    const int screenMidX = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int screenMidY = GetSystemMetrics(SM_CYSCREEN) / 2;
    // Compares the middles of box and screen. Halving whole numbers drops up to half a pixel on
    // either side, and a box of odd width cannot sit exactly in the middle of an even screen,
    // hence the tolerance of 2.
    EXPECT_NEAR((seen->bounds.left + seen->bounds.right) / 2, screenMidX, 2);
    EXPECT_NEAR((seen->bounds.top + seen->bounds.bottom) / 2, screenMidY, 2);
}

TEST_F(ApplicationRules, TerminateStopsTheLoopAndTheWindowsGoWithoutTheirCloseHandlers)
{
    // Counted outside the block, so that a close handler run while the application and its windows
    // are destroyed would be noticed too.
    int closes = 0;
    {
        // An application of the test's own, because its destruction at the end of the block is
        // part of what is tested. The timer is declared later and so goes first, while its form is
        // still there.
        kit::Application local;
        TestForm* form = nullptr;
        local.createForm(form);
        form->onClose = [&] { ++closes; };
        kit::Timer stop(*form, 50, true);
        stop.onTimer = [&] {
            local.terminate();
            local.terminate(); // a second request is harmless
        };
        local.run();
        EXPECT_TRUE(local.terminated());
        EXPECT_TRUE(form->visible()) << "shown as the main window when the loop started";
    }
    // Checked after the block: neither `terminate` nor the destruction of the form counts as
    // closing it.
    EXPECT_EQ(closes, 0);
}

TEST_F(ApplicationRules, TerminateBeforeTheLoopEndsItAsSoonAsItStarts)
{
    TestForm* form = nullptr;
    application.createForm(form);
    // The request has to be remembered until `run` looks at it; a `run` that started by clearing
    // the flag would wait here for good.
    application.terminate();
    application.run(); // returns at once, or the test hangs and times out
    EXPECT_FALSE(form->visible()) << "a terminated run shows nothing";
}

TEST_F(ApplicationRules, TheShowMainWindowFlagDecidesWhetherTheLoopShowsIt)
{
    TestForm* form = nullptr;
    application.createForm(form);
    application.showMainForm = false;
    // The form was created before the guard form, so it is the main window the flag speaks of. The
    // wait is cut to 300 ms because running into the deadline is the expected outcome here.
    EXPECT_TRUE(runWithDeadline(application, 300) == false) << "nothing ends the loop but the deadline";
    EXPECT_FALSE(form->visible());
}

TEST_F(ApplicationRules, ClosingTheMainWindowEndsTheApplicationClosingAnotherHidesIt)
{
    TestForm* main = nullptr;
    TestForm* other = nullptr;
    application.createForm(main);
    application.createForm(other);
    int mainCloses = 0;
    int otherCloses = 0;
    main->onClose = [&] { ++mainCloses; };
    other->onClose = [&] { ++otherCloses; };
    main->show();
    other->show();
    // The command the close box sends. `SendMessageA` returns after the form has dealt with it, so
    // the results can be checked at once without running the loop.
    SendMessageA(other->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(otherCloses, 1);
    EXPECT_FALSE(other->visible());
    EXPECT_TRUE(IsWindow(other->handle())) << "hidden, not destroyed";
    EXPECT_FALSE(application.terminated());
    SendMessageA(main->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(mainCloses, 1);
    // Closing the main window sets the terminated state even though no loop is running in this
    // test.
    EXPECT_TRUE(application.terminated());
}

TEST_F(ApplicationRules, TheApplicationWindowCarriesTheTitleAndOwnsTheForms)
{
    TestForm* form = nullptr;
    application.createForm(form);
    form->show();
    EXPECT_EQ(desk::windowText(application.handle()), "CD-Quillbay");
    // Owner, not parent: the forms are top-level windows that Windows keeps above their owner and
    // hides when it is minimised.
    EXPECT_EQ(GetWindow(form->handle(), GW_OWNER), application.handle());
    EXPECT_TRUE(IsWindowVisible(application.handle())) << "the taskbar entry shows with the first window";
    RECT r{};
    GetWindowRect(application.handle(), &r);
    // The window counts as visible but has no area, so it gives the program its taskbar entry
    // without anything showing on the desktop.
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
}

TEST_F(ApplicationRules, ACloseRequestDoesWhatTheFormDeclaresOrClosesIt)
{
    TestForm* main = nullptr;
    TestForm* plain = nullptr;
    TestForm* own = nullptr;
    application.createForm(main);
    application.createForm(plain);
    TestForm::nextLayout.systemMenu = false; // no close box: Alt+F4 still asks
    application.createForm(own);
    int plainCloses = 0;
    int ownCloses = 0;
    int requests = 0;
    // This form declares no `onCloseRequest`, so a request goes straight to closing: the close
    // handler runs and the form hides.
    plain->onClose = [&] { ++plainCloses; };
    own->onClose = [&] { ++ownCloses; };
    // With this handler set, a request does nothing but call it; the form stays open unless the
    // handler closes it.
    own->onCloseRequest = [&] { ++requests; };
    main->show();
    plain->show();
    SendMessageA(plain->handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(plainCloses, 1);
    EXPECT_FALSE(plain->visible());

    own->show();
    // Keystrokes go to the foreground window, so the chord must wait until the form is in front.
    ASSERT_TRUE(desk::waitUntil([&] { return GetForegroundWindow() == own->handle(); }));
    desk::pressChord({VK_MENU}, VK_F4);
    ASSERT_TRUE(desk::waitUntil([&] { return requests == 1; }, 2000)) << "Alt+F4 is a close request";
    SendMessageA(own->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessageA(own->handle(), WM_CLOSE, 0, 0);
    // One for Alt+F4, one for `SC_CLOSE` and one for `WM_CLOSE`. By default Windows turns the
    // first two into a `WM_CLOSE`, so a form that also acted on the earlier messages would count a
    // request twice.
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(ownCloses, 0) << "the declared handler decides";
    EXPECT_TRUE(own->visible());

    own->setEnabled(false);
    // Disabling a window stops mouse and keyboard input but not sent messages, so the form itself
    // has to turn this request down.
    SendMessageA(own->handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(requests, 3) << "a disabled form takes no close request";
    EXPECT_FALSE(application.terminated());
}

// A form that counts its instances, with a button that closes it.
struct LivingForm : TestForm {
    // Goes up in the constructor and down in the destructor, so a test can tell a freed form from
    // a hidden one without touching the object.
    static inline int alive = 0;
    // Passed to `createForm` as the variable that refers to the form; it has to be null again once
    // the form is freed.
    static inline LivingForm* instance = nullptr;
    explicit LivingForm(kit::Application& application) : TestForm(application) { ++alive; }
    ~LivingForm() override { --alive; }
    // A member, so it is destroyed together with the form, before the `TestForm` part that it was
    // built on.
    kit::Button leave{*this, {.bounds = {10, 10, 100, 30}, .tabOrder = 0}, "Leave"};
};

TEST_F(ApplicationRules, AFormFreedOnCloseGoesOnceItsHandlersHaveReturned)
{
    TestForm* main = nullptr;
    application.createForm(main);
    main->show();
    // Asks for a form that is deleted after closing, where the forms of the other tests are merely
    // hidden.
    TestForm::nextLayout.freedOnClose = true;
    LivingForm& form = application.createForm(LivingForm::instance);
    bool aliveAfterClose = false;
    form.leave.onClick = [&] {
        // Closes the form from a handler of its own button. Deleting it here would destroy the
        // button and the running handler with it, so the deletion has to wait until the handler
        // has returned, whatever the loop does meanwhile.
        form.close();
        // Still here while its own handler runs, also through a loop step
        // of its own (a modal window's, say).
        desk::pump(50);
        // Reads the counter, the variable and the button's text, so it covers the form as well as
        // its control. The result is kept in a local because the form is gone by the time it is
        // checked.
        aliveAfterClose = LivingForm::alive == 1 && LivingForm::instance == &form && form.leave.text() == "Leave";
    };
    form.show();
    ASSERT_TRUE(desk::waitUntil([&] { return form.visible(); }));
    desk::pump(100);
    // The handles are copied now, since the form can no longer be asked for them after it is
    // freed.
    const HWND window = form.handle();
    const HWND button = form.leave.handle();
    EXPECT_EQ(LivingForm::instance, &form) << "refers to the live window while it is open";
    RECT r{};
    GetWindowRect(button, &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Once the click has arrived, the form is deleted by a later step of the loop, which this wait
    // keeps running.
    ASSERT_TRUE(desk::waitUntil([] { return LivingForm::alive == 0; }, 2000)) << "freed from the loop";
    EXPECT_TRUE(aliveAfterClose);
    EXPECT_EQ(LivingForm::instance, nullptr) << "no dangling instance";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(button));
    EXPECT_TRUE(main->visible());

    // Closed outside any handler (a test's own call), it goes at the loop's
    // next step as well.
    application.createForm(LivingForm::instance);
    LivingForm::instance->show();
    LivingForm::instance->close();
    // `close` returns with the object still alive, so a caller may go on using its reference until
    // the loop next runs.
    EXPECT_EQ(LivingForm::alive, 1) << "not under its caller's feet";
    ASSERT_TRUE(desk::waitUntil([] { return LivingForm::alive == 0; }, 2000));
    EXPECT_EQ(LivingForm::instance, nullptr);
}

struct FrameCase {
    kit::Border border;
    bool systemMenu;
    bool stayOnTop;
};

class FormFrames : public KitTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(FormFrames, ClientSizeFrameAndPlaceAreAsLaidOut)
{
    const FrameCase c = GetParam();
    // The client size is 248 by 198, the size the frame check expects again below; title bar and
    // borders come on top of it.
    TestForm::nextLayout = {248, 198, c.border, c.systemMenu, c.stayOnTop, RGB(0, 128, 64), "Frame", true};
    TestForm* form = nullptr;
    application.createForm(form);
    form->show();
    ASSERT_TRUE(desk::waitUntil([&] { return form->visible(); }));
    // Gives the form time to be painted before its pixels are read from the screen.
    desk::pump(150);

    // A form without a border has no title bar, whatever `systemMenu` says, so the border is asked
    // first. The three cases below give, in order, `closeBox`, `plain` and `none`.
    const desk::TitleBar titleBar = c.border == kit::Border::none ? desk::TitleBar::none
                                    : c.systemMenu                 ? desk::TitleBar::closeBox
                                                                   : desk::TitleBar::plain;
    EXPECT_TRUE(desk::hasFrame(form->handle(), {248, 198, titleBar, c.stayOnTop}));
    // The point is the middle of the 248 by 198 client area. It is a plain fill, so the colour has
    // to match exactly, with tolerance 0.
    EXPECT_TRUE(desk::shows(form->handle(), 124, 99, RGB(0, 128, 64), 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormFrames,
                         testing::Values(FrameCase{kit::Border::single, true, true},
                                         FrameCase{kit::Border::single, false, false},
                                         FrameCase{kit::Border::none, false, true}));

TEST_F(ApplicationRules, AColourSetLaterIsWhatTheFormShows)
{
    TestForm* form = nullptr;
    // The colour is set in the creation handler, before anything has shown the form, and has to
    // last until the window is painted.
    TestForm::nextCreate = [](TestForm& self) { self.setColor(RGB(192, 192, 192)); };
    application.createForm(form);
    form->show();
    desk::pump(150);
    EXPECT_EQ(desk::clientPixel(form->handle(), 5, 5), RGB(192, 192, 192));
    EXPECT_EQ(form->color(), RGB(192, 192, 192));
}

TEST_F(ApplicationRules, ATimerWithIntervalZeroDoesNotRun)
{
    TestForm* form = nullptr;
    application.createForm(form);
    // Enabled, yet with an interval of zero: the interval alone must keep it from running.
    kit::Timer zero(*form, 0, true);
    kit::Timer disabled(*form, 10, false);
    kit::Timer running(*form, 10, true);
    int zeroTicks = 0, disabledTicks = 0, runningTicks = 0;
    zero.onTimer = [&] { ++zeroTicks; };
    disabled.onTimer = [&] { ++disabledTicks; };
    running.onTimer = [&] { ++runningTicks; };
    EXPECT_FALSE(zero.running());
    // The running timer is the yardstick. After three of its 10 ms ticks the disabled one, with
    // the same interval, would have ticked as well if it ran.
    EXPECT_TRUE(desk::waitUntil([&] { return runningTicks >= 3; }));
    EXPECT_EQ(zeroTicks, 0);
    EXPECT_EQ(disabledTicks, 0);
    running.setEnabled(false);
    // A copy, because the handler would go on counting in `runningTicks` itself; a late tick
    // during the next 100 ms would show as a difference.
    const int ticks = runningTicks;
    desk::pump(100);
    EXPECT_EQ(runningTicks, ticks);
}

} // namespace

namespace {

TEST_F(ApplicationRules, TheProgramIconIsLoadedAndGivenToTheForms)
{
    ASSERT_NE(application.programIcon(), nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(application.programIcon(), &info));
    BITMAP colour{};
    // For an icon without a colour bitmap the handle is null, the structure stays zeroed and the
    // size checks fail.
    GetObjectA(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    EXPECT_EQ(colour.bmHeight, 32);
    // `GetIconInfo` makes two new bitmaps that belong to the caller; without these calls the
    // process would lose two GDI objects.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    TestForm* form = nullptr;
    application.createForm(form);
    // The form was not shown, so asking for its handle is what makes the window here. It has to
    // answer with the very same icon handle, not with a copy.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(form->handle(), WM_GETICON, ICON_BIG, 0)), application.programIcon());
}

} // namespace

namespace {

TEST_F(ApplicationRules, AFormAndItsControlsMakeTheirWindowsOnlyWhenNeeded)
{
    TestForm* form = nullptr;
    application.createForm(form);
    kit::Button button(*form, {.bounds = {10, 10, 100, 30}, .tabOrder = 0}, "Later");
    EXPECT_FALSE(form->created()) << "a form nothing has shown or asked for has no window";
    EXPECT_FALSE(button.created());
    EXPECT_EQ(form->caption(), "Test form");
    // There is no window to disable yet, so the control has to remember the state and pass it on
    // when its window is made.
    button.setEnabled(false);
    EXPECT_FALSE(button.enabled());
    form->show();
    ASSERT_TRUE(form->created());
    // Showing the form makes the windows of its controls too; nothing has asked for the button's
    // handle so far.
    ASSERT_TRUE(button.created());
    EXPECT_EQ(desk::windowText(form->handle()), "Test form");
    EXPECT_FALSE(IsWindowEnabled(button.handle())) << "what was set before the window existed";
    EXPECT_EQ(GetParent(button.handle()), form->handle());
}

} // namespace

namespace {

TEST_F(ApplicationRules, AModalRunDisablesTheOtherFormsUntilItsFormIsHidden)
{
    TestForm* main = nullptr;
    TestForm* modal = nullptr;
    application.createForm(main);
    TestForm::nextLayout.caption = "Modal";
    application.createForm(modal);
    main->show();
    int mainCloses = 0;
    main->onClose = [&] { ++mainCloses; };
    bool sawDisabled = false;
    bool closeWaited = false;
    // What the user does while the modal form is up comes from its own loop.
    kit::Timer step(*modal, 200, true);
    // `runModal` returns only after the form is hidden, so what holds in between is tested from a
    // timer that its loop serves. The findings go into locals and are checked after the return.
    step.onTimer = [&] {
        // One tick is enough; a second would repeat the close requests.
        step.setEnabled(false);
        sawDisabled = !IsWindowEnabled(main->handle()) && !IsWindowEnabled(application.handle());
        SendMessageA(main->handle(), WM_CLOSE, 0, 0); // waits for the modal form
        // Had the request gone through, the main window would have counted a close and hidden, and
        // the whole application would have ended.
        closeWaited = mainCloses == 0 && main->visible();
        // Hiding the modal form is what ends `runModal`; without this the test would not come back
        // from it.
        SendMessageA(modal->handle(), WM_CLOSE, 0, 0); // the modal form itself may close
    };
    application.runModal(*modal);
    EXPECT_TRUE(sawDisabled);
    EXPECT_TRUE(closeWaited);
    EXPECT_FALSE(modal->visible());
    EXPECT_TRUE(IsWindowEnabled(main->handle()));
    EXPECT_TRUE(IsWindowEnabled(application.handle()));
    EXPECT_FALSE(application.modal());
    EXPECT_FALSE(application.terminated());
}

// The clock "Disc Image" paces its window by: microseconds, never back. A
// sleep of 50 ms is at least 30 ms by it (a clock tick early at most) and
// far less than 10 s, which a count in milliseconds or nanoseconds is not.
TEST(SteadyClock, CountsMicrosecondsAndNeverGoesBack)
{
    const std::uint64_t start = kit::steadyMicroseconds();
    std::uint64_t last = start;
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t now = kit::steadyMicroseconds();
        // Equal readings are fine, since two calls may fall within the same microsecond; a smaller
        // one is not.
        ASSERT_GE(now, last);
        last = now;
    }
    Sleep(50);
    const std::uint64_t elapsed = kit::steadyMicroseconds() - start;
    // The 50 ms pause should read as 50000 or somewhat more, the loop above included. Counted in
    // milliseconds it would be about 50, under the lower bound; in nanoseconds about 50000000,
    // over the upper one.
    EXPECT_GE(elapsed, 30000u);
    EXPECT_LT(elapsed, 10000000u);
}

} // namespace
