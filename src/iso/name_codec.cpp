#include "iso/name_codec.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace iso {

namespace {

// 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

std::optional<std::u16string> Windows1252Codec::toUcs2(std::string_view bytes) const
{
    std::u16string units;
    units.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char16_t unit = b;
        if (b >= 0x80 && b <= 0x9F) {
            unit = cp1252High[b - 0x80];
            if (unit == 0)
                return std::nullopt;
        }
        units.push_back(unit);
    }
    return units;
}

std::optional<std::string> toWindows1252(std::u16string_view units)
{
    std::string bytes;
    bytes.reserve(units.size());
    for (const char16_t unit : units) {
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes += static_cast<char>(unit);
            continue;
        }
        const char16_t* const end = std::end(cp1252High);
        const char16_t* const found = std::find(std::begin(cp1252High), end, unit);
        if (found == end)
            return std::nullopt;
        bytes += static_cast<char>(0x80 + (found - std::begin(cp1252High)));
    }
    return bytes;
}

std::optional<std::u16string> Utf8Codec::toUcs2(std::string_view bytes) const
{
    std::u16string units;
    units.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int more = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, code = lead & 0x0F, least = 0x800;
        } else {
            return std::nullopt; // four-byte forms lie beyond U+FFFF; the rest is not UTF-8
        }
        if (bytes.size() - i <= static_cast<std::size_t>(more))
            return std::nullopt;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        units.push_back(static_cast<char16_t>(code));
        i += 1 + more;
    }
    return units;
}

} // namespace iso
