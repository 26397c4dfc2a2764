/*
 * Formats counts and sizes for messages, using whole-number arithmetic only.
 */
#include "iso/number_text.h"

namespace iso {

std::string thousands(std::uint64_t n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // With seven digits, commas go before the second and the fifth, where six and three digits
        // are left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string megabytes(std::uint64_t bytes)
{
    // Tenths, rounded, in whole numbers: no floating-point formatting needed.
    const std::uint64_t tenths = (bytes * 10 + 524288) / 1048576;
    // 1572864 bytes make 15 tenths, shown as "1.5 MB".
    return thousands(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

} // namespace iso
