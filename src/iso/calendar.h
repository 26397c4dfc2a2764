#pragma once
// A moment in Unix seconds as a calendar date and time in UTC, for the dates
// the records carry.
#include <cstdint>

namespace iso {

struct DateTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

DateTime utcDateTime(std::int64_t unixSeconds);

} // namespace iso
