// The settings dialogs' pure rules: the autorun paths' check and the stored
// root, the welcome kinds' enabling and the scroll ranges, the caption sets.
#include <gtest/gtest.h>

#include "dialogs/dialog_captions.h"
#include "dialogs/path_check.h"
#include "dialogs/welcome_choice.h"
#include "kit/captions.h"

#include <cstring>
#include <string>

namespace {

using qlby::checkPaths;

// An empty warnings text also stands for "no warning shown"; the test derives the expected
// visibility from it.
struct CheckCase {
    std::string root, target;
    bool applyEnabled;
    std::string warnings;
};

class PathChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(PathChecks, ApplyAndTheWarningLinesInTheirOrder)
{
    const CheckCase& c = GetParam();
    const qlby::PathCheck check = checkPaths(c.root, c.target);
    // Apply is off exactly in the cases that expect a warning, so the three results have to change
    // together.
    EXPECT_EQ(check.applyEnabled, c.applyEnabled);
    EXPECT_EQ(check.warningsVisible, !c.warnings.empty());
    EXPECT_EQ(check.warnings, c.warnings);
}

// When both warnings apply they are joined by CR LF, the one for the root first, with no line
// break at the end.
const std::string absolute = "2nd Path must be ABSOLUTE";
const std::string relative = "3rd Path must be RELATIVE";

// The root passes when its second and third characters are ":\", the target when it holds no
// colon. So "C:\NewCD\" with "a:b" fails on the target alone, while "AB:\CD\" fails because its
// colon is the third character. An empty target is accepted, an empty root is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathChecks,
    testing::Values(CheckCase{"C:\\NewCD\\", "", true, ""},
                    CheckCase{"Noname\\Welcome.txt", "", false, absolute},
                    CheckCase{"Noname\\Welcome.txt", "C:\\New CD", false, absolute + "\r\n" + relative},
                    CheckCase{"C:\\NewCD\\", "C:\\New CD", false, relative},
                    CheckCase{"C:\\NewCD\\", "Noname\\Welcome.txt", true, ""},
                    CheckCase{"C:", "", false, absolute},          // a drive letter and colon alone
                    CheckCase{"C:/NewCD", "", false, absolute},    // forward slash
                    CheckCase{"\\\\server\\share", "", false, absolute},
                    CheckCase{"", "", false, absolute},
                    CheckCase{"1:\\", "", true, ""},               // any first character passes
                    // ":\\" counts only as the 2nd and 3rd characters
                    CheckCase{"AB:\\CD\\", "", false, absolute},
                    CheckCase{"Backup C:\\CD\\", "", false, absolute},
                    CheckCase{":\\CD", "", false, absolute},
                    CheckCase{"AB:\\CD\\", "a:b", false, absolute + "\r\n" + relative},
                    CheckCase{"c:\\x", "a:b", false, relative},    // a colon anywhere in the target
                    CheckCase{"C:\\", "-", true, ""}));

TEST(StoredRoot, GetsOneBackslashUnlessItEndsInOne)
{
    // The function only appends: a root that already ends in a backslash, such as "C:\", comes
    // back unchanged.
    EXPECT_EQ(qlby::withTrailingBackslash("C:\\New CD"), "C:\\New CD\\");
    EXPECT_EQ(qlby::withTrailingBackslash("C:\\NewCD\\"), "C:\\NewCD\\");
    EXPECT_EQ(qlby::withTrailingBackslash("C:\\"), "C:\\");
}

TEST(WelcomeChoices, EnablingColumnsAndStoredKinds)
{
    using qlby::WelcomeChoice;
    // Each choice is one column of flags. The inner pair and the background path are on for click
    // and time alike; the delay belongs to time alone, the enter path and the position to click
    // alone.
    const auto none = qlby::enablingFor(WelcomeChoice::none);
    const auto click = qlby::enablingFor(WelcomeChoice::click);
    const auto time = qlby::enablingFor(WelcomeChoice::time);
    EXPECT_FALSE(none.innerPair || none.delay || none.backgroundPath || none.enterPath || none.position);
    EXPECT_TRUE(click.innerPair && click.backgroundPath && click.enterPath && click.position);
    EXPECT_FALSE(click.delay);
    EXPECT_TRUE(time.innerPair && time.delay && time.backgroundPath);
    EXPECT_FALSE(time.enterPath || time.position);

    EXPECT_EQ(qlby::choiceForKind("none"), WelcomeChoice::none);
    EXPECT_EQ(qlby::choiceForKind("click"), WelcomeChoice::click);
    EXPECT_EQ(qlby::choiceForKind("time"), WelcomeChoice::time);
    // Text that is neither "none" nor "click" falls through to time, so a difference in case is
    // enough to change the choice.
    EXPECT_EQ(qlby::choiceForKind("Click"), WelcomeChoice::time) << "compared exactly";
    EXPECT_EQ(qlby::choiceForKind(""), WelcomeChoice::time);

    // The first flag wins: when it is set the second is ignored. Only when it is clear does the
    // second decide between click and time.
    EXPECT_STREQ(qlby::kindFor(true, true), "none");
    EXPECT_STREQ(qlby::kindFor(true, false), "none");
    EXPECT_STREQ(qlby::kindFor(false, true), "click");
    EXPECT_STREQ(qlby::kindFor(false, false), "time");
}

TEST(WelcomeChoices, TheDelayListAndTheScrollRanges)
{
    // The size is asserted, not just expected, because the indexes 2 and 7 below would be out of
    // range in a shorter list.
    ASSERT_EQ(qlby::delayItems.size(), 8u);
    // setProjectDefaults stores index 2 and the text "3" separately, so reordering this list would
    // make the two disagree.
    EXPECT_STREQ(qlby::delayItems[2], "3") << "the default index names the default text";
    EXPECT_STREQ(qlby::delayItems[7], "20");
    // The maximum is the area's length less the picture's, so 600 - 150 leaves positions 0 to 450.
    // For 450 - 900 the difference is negative and is held at 0.
    EXPECT_EQ(qlby::positionMaximum(600, 150), 450);
    EXPECT_EQ(qlby::positionMaximum(450, 40), 410);
    EXPECT_EQ(qlby::positionMaximum(600, 600), 0);
    EXPECT_EQ(qlby::positionMaximum(600, 0), 600);
    EXPECT_EQ(qlby::positionMaximum(450, 900), 0) << "a picture larger than the area leaves no room";
}

// Works for any caption set that kit::captionList can turn into a range of C strings, so a caption
// added to a set is checked once the list includes it.
template <class Set>
void expectComplete(const Set& set)
{
    for (const char* caption : kit::captionList(set)) {
        // ASSERT stops before strlen could read a null pointer. It leaves only this helper, so the
        // calling test still goes on to the next set.
        ASSERT_NE(caption, nullptr);
        EXPECT_GT(std::strlen(caption), 0u);
    }
}

TEST(DialogCaptions, NoCaptionIsMissingAndTheGermanBytesAreWindows1252)
{
    expectComplete(qlby::welcomeDialogEnglish);
    expectComplete(qlby::welcomeDialogGerman);
    expectComplete(qlby::autorunDialogEnglish);
    expectComplete(qlby::autorunDialogGerman);
    expectComplete(qlby::browseDirEnglish);
    expectComplete(qlby::browseDirGerman);
    EXPECT_STREQ(qlby::welcomeDialogGerman.window, "Begr\xFC\xDFungsbild Optionen");
    // The literal is split because a hex escape takes every hex digit that follows: the b and e of
    // "bernehmen" would otherwise become part of it.
    EXPECT_STREQ(qlby::welcomeDialogGerman.apply, "\xDC" "bernehmen");
    EXPECT_STREQ(qlby::browseDirGerman.window, "W\xE4hle ein Verzeichnis");
    // The 16 blanks are part of the caption and must be the same in both languages; building them
    // by count makes a lost blank show up.
    EXPECT_EQ(std::string(qlby::welcomeDialogEnglish.tillTime), "..." + std::string(16, ' ') + "seconds");
    EXPECT_EQ(std::string(qlby::welcomeDialogGerman.tillTime), "..." + std::string(16, ' ') + "Sekunden");
}

} // namespace
