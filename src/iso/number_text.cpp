#include "iso/number_text.h"

namespace iso {

std::string thousands(std::uint64_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

std::string megabytes(std::uint64_t bytes)
{
    // Tenths, rounded, in whole numbers: no floating-point formatting needed.
    const std::uint64_t tenths = (bytes * 10 + 524288) / 1048576;
    return thousands(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

} // namespace iso
