/*
 * Checks how a window drifts about the screen. wanderStart fills the fields from a window and a
 * screen size. Each wanderStep then takes the centre from the window it is given, changes the
 * drift by a random amount, moves the window by one or two pixels on each axis and clamps it to
 * the screen. Random numbers and the screen size come in as callables, so the tests can script
 * both.
 */
#include "startup/wander_step.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

namespace {

using qlby::ScreenSize;
using qlby::WanderFields;
using qlby::WindowPlace;

// Hands out the given numbers in order and records the ranges asked for.
struct ScriptedDraws {
    // Must hold at least as many numbers as the code draws, since front() on an empty deque is
    // undefined.
    std::deque<std::int32_t> numbers;
    std::vector<std::int32_t> ranges;
    qlby::RandomDraw draw()
    {
        // Captures this, so the ScriptedDraws object has to outlive the callable.
        return [this](std::int32_t range) {
            ranges.push_back(range);
            const std::int32_t n = numbers.front();
            numbers.pop_front();
            return n;
        };
    }
};

const ScreenSize screen{1024, 768};
auto fixedScreen()
{
    return [] { return screen; };
}

// The centre is 388 + 248 / 2 = 512 and 285 + 198 / 2 = 384. Odd sizes round down: 249 / 2 gives
// 124.
TEST(WanderStart, TakesTheCentreAndTheScreensMiddle)
{
    const WanderFields f = qlby::wanderStart({388, 285, 248, 198}, {1024, 768});
    EXPECT_EQ(f.driftX, 0);
    EXPECT_EQ(f.driftY, 0);
    EXPECT_EQ(f.centreX, 512);
    EXPECT_EQ(f.centreY, 384);
    EXPECT_EQ(f.screenMidX, 512);
    EXPECT_EQ(f.screenMidY, 384);
    EXPECT_EQ(qlby::wanderStart({0, 0, 249, 199}, {1025, 769}).centreX, 124) << "integer division";
}

// The order is drift x, drift y, step x, step y. The scripted draws of the other tests rely on it.
TEST(WanderStep, DrawsExactlyFourNumbersInOrder)
{
    WanderFields f = qlby::wanderStart({388, 285, 248, 198}, screen);
    ScriptedDraws draws{{9, 0, 1, 0}, {}};
    qlby::wanderStep(f, {388, 285, 248, 198}, draws.draw(), fixedScreen());
    EXPECT_EQ(draws.ranges, (std::vector<std::int32_t>{10, 10, 2, 2}));
    EXPECT_TRUE(draws.numbers.empty());
}

// One step with its four draws. The first two change the drift, and the last two plus 1 are the
// distance in pixels.
struct StepCase {
    const char* name;
    WindowPlace window;
    std::int32_t driftX, driftY; // before the step
    std::array<std::int32_t, 4> draws;
    std::int32_t expectDriftX, expectDriftY;
    WindowPlace expect;
};

class WanderSteps : public testing::TestWithParam<StepCase> {};

// The drift's sign after the change picks the direction. For PositiveDriftMovesRightAndDown, x
// goes from 3 to 3 + 9 - 6 = 6, which is above 0, so the window moves right by 1 + 1, from 600 to
// 602.
TEST_P(WanderSteps, DriftMoveAndClamp)
{
    const StepCase& c = GetParam();
    WanderFields f = qlby::wanderStart({388, 285, 248, 198}, screen);
    f.driftX = c.driftX;
    f.driftY = c.driftY;
    ScriptedDraws draws{{c.draws.begin(), c.draws.end()}, {}};
    const WindowPlace next = qlby::wanderStep(f, c.window, draws.draw(), fixedScreen());
    EXPECT_EQ(f.driftX, c.expectDriftX);
    EXPECT_EQ(f.driftY, c.expectDriftY);
    EXPECT_EQ(next, c.expect);
    // The centre is that of the window before the move, not of the place returned.
    EXPECT_EQ(f.centreX, c.window.left + c.window.width / 2);
    EXPECT_EQ(f.centreY, c.window.top + c.window.height / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WanderSteps,
    testing::Values(
        // Centred: the middle counts as right and below, so r - 6; drift 0 moves left and up.
        StepCase{"CentredCountsAsRightAndBelow", {388, 285, 248, 198}, 0, 0, {6, 6, 0, 1}, 0, 0, {387, 283, 248, 198}},
        StepCase{"CentredFallingDrift", {388, 285, 248, 198}, 0, 0, {0, 9, 1, 0}, -6, 3, {386, 286, 248, 198}},
        // Left of and above the middle: r - 4.
        StepCase{"LeftAndAbove", {100, 100, 248, 198}, 0, 0, {9, 4, 0, 0}, 5, 0, {101, 99, 248, 198}},
        StepCase{"PositiveDriftMovesRightAndDown", {600, 500, 248, 198}, 3, 2, {9, 9, 1, 1}, 6, 5, {602, 502, 248, 198}},
        // Clamped at each edge.
        StepCase{"ClampLeft", {0, 300, 248, 198}, -5, 0, {4, 4, 1, 0}, -5, -2, {0, 299, 248, 198}},
        StepCase{"ClampTop", {300, 1, 248, 198}, 0, -5, {4, 4, 0, 1}, 0, -5, {299, 0, 248, 198}},
        StepCase{"ClampRight", {775, 300, 248, 198}, 9, 0, {6, 4, 1, 0}, 9, -2, {776, 299, 248, 198}},
        StepCase{"ClampBottom", {300, 569, 248, 198}, 0, 9, {4, 6, 0, 1}, 0, 9, {299, 570, 248, 198}},
        // A window already beyond an edge is brought back.
        StepCase{"BeyondRightAndBottom", {2000, 2000, 248, 198}, 9, 9, {9, 9, 0, 0}, 12, 12, {776, 570, 248, 198}},
        StepCase{"BeyondLeftAndTop", {-50, -50, 248, 198}, -9, -9, {0, 0, 0, 0}, -13, -13, {0, 0, 248, 198}}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// The unclamped place would be 702, 502. The limits come from the size answered during the step,
// 800 - 248 = 552 and 600 - 198 = 402, not from the size given to wanderStart.
TEST(WanderStep, TheScreenSizeIsAskedAfterTheMove)
{
    WanderFields f = qlby::wanderStart({388, 285, 248, 198}, screen);
    ScriptedDraws draws{{9, 9, 1, 1}, {}};
    int asked = 0;
    const WindowPlace next = qlby::wanderStep(f, {700, 500, 248, 198}, draws.draw(), [&] {
        ++asked;
        return ScreenSize{800, 600}; // the screen became smaller
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(next, (WindowPlace{552, 402, 248, 198}));
}

TEST(WanderStep, ManyStepsNeverLeaveTheScreen)
{
    WindowPlace window{388, 285, 248, 198};
    WanderFields f = qlby::wanderStart(window, screen);
    std::uint32_t seed = 12345;
    std::set<std::int32_t> lefts;
    for (int tick = 0; tick < 20000; ++tick) {
        // A new generator for each tick, with seeds 10 apart. The first seed is fixed, so each run
        // takes the same path.
        qlby::WanderRandom random(seed += 10);
        window = qlby::wanderStep(f, window, [&](std::int32_t range) { return random.next(range); }, fixedScreen());
        ASSERT_GE(window.left, 0);
        ASSERT_GE(window.top, 0);
        ASSERT_LE(window.left, screen.width - window.width);
        ASSERT_LE(window.top, screen.height - window.height);
        lefts.insert(window.left);
    }
    EXPECT_GT(lefts.size(), 100u) << "it wanders";
}

// 100000 draws over ten values should give about 10000 each. The standard deviation is about 95,
// so 600 leaves ample room.
TEST(WanderRandom, UniformWithinTheRange)
{
    qlby::WanderRandom random(qlby::timeOfDaySeed(13, 45, 7, 250));
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t r = random.next(10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        ++counts[static_cast<std::size_t>(r)];
    }
    for (const int n : counts)
        EXPECT_NEAR(n, 10000, 600);
    // Milliseconds since midnight: 62 minutes are 3720 seconds, and 3 more with 4 ms make 3723004.
    EXPECT_EQ(qlby::timeOfDaySeed(1, 2, 3, 4), ((1u * 60 + 2) * 60 + 3) * 1000 + 4);
}

TEST(WanderRandom, TheSameSeedGivesTheSameNumbers)
{
    qlby::WanderRandom a(777), b(777), c(787);
    std::vector<std::int32_t> x, y, z;
    for (int i = 0; i < 8; ++i) {
        x.push_back(a.next(10));
        y.push_back(b.next(10));
        z.push_back(c.next(10));
    }
    EXPECT_EQ(x, y);
    // Seeds only 10 apart must already differ within eight draws.
    EXPECT_NE(x, z);
}

} // namespace
