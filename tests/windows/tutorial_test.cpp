// The tutorial opened from the editor on real windows: its frame, both
// languages, the level buttons and the view in front, which views scroll,
// and a fresh instance at the beginner level after every opening.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "editor/tutorial_texts.h"
#include "editor/unit_Editor.h"
#include "editor/unit_Editor_tutorial.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <string>

namespace {

using qlby::TutorialLevel;

// Drives the tutorial from the editor and reads the result back from the windows themselves, not
// only from the form object. A test calls open() first, because the other helpers need the window
// of a form that exists. click() changes the level or closes the form, front() finds the view then
// on top, and text() reads what that view holds. The reference from open() belongs to one instance
// of the form and must not be used after that instance has closed.
struct TutorialTest : EditorFixture {
    // Returns what the global pointer refers to, so the tutorial must have come up by then. The
    // short pump after it gets visible lets pending messages run before a test looks at the
    // screen.
    Tform_editor_tutorial& open()
    {
        desk::pressCtrlKey('T');
        desk::waitUntil([] { return form_editor_tutorial && form_editor_tutorial->visible(); });
        desk::pump(150);
        return *form_editor_tutorial;
    }
    // WindowFromPoint gives the topmost window at a screen point and passes over hidden and
    // disabled ones. The client point (200, 150) lies inside the bounds that the scroll bar test
    // expects of the views, so the answer is the view in front.
    static HWND front(Tform_editor_tutorial& tutorial)
    {
        const POINT p = desk::clientToScreen(tutorial.handle(), 200, 150);
        return WindowFromPoint(p);
    }
    // The reported length leaves out the closing null, hence the extra byte: three characters need
    // a buffer of four. The second call returns the count really copied, and the resize cuts the
    // null off again.
    static std::string text(HWND view)
    {
        std::string t(static_cast<std::size_t>(GetWindowTextLengthA(view)) + 1, '\0');
        t.resize(static_cast<std::size_t>(GetWindowTextA(view, t.data(), static_cast<int>(t.size()))));
        return t;
    }
    // The button's bounds are relative to the form's client area, so its centre is worked out
    // there and then turned into screen coordinates for the mouse.
    static void click(Tform_editor_tutorial& tutorial, const kit::Button& button)
    {
        const kit::Rect b = button.bounds();
        const POINT p = desk::clientToScreen(tutorial.handle(), b.left + b.width / 2, b.top + b.height / 2);
        desk::click(p.x, p.y);
        desk::pump(100);
    }
    static std::string buttonText(const kit::Button& button) { return desk::windowText(button.handle()); }
};

TEST_F(TutorialTest, OpensStayOnTopWithoutBorderIconsAtTheEnglishBeginnerText)
{
    Tform_editor_tutorial& tutorial = open();
    EXPECT_TRUE(desk::hasFrame(tutorial.handle(), {420, 320, desk::TitleBar::plain, true}));
    EXPECT_EQ(desk::windowText(tutorial.handle()), "Tutorial");
    EXPECT_EQ(buttonText(tutorial.btn_close), "Close");
    EXPECT_EQ(buttonText(tutorial.btn_Beginner), "Beginner");
    EXPECT_EQ(buttonText(tutorial.btn_Advanced), "Advanced");
    EXPECT_EQ(buttonText(tutorial.btn_Professional), "Professional");
    // The current level is marked by its own button being disabled, while the others stay enabled.
    EXPECT_FALSE(tutorial.btn_Beginner.enabled());
    EXPECT_TRUE(tutorial.btn_Advanced.enabled());
    EXPECT_EQ(front(tutorial), tutorial.richtbx_Beginner.handle());
    const std::string shown = text(front(tutorial));
    EXPECT_EQ(shown, qlby::tutorialText(TutorialLevel::beginner, true));
    EXPECT_NE(shown.find("\r\n1.   Paint a Welcome-Picture for your CD (600 x 450 pixels) \r\n"), std::string::npos)
        << "a quoted line with its trailing blank";
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
}

TEST_F(TutorialTest, TheLevelButtonsBringTheirTextToTheFrontAndMarkTheLevel)
{
    Tform_editor_tutorial& tutorial = open();
    struct Step {
        const kit::Button& button;
        const kit::RichText& view;
        TutorialLevel level;
    };
    // Beginner comes last because its button is disabled at the opening and takes a click only
    // after another level has been chosen.
    for (const Step& step : {Step{tutorial.btn_Advanced, tutorial.richtbx_Advanced, TutorialLevel::advanced},
                             Step{tutorial.btn_Professional, tutorial.richtbx_Professional, TutorialLevel::professional},
                             Step{tutorial.btn_Beginner, tutorial.richtbx_Beginner, TutorialLevel::beginner}}) {
        click(tutorial, step.button);
        EXPECT_EQ(front(tutorial), step.view.handle());
        EXPECT_EQ(text(front(tutorial)), qlby::tutorialText(step.level, true));
        // Compares addresses, so exactly the clicked button must be disabled. After Advanced, for
        // example, Beginner and Professional are enabled.
        for (const kit::Button* b : {&tutorial.btn_Beginner, &tutorial.btn_Advanced, &tutorial.btn_Professional})
            EXPECT_EQ(b->enabled(), b != &step.button) << buttonText(*b);
    }
}

TEST_F(TutorialTest, InGermanEverythingIsGermanAndTheLevelsStayGerman)
{
    // The menu index counts from zero. The language is switched before the tutorial opens, and the
    // assertion ends the test if the switch failed, as each later expectation is for German.
    clickMenuBarItem(editor->handle(), 7);
    ASSERT_FALSE(editor->ProjectSettings.IsEnglish);
    Tform_editor_tutorial& tutorial = open();
    EXPECT_EQ(desk::windowText(tutorial.handle()), "Anleitung");
    // The literal is split because a hex escape takes in as many hex digits as follow, and the e
    // of the ending would count as one.
    EXPECT_EQ(buttonText(tutorial.btn_close), "Schlie\xDF" "en");
    EXPECT_EQ(buttonText(tutorial.btn_Beginner), "Anf\xE4nger");
    EXPECT_EQ(buttonText(tutorial.btn_Advanced), "Fortgeschrittene");
    EXPECT_EQ(buttonText(tutorial.btn_Professional), "Profis");
    EXPECT_EQ(front(tutorial), tutorial.richtbx_Anfaenger.handle());
    EXPECT_EQ(text(front(tutorial)), qlby::tutorialText(TutorialLevel::beginner, false));
    click(tutorial, tutorial.btn_Advanced);
    EXPECT_EQ(front(tutorial), tutorial.richtbx_Fortgeschrittene.handle());
    click(tutorial, tutorial.btn_Professional);
    EXPECT_EQ(front(tutorial), tutorial.richtbx_Profis.handle());
}

TEST_F(TutorialTest, OnlyTheFourLongViewsHaveAScrollBar)
{
    Tform_editor_tutorial& tutorial = open();
    const auto scrolls = [](const kit::RichText& view) {
        // Reads the style bit of the live window, so this tells what the control has now, not what
        // was asked for when it was made.
        return (GetWindowLongA(view.handle(), GWL_STYLE) & WS_VSCROLL) != 0;
    };
    EXPECT_TRUE(scrolls(tutorial.richtbx_Beginner));
    EXPECT_TRUE(scrolls(tutorial.richtbx_Advanced));
    EXPECT_TRUE(scrolls(tutorial.richtbx_Anfaenger));
    EXPECT_TRUE(scrolls(tutorial.richtbx_Fortgeschrittene));
    EXPECT_FALSE(scrolls(tutorial.richtbx_Professional));
    EXPECT_FALSE(scrolls(tutorial.richtbx_Profis));
    // One view of each language stands for the shared placing.
    for (const kit::RichText* view : {&tutorial.richtbx_Beginner, &tutorial.richtbx_Profis}) {
        const kit::Rect b = view->bounds();
        EXPECT_EQ(b, (kit::Rect{-1, 24, 421, 273}));
    }
}

TEST_F(TutorialTest, CloseUnlocksTheEditorAndTheNextOpeningIsAFreshInstance)
{
    Tform_editor_tutorial& first = open();
    // The handle is copied out as a plain value so that it can still be tested after the form is
    // gone.
    const HWND firstWindow = first.handle();
    // Leaves the beginner level on purpose: an old form shown again would come up with
    // Professional in front and its button disabled, and the checks at the end would notice.
    click(first, first.btn_Professional);
    click(first, first.btn_close);
    ASSERT_TRUE(desk::waitUntil([] { return form_editor_tutorial == nullptr; })) << "closed for good";
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_FALSE(menuBarItemGrayed(editor->handle(), 0));
    SetForegroundWindow(editor->handle());
    desk::pump(100);
    EXPECT_FALSE(IsWindow(firstWindow)) << "the closed one is gone, never to be shown again";
    Tform_editor_tutorial& second = open();
    EXPECT_EQ(front(second), second.richtbx_Beginner.handle());
    EXPECT_FALSE(second.btn_Beginner.enabled());
    EXPECT_TRUE(second.btn_Professional.enabled());
}

} // namespace
