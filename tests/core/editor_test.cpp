// The editor's pure parts: the composition's defaults, where the cursor may
// go in a drag, and the caption sets of its windows.
#include <gtest/gtest.h>

#include "editor/drag_area.h"
#include "editor/editor_captions.h"
#include "editor/project_settings.h"
#include "editor/tutorial_captions.h"
#include "kit/captions.h"

#include <cstring>
#include <string>

namespace {

using qlby::ProjectSettings;

TEST(ProjectDefaults, EveryFieldGetsItsDefaultWhateverWasThereBefore)
{
    // A composition as an earlier run could have left it.
    ProjectSettings settings{"bg.jpg", "enter.jpg", "cd.ico", "D:\\Old\\", 17, -4, "none", 7, "-", "20", false};
    // Each field above starts from a value other than its default, so a field that is not reset
    // keeps its old value and fails below.
    qlby::setProjectDefaults(settings);
    EXPECT_EQ(settings.BackgroundPath, "");
    EXPECT_EQ(settings.EnterPath, "");
    EXPECT_EQ(settings.IconPath, "");
    EXPECT_EQ(settings.CDRootPath, "C:\\NewCD\\");
    EXPECT_EQ(settings.EnterX, 0);
    EXPECT_EQ(settings.EnterY, 0);
    EXPECT_EQ(settings.WelcomeKind, "click");
    EXPECT_EQ(settings.DelayIndex, 2);
    EXPECT_EQ(settings.StartsFD, "");
    EXPECT_EQ(settings.DelayText, "3");
    EXPECT_TRUE(settings.IsEnglish);
}

TEST(ProjectDefaults, DragStatesHaveTheirNumbers)
{
    EXPECT_EQ(static_cast<int>(qlby::dsIdle), 0);
    EXPECT_EQ(static_cast<int>(qlby::dsPressed), 1);
    EXPECT_EQ(static_cast<int>(qlby::dsMoving), 2);
    EXPECT_EQ(static_cast<int>(qlby::dsLocked), 3);
    // A plain enum usually takes the size of an int, so this holds only with a one-byte underlying
    // type.
    EXPECT_EQ(sizeof(qlby::DragState), 1u);
}

// The window is given as left, top, width and height, but the expected area as four screen edges.
// x and y shift all four edges alike: they are the cursor's offset from the picture's corner.
struct AreaCase {
    kit::Rect window;
    int pictureWidth, pictureHeight, x, y;
    kit::ScreenEdges expected;
};

class DragArea : public testing::TestWithParam<AreaCase> {};

TEST_P(DragArea, FollowsTheFixedFrameNumbers)
{
    const AreaCase& c = GetParam();
    const kit::ScreenEdges area = qlby::dragCursorArea(c.window, c.pictureWidth, c.pictureHeight, c.x, c.y);
    EXPECT_EQ(area.left, c.expected.left);
    EXPECT_EQ(area.top, c.expected.top);
    EXPECT_EQ(area.right, c.expected.right);
    EXPECT_EQ(area.bottom, c.expected.bottom);
}

// In the first row left is 100 + 3 + 10 = 113 and right is 100 + 606 - 150 + 10 - 2 = 564. In the
// last row the picture is as wide as the 600-pixel client, so left and right are 582 and 583, one
// pixel apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragArea,
    testing::Values(
        // A 606 x 509 window (3-pixel frame, 41 pixels above the client): the
        // picture's corner stays between 0 and 600 - width, 0 and 468 - height.
        AreaCase{{100, 50, 606, 509}, 150, 40, 10, 5, {113, 96, 100 + 606 - 150 + 10 - 2, 50 + 509 - 40 + 5 - 2}},
        AreaCase{{0, 0, 606, 509}, 0, 0, 0, 0, {3, 41, 604, 507}},
        AreaCase{{-20, -30, 606, 509}, 600, 450, 599, 449, {582, 460, 583, 476}}));

TEST(DragEnd, AtAReleaseAnywhereOnlyForADragWhosePictureHasNoAreaLeft)
{
    using qlby::dragEndsAnywhere;
    // One empty side is enough, as 0 x 40 and 150 x 0 show: a picture without area cannot receive
    // the release that would end the drag.
    for (const auto state : {qlby::dsPressed, qlby::dsMoving}) {
        EXPECT_TRUE(dragEndsAnywhere(state, 0, 0)) << int(state);
        EXPECT_TRUE(dragEndsAnywhere(state, 0, 40)) << int(state);
        EXPECT_TRUE(dragEndsAnywhere(state, 150, 0)) << int(state);
        EXPECT_FALSE(dragEndsAnywhere(state, 150, 40)) << "ends on its picture";
        EXPECT_FALSE(dragEndsAnywhere(state, 1, 1)) << "ends on its picture";
    }
    // An empty picture alone ends nothing; the state must be pressed or moving as well.
    for (const auto state : {qlby::dsIdle, qlby::dsLocked})
        EXPECT_FALSE(dragEndsAnywhere(state, 0, 0)) << "no drag under way: " << int(state);
}

template <class Set>
void expectComplete(const Set& set, const char* name)
{
    for (const char* caption : kit::captionList(set)) {
        // strlen must not get a null pointer, so the check has to stop here. ASSERT leaves only
        // this helper, and the caller goes on to the next set.
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_GT(std::strlen(caption), 0u) << name;
    }
}

TEST(CaptionSets, NoCaptionOfEitherLanguageIsMissing)
{
    expectComplete(qlby::editorCaptionsEnglish, "editor, English");
    expectComplete(qlby::editorCaptionsGerman, "editor, German");
    expectComplete(qlby::tutorialCaptionsEnglish, "tutorial, English");
    expectComplete(qlby::tutorialCaptionsGerman, "tutorial, German");
    // Pins how many captions the list yields, since the loop above cannot notice one that the list
    // leaves out.
    EXPECT_EQ(kit::captionList(qlby::editorCaptionsEnglish).size(), 7u);
}

// The spaces around each caption are part of the text compared. In \xDFungsbild the hex escape
// ends by itself because u is no hex digit; a letter from a to f in its place would be read into
// the escape.
TEST(CaptionSets, EditorMenuCaptionsAreExactInWindows1252)
{
    EXPECT_STREQ(qlby::editorCaptionsEnglish.sprache, "  -> Deutsch  ");
    EXPECT_STREQ(qlby::editorCaptionsEnglish.welcomeScreen, "  Welcome-Screen Settings  ");
    EXPECT_STREQ(qlby::editorCaptionsGerman.sprache, "  -> English  ");
    EXPECT_STREQ(qlby::editorCaptionsGerman.tutorial, "  Anleitung  ");
    // ü and ß as single Windows-1252 bytes.
    EXPECT_STREQ(qlby::editorCaptionsGerman.welcomeScreen, "  Begr\xFC\xDFungsbild Optionen  ");
    EXPECT_STREQ(qlby::editorCaptionsGerman.autorun, "  Autorun Optionen  ");
    EXPECT_STREQ(qlby::editorCaptionsGerman.createQB, "  Quillbay erstellen  ");
    EXPECT_STREQ(qlby::editorCaptionsEnglish.testCD, "  Test CD  ");
    EXPECT_STREQ(qlby::editorCaptionsGerman.testCD, "  CD testen  ");
    EXPECT_STREQ(qlby::editorCaptionsEnglish.discImage, "  Disc Image  ");
    EXPECT_STREQ(qlby::editorCaptionsGerman.discImage, "  CD-Abbild  ");
}

} // namespace
