/*
 * Converts names between UTF-8 and UTF-16 by way of single code points. decodeUtf8 and codePointAt
 * read one code point and report how far to go on; appendUtf8 and appendUtf16 write one. The
 * whole-text functions join a reader to a writer and come in two kinds: the strict ones return
 * nothing for malformed input, the lossy ones put U+FFFD in its place.
 */
#include "iso/name_codec.h"

namespace iso {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes UTF-16, giving each code point and whether it is a lone surrogate.
template <class Each> void eachCodePoint(std::u16string_view units, Each each)
{
    // The step is in the body, as a code point takes one or two units.
    for (std::size_t i = 0; i < units.size();) {
        std::size_t length = 1;
        const char32_t code = codePointAt(units, i, length);
        // A joined pair is at least 0x10000, so a value still in the surrogate range had no
        // partner.
        each(code, lowSurrogate(code) || highSurrogate(code));
        i += length;
    }
}

} // namespace

// `at` must lie inside the text. It moves on even when decoding fails, so loops over the text come
// to an end.
std::optional<char32_t> decodeUtf8(std::string_view bytes, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int more = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The lead byte's high bits tell how many bytes follow; `least` is the smallest code point
    // that needs this length.
    if ((lead & 0xE0) == 0xC0) {
        more = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, code = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte without a lead, or a lead of 0xF8 and above.
        ++at;
        return std::nullopt;
    }
    // A lead of 0xE2 needs two more bytes, so with only two left, itself included, the sequence is
    // cut short.
    if (bytes.size() - at <= static_cast<std::size_t>(more)) {
        ++at;
        return std::nullopt;
    }
    for (int k = 1; k <= more; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so in C3 41 the 'A' is still read afterwards.
            ++at;
            return std::nullopt;
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // Only the finished value shows these errors: C0 80 gives 0, below its least of 0x80, and F4
    // 90 80 80 gives 0x110000.
    if (code < least || lowSurrogate(code) || highSurrogate(code) || code > 0x10FFFF) {
        ++at;
        return std::nullopt;
    }
    at += 1 + more;
    return code;
}

// Does not check the code point: a lone surrogate is written as three bytes, so callers have to
// deal with it.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t code)
{
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

char32_t codePointAt(std::u16string_view units, std::size_t at, std::size_t& length)
{
    const char32_t unit = units[at];
    length = 1;
    if (highSurrogate(unit) && at + 1 < units.size() && lowSurrogate(units[at + 1])) {
        length = 2;
        // The reverse of appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (units[at + 1] - 0xDC00);
    }
    return unit;
}

std::optional<std::u16string> utf8ToUtf16(std::string_view bytes)
{
    std::u16string units;
    // Enough for any input, since no UTF-8 sequence gives more units than it has bytes.
    units.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::optional<char32_t> code = decodeUtf8(bytes, at);
        if (!code)
            return std::nullopt;
        appendUtf16(units, *code);
    }
    return units;
}

std::u16string utf8ToUtf16Lossy(std::string_view bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    // E2 82 at the end of the text gives two U+FFFD, one for each byte.
    for (std::size_t at = 0; at < bytes.size();)
        appendUtf16(units, decodeUtf8(bytes, at).value_or(replacement));
    return units;
}

std::optional<std::string> utf16ToUtf8(std::u16string_view units)
{
    std::string bytes;
    // Only a first guess: a unit such as U+20AC takes three bytes, and the string then grows.
    bytes.reserve(units.size());
    bool alone = false;
    eachCodePoint(units, [&](char32_t code, bool lone) {
        // The walk cannot be broken off from in here, so the finding is kept and the bytes are
        // dropped at the end.
        alone = alone || lone;
        appendUtf8(bytes, code);
    });
    if (alone)
        return std::nullopt;
    return bytes;
}

std::string utf16ToUtf8Lossy(std::u16string_view units)
{
    std::string bytes;
    bytes.reserve(units.size());
    eachCodePoint(units, [&](char32_t code, bool lone) { appendUtf8(bytes, lone ? replacement : code); });
    return bytes;
}

} // namespace iso
