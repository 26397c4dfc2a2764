#include "startup/wander_step.h"

namespace qlby {

WanderFields wanderStart(const WindowPlace& window, const ScreenSize& screen)
{
    WanderFields fields;
    fields.centreX = window.left + window.width / 2;
    fields.centreY = window.top + window.height / 2;
    fields.screenMidX = screen.width / 2;
    fields.screenMidY = screen.height / 2;
    return fields;
}

WindowPlace wanderStep(WanderFields& fields, WindowPlace window, const RandomDraw& draw,
                       const kit::Handler<ScreenSize()>& screenNow)
{
    fields.centreX = window.left + window.width / 2;
    fields.centreY = window.top + window.height / 2;
    // The centre at the middle counts as right of and below it.
    const std::int32_t rx = draw(10);
    fields.driftX += fields.centreX < fields.screenMidX ? rx - 4 : rx - 6;
    const std::int32_t ry = draw(10);
    fields.driftY += fields.centreY < fields.screenMidY ? ry - 4 : ry - 6;
    const std::int32_t sx = draw(2);
    window.left += fields.driftX > 0 ? sx + 1 : -(sx + 1);
    const std::int32_t sy = draw(2);
    window.top += fields.driftY > 0 ? sy + 1 : -(sy + 1);

    const ScreenSize screen = screenNow();
    if (window.left < 0)
        window.left = 0;
    if (window.left > screen.width - window.width)
        window.left = screen.width - window.width;
    if (window.top < 0)
        window.top = 0;
    if (window.top > screen.height - window.height)
        window.top = screen.height - window.height;
    return window;
}

std::int32_t WanderRandom::next(std::int32_t range)
{
    // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus.
    state_ = state_ * 134775813u + 1u;
    // The high bits are the best ones of this generator: scale them to the range.
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(range)) >> 32);
}

std::uint32_t timeOfDaySeed(int hour, int minute, int second, int millisecond)
{
    // The last value of a day, 23:59:59.999, gives 86399999, which fits an int.
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

} // namespace qlby
