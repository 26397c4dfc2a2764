#include "startup/int_text.h"

#include "kit/failure.h"

namespace qlby {

std::optional<std::int32_t> parseInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a magnitude in 64 bits and stop as soon as it leaves the
    // range, so that no digit count can overflow.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string notAnIntegerText(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

std::int32_t toInteger(std::string_view text)
{
    if (const auto value = parseInteger(text))
        return *value;
    throw kit::Failure(notAnIntegerText(text));
}

} // namespace qlby
