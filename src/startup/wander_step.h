#pragma once
// One step of the wandering picture window: drift by chance towards the
// screen's middle, move a pixel or two, stay on the screen. Pure: the
// window's place, the screen size and the random source come in.
#include "kit/handler.h"

#include <cstdint>

namespace qlby {

struct WanderFields {
    std::int32_t driftX = 0;
    std::int32_t driftY = 0;
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::int32_t screenMidX = 0;
    std::int32_t screenMidY = 0;
};

struct WindowPlace {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct ScreenSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A uniform integer from 0 to range - 1.
using RandomDraw = kit::Handler<std::int32_t(std::int32_t range)>;

// The fields at creation, from the window's place and the screen's size.
WanderFields wanderStart(const WindowPlace& window, const ScreenSize& screen);

// Recomputes the centre, draws four numbers (drift x, drift y, move x,
// move y), moves and then keeps the window on the screen whose size
// `screenNow` tells at that moment. Returns the new place.
WindowPlace wanderStep(WanderFields& fields, WindowPlace window, const RandomDraw& draw,
                       const kit::Handler<ScreenSize()>& screenNow);

// The pseudo-random source: a linear congruential generator, seeded anew
// from the time of day on every step.
class WanderRandom {
public:
    explicit WanderRandom(std::uint32_t seed) : state_(seed) {}
    std::int32_t next(std::int32_t range);

private:
    std::uint32_t state_;
};

// The seed from a time of day: milliseconds since midnight.
std::uint32_t timeOfDaySeed(int hour, int minute, int second, int millisecond);

} // namespace qlby
