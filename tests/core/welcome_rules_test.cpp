/*
 * Checks three rules of the welcome screen: which kind a settings line names, when the enter
 * picture fills the screen, and how a delay in seconds becomes a timer interval.
 */
#include "startup/welcome_rules.h"

#include <gtest/gtest.h>

namespace {

using qlby::WelcomeKind;

TEST(WelcomeKindOf, ComparesTheWholeLineExactly)
{
    EXPECT_EQ(qlby::welcomeKindOf("click"), WelcomeKind::click);
    EXPECT_EQ(qlby::welcomeKindOf("time"), WelcomeKind::time);
    EXPECT_EQ(qlby::welcomeKindOf("none"), WelcomeKind::none);
    // Case, blanks and a byte order mark all count, so none of these is mended into a known kind.
    for (const char* other : {"Click", "CLICK", "click ", " click", "\xEF\xBB\xBF" "click", "", "clic", "timer"})
        EXPECT_EQ(qlby::welcomeKindOf(other), WelcomeKind::other) << other;
}

TEST(EnterCoversScreen, OnlyAtExactlyTheScreensSize)
{
    EXPECT_TRUE(qlby::enterCoversScreen(600, 450));
    EXPECT_FALSE(qlby::enterCoversScreen(600, 449));
    EXPECT_FALSE(qlby::enterCoversScreen(599, 450));
    EXPECT_FALSE(qlby::enterCoversScreen(600, 200));
    EXPECT_FALSE(qlby::enterCoversScreen(150, 40));
}

// Zero and negative delays give 0, and too large ones are capped: 2147484 * 1000 is 2147484000,
// above the limit of 2147483647.
TEST(DelayInterval, SecondsToMillisecondsWithinWhatATimerTakes)
{
    EXPECT_EQ(qlby::delayInterval(1), 1000u);
    EXPECT_EQ(qlby::delayInterval(3), 3000u);
    EXPECT_EQ(qlby::delayInterval(20), 20000u);
    EXPECT_EQ(qlby::delayInterval(0), 0u) << "no timer";
    EXPECT_EQ(qlby::delayInterval(-5), 0u) << "a negative delay runs no timer either";
    EXPECT_EQ(qlby::delayInterval(2147483), 2147483000u);
    EXPECT_EQ(qlby::delayInterval(2147484), 0x7FFFFFFFu) << "would not fit in 31 bits";
    EXPECT_EQ(qlby::delayInterval(2147483647), 0x7FFFFFFFu);
}

} // namespace
