/*
 * Maps the first settings line to a kind, tests whether the enter picture fills the welcome
 * screen, and turns seconds into a capped timer interval.
 */
#include "startup/welcome_rules.h"

namespace qlby {

WelcomeKind welcomeKindOf(std::string_view line)
{
    if (line == "click")
        return WelcomeKind::click;
    if (line == "time")
        return WelcomeKind::time;
    if (line == "none")
        return WelcomeKind::none;
    return WelcomeKind::other;
}

bool enterCoversScreen(int enterWidth, int enterHeight)
{
    return enterWidth == welcomeWidth && enterHeight == welcomeHeight;
}

unsigned delayInterval(std::int32_t seconds)
{
    constexpr std::int64_t longest = 0x7FFFFFFF; // USER_TIMER_MAXIMUM
    if (seconds <= 0)
        return 0;
    // Widened before multiplying: 2147484 seconds make 2147484000 ms, just above the limit, and
    // are capped.
    const std::int64_t milliseconds = static_cast<std::int64_t>(seconds) * 1000;
    return static_cast<unsigned>(milliseconds > longest ? longest : milliseconds);
}

} // namespace qlby
