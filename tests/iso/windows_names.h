#pragma once
// Names as Windows and old CD readers see them, written apart from qlbyiso's
// own rules so that the fuzz target and the property test can hold the
// image writer to them: what Windows refuses to create or opens as a
// device, what an ISO 9660 file identifier may be, strict UTF-8, and names
// that Windows takes for the same one.
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>

namespace isotest {

// Strict UTF-8 to code points, by the table of well-formed byte sequences
// (Unicode 3.9): nothing for any other byte sequence.
inline std::optional<std::u32string> strictUtf8(std::string_view bytes)
{
    std::u32string out;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < bytes.size()) {
        const unsigned b = at(i);
        std::size_t more = 0;
        unsigned lo = 0x80, hi = 0xBF;
        char32_t code = 0;
        if (b < 0x80) {
            out += char32_t(b);
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            more = 1, code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2, code = b & 0x0F;
            if (b == 0xE0)
                lo = 0xA0;
            if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3, code = b & 0x07;
            if (b == 0xF0)
                lo = 0x90;
            if (b == 0xF4)
                hi = 0x8F;
        } else {
            return std::nullopt;
        }
        if (i + more >= bytes.size())
            return std::nullopt;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned c = at(i + k);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
                return std::nullopt;
            code = (code << 6) | (c & 0x3F);
        }
        out += code;
        i += more + 1;
    }
    return out;
}

// How many UTF-16 units the code points take.
inline std::size_t utf16Length(std::u32string_view codes)
{
    std::size_t n = 0;
    for (const char32_t c : codes)
        n += c > 0xFFFF ? 2 : 1;
    return n;
}

// The part of a name before its first dot, blanks at its end dropped: what
// Windows compares with the device names.
inline std::u32string deviceStem(std::u32string_view name)
{
    std::u32string stem(name.substr(0, name.find(U'.')));
    while (!stem.empty() && stem.back() == U' ')
        stem.pop_back();
    return stem;
}

inline std::u32string upperAscii(std::u32string text)
{
    for (char32_t& c : text)
        if (c >= U'a' && c <= U'z')
            c -= 0x20;
    return text;
}

// The names Windows opens as devices, in any letter case, whatever follows
// the first dot: CON PRN AUX NUL, COM0-9 and LPT0-9 (1 to 3 also as
// superscripts), CONIN$ and CONOUT$.
inline bool windowsDevice(std::u32string_view name)
{
    const std::u32string stem = upperAscii(deviceStem(name));
    if (stem == U"CON" || stem == U"PRN" || stem == U"AUX" || stem == U"NUL" || stem == U"CONIN$" ||
        stem == U"CONOUT$")
        return true;
    if (stem.size() != 4 || (stem.substr(0, 3) != U"COM" && stem.substr(0, 3) != U"LPT"))
        return false;
    const char32_t d = stem[3];
    return (d >= U'0' && d <= U'9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
}

// Why Windows cannot hold a file or folder of this name as it is: nothing
// when it can.
inline std::optional<std::string> windowsRefusal(std::u32string_view name)
{
    if (name.empty() || name == U"." || name == U"..")
        return "no name";
    if (utf16Length(name) > 255)
        return "longer than 255 units";
    for (const char32_t c : name) {
        if (c < 0x20)
            return "a control character";
        if (std::u32string_view(U"<>:\"/\\|?*").find(c) != std::u32string_view::npos)
            return "a reserved character";
        if (c >= 0xD800 && c <= 0xDFFF)
            return "a surrogate";
    }
    if (name.back() == U'.' || name.back() == U' ')
        return "a trailing dot or blank, which Windows drops";
    if (windowsDevice(name))
        return "a device name";
    return std::nullopt;
}

// The device names DOS knows in an 8.3 name's name part.
inline bool dosDevice(std::string_view name)
{
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL")
        return true;
    return name.size() == 4 && (name.substr(0, 3) == "COM" || name.substr(0, 3) == "LPT") && name[3] >= '1' &&
           name[3] <= '9';
}

inline bool dCharacters(std::string_view text)
{
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Why an identifier of the ISO 9660 tree is no 8.3 name an old reader takes:
// a file "NAME.EXT;1" (name up to 8, extension up to 3, not both empty), a
// folder "NAME" (1 to 8); d-characters only; no DOS device.
inline std::optional<std::string> isoIdentifierProblem(std::string_view id, bool folder)
{
    std::string_view name = id, extension;
    if (!folder) {
        if (id.size() < 3 || id.substr(id.size() - 2) != ";1")
            return "no version ;1";
        const std::string_view base = id.substr(0, id.size() - 2);
        const std::size_t dot = base.find('.');
        if (dot == std::string_view::npos)
            return "no dot";
        name = base.substr(0, dot);
        extension = base.substr(dot + 1);
        if (name.size() > 8 || extension.size() > 3 || (name.empty() && extension.empty()))
            return "not 8.3";
    } else if (name.empty() || name.size() > 8) {
        return "a folder name not of 1 to 8 characters";
    }
    if (!dCharacters(name) || !dCharacters(extension))
        return "not only d-characters";
    if (dosDevice(name))
        return "a DOS device name";
    return std::nullopt;
}

// A name as Windows compares names: each code point upper-cased by the C
// library's Unicode tables (a UTF-8 locale must be set), which are not the
// image writer's.
inline std::u32string windowsCompared(std::u32string_view name)
{
    std::u32string out;
    // Windows' up-case table (Microsoft's exFAT documentation, section
    // 7.2.5.1) leaves the dotless ı as it is, where the C library makes it I:
    // the one code point where the two part.
    for (const char32_t c : name)
        out += c == U'\u0131' ? c : char32_t(std::towupper(static_cast<std::wint_t>(c)));
    return out;
}

} // namespace isotest
