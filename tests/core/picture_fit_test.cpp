#include "kit/picture_fit.h"

#include <gtest/gtest.h>

namespace {

using kit::PictureFit;
using kit::Rect;

struct FitCase {
    int pw, ph, cw, ch;
    PictureFit fit;
    Rect expected;
};

class PictureDrawRect : public testing::TestWithParam<FitCase> {};

TEST_P(PictureDrawRect, Rect)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(kit::pictureDrawRect(c.pw, c.ph, c.cw, c.ch, c.fit), c.expected);
}

constexpr PictureFit plain{};
constexpr PictureFit stretched{true, false, false};
constexpr PictureFit preview{true, true, true}; // proportional, centred, stretched
constexpr PictureFit centred{false, false, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDrawRect,
    testing::Values(
        // Plain: the picture's own size at the top-left corner.
        FitCase{150, 40, 600, 450, plain, {0, 0, 150, 40}},
        FitCase{800, 600, 600, 450, plain, {0, 0, 800, 600}},
        // Stretched to the control, proportions not kept.
        FitCase{800, 600, 600, 450, stretched, {0, 0, 600, 450}},
        FitCase{300, 300, 600, 450, stretched, {0, 0, 600, 450}},
        // Proportional and centred: the largest size that fits, cut to whole pixels.
        FitCase{600, 450, 600, 450, preview, {0, 0, 600, 450}},
        FitCase{300, 300, 600, 450, preview, {75, 0, 450, 450}},
        FitCase{800, 600, 600, 450, preview, {0, 0, 600, 450}},
        FitCase{1000, 100, 600, 450, preview, {0, 195, 600, 60}},
        FitCase{100, 1000, 600, 450, preview, {277, 0, 45, 450}},
        FitCase{7, 3, 600, 450, preview, {0, 96, 600, 257}},
        // Centred without stretching: a 32 x 32 icon in a 48 x 48 area.
        FitCase{32, 32, 48, 48, centred, {8, 8, 32, 32}},
        // Proportional without stretching shrinks only what is too large.
        FitCase{150, 40, 600, 450, PictureFit{false, true, false}, {0, 0, 150, 40}},
        FitCase{1200, 450, 600, 450, PictureFit{false, true, false}, {0, 0, 600, 225}}));

} // namespace
