#pragma once
// UTF-8 and UTF-16, the two forms names take: the program's text is UTF-8
// on every system (Linux gives it, the Windows platform layer converts at
// the system's wide functions), and Joliet records UTF-16 big-endian, a
// character beyond U+FFFF as a surrogate pair.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace iso {

// The code point of the sequence at `at`, which moves past it; nothing for
// bytes that are not strict UTF-8 (an overlong form, a surrogate, beyond
// U+10FFFF, cut short), in which case `at` moves one byte on.
std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t& at);

// Nothing when some byte sequence is not strict UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view bytes);
// Bytes that are not UTF-8 become U+FFFD each.
std::u16string utf8ToUtf16Lossy(std::string_view bytes);
// Nothing when a surrogate stands alone.
std::optional<std::string> utf16ToUtf8(std::u16string_view units);
// A surrogate that stands alone becomes U+FFFD.
std::string utf16ToUtf8Lossy(std::u16string_view units);

void appendUtf8(std::string& out, char32_t code);
void appendUtf16(std::u16string& out, char32_t code);

constexpr bool highSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool lowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point at `at` of UTF-16 text, a pair taken as one, and how many
// units it takes. A surrogate that stands alone is taken as it is.
char32_t codePointAt(std::u16string_view units, std::size_t at, std::size_t& length);

} // namespace iso
