#pragma once
// Facts of the machine that the windows ask for: the primary screen's size
// and the time of day.
namespace kit {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

Size primaryScreenSize();

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The local time.
TimeOfDay timeOfDay();

} // namespace kit
