#include "iso/calendar.h"

namespace iso {

namespace {

// n divided by d > 0, rounded down, and the rest (0 to d - 1). Computed with
// unsigned division only: the 32-bit program then carries no routine for
// signed 64-bit division.
struct FloorDivision {
    std::int64_t quotient;
    std::int64_t rest;
};

FloorDivision floorDivide(std::int64_t n, std::uint32_t d)
{
    if (n >= 0)
        return {static_cast<std::int64_t>(static_cast<std::uint64_t>(n) / d),
                static_cast<std::int64_t>(static_cast<std::uint64_t>(n) % d)};
    const std::uint64_t below = ~static_cast<std::uint64_t>(n); // -n - 1, for any n
    return {-static_cast<std::int64_t>(below / d) - 1, static_cast<std::int64_t>(d - 1 - below % d)};
}

} // namespace

DateTime utcDateTime(std::int64_t unixSeconds)
{
    const FloorDivision byDay = floorDivide(unixSeconds, 86400);
    // Days to a civil date, counted in 400-year eras that start on 1 March.
    // Within an era every number is small.
    const FloorDivision byEra = floorDivide(byDay.quotient + 719468, 146097);
    const std::int64_t era = byEra.quotient;
    const auto dayOfEra = static_cast<std::uint32_t>(byEra.rest);
    const std::uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint32_t shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 is March
    const auto rest = static_cast<std::uint32_t>(byDay.rest);
    DateTime t;
    t.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    t.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

} // namespace iso
