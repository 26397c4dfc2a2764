#pragma once
// Rules of the welcome screen that need no window: the kinds, when the
// background is needed, the delay timer's interval, the launcher's failure text.
#include <cstdint>
#include <string>
#include <string_view>

namespace qlby {

// What the launcher shows when the shell cannot open the target.
inline constexpr std::string_view launchFailedText = "could not execute file or open dir";

enum class WelcomeKind { click, time, none, other };

// The first line of qlby.ini, compared exactly: "Click" or "click " is other.
WelcomeKind welcomeKindOf(std::string_view line);

inline constexpr int welcomeWidth = 600;
inline constexpr int welcomeHeight = 450;

// An enter picture of exactly the screen's size covers it: no background then.
bool enterCoversScreen(int enterWidth, int enterHeight);

// The timer interval for a delay in seconds. No timer (0) for a delay of 0
// or less; at most the longest interval a Windows timer takes.
unsigned delayInterval(std::int32_t seconds);

} // namespace qlby
