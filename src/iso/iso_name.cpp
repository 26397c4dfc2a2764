/*
 * Turns UTF-16 names into the short upper-case names of ISO 9660 and puts finished identifiers in
 * order. Names and labels go through dCharacters, which maps them one character at a time, and are
 * cut to length afterwards. Two different names can come out the same, and nothing here tells them
 * apart. The comparison works the other way round, taking an identifier apart into name, extension
 * and version.
 */
#include "iso/iso_name.h"

#include "iso/name_codec.h"

#include <algorithm>
#include <charconv>

namespace iso {

namespace {

// U+00C0 to U+00FF without accents; '_' for the two signs among them, and
// '2' marks the letters written with two: the pair comes from twoLetters.
constexpr std::string_view latin1Letters = "AAAAAA2CEEEEIIIIDNOOOOO_OUUUUY22"
                                           "AAAAAA2CEEEEIIIIDNOOOOO_OUUUUY2Y";

// The default also serves appendDCharacters as its last resort, so a character without a mapping
// ends as '_'.
std::string_view twoLetters(char16_t unit)
{
    switch (unit) {
    case 0x00C6: case 0x00E6: return "AE";
    case 0x00DE: case 0x00FE: return "TH";
    case 0x00DF: return "SS";
    case 0x0152: case 0x0153: return "OE";
    default: return "_";
    }
}

void appendDCharacters(std::string& out, char16_t unit)
{
    if ((unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') || unit == u'_') {
        out += static_cast<char>(unit);
    } else if (unit >= u'a' && unit <= u'z') {
        out += static_cast<char>(unit - u'a' + u'A');
    } else if (unit >= 0x00C0 && unit <= 0x00FF) {
        // U+00E9 gives index 41, the tenth letter of the second row: 'E'.
        const char letter = latin1Letters[unit - 0x00C0];
        if (letter == '2')
            out += twoLetters(unit);
        else
            out += letter;
    } else {
        // Windows-1252's other letters, beyond Latin-1.
        switch (unit) {
        case 0x0160: case 0x0161: out += 'S'; break;
        case 0x017D: case 0x017E: out += 'Z'; break;
        case 0x0178: out += 'Y'; break;
        default: out += twoLetters(unit);
        }
    }
}

// Counts bytes, which are characters here because the text has already been reduced to ASCII.
std::string cut(std::string text, std::size_t length)
{
    if (text.size() > length)
        text.resize(length);
    return text;
}

struct Pieces {
    std::string_view name;
    std::string_view extension;
    std::string_view version;
};

// The pieces are views into id and last only as long as its text. "README.TXT;1" gives README, TXT
// and 1; a folder's identifier has neither dot nor semicolon, so its extension and version stay
// empty.
Pieces split(std::string_view id)
{
    Pieces pieces;
    const std::size_t semicolon = id.find(';');
    if (semicolon != std::string_view::npos) {
        pieces.version = id.substr(semicolon + 1);
        id = id.substr(0, semicolon);
    }
    const std::size_t dot = id.find('.');
    pieces.name = id.substr(0, dot);
    if (dot != std::string_view::npos)
        pieces.extension = id.substr(dot + 1);
    return pieces;
}

// -1, 0 or 1, the shorter one padded with blanks.
int comparePadded(std::string_view a, std::string_view b)
{
    const std::size_t length = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, so that bytes above 0x7F sort after ASCII whether or not char is signed.
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

unsigned versionNumber(std::string_view text)
{
    unsigned value = 0;
    // On failure from_chars leaves the value alone, so a missing version counts as 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::string dCharacters(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For a surrogate pair the high half yields the '_' and the low half is then skipped.
        appendDCharacters(out, text[i]);
        // A character beyond U+FFFF is one '_', not two.
        if (highSurrogate(text[i]) && i + 1 < text.size() && lowSurrogate(text[i + 1]))
            ++i;
    }
    return out;
}

ShortName shortFileName(std::u16string_view name)
{
    const std::size_t dot = name.rfind(u'.');
    // "archive.tar.gz" becomes ARCHIVE_ and GZ, the inner dot turning into '_' before the cut;
    // ".profile" becomes _PROFILE without an extension.
    if (dot == std::u16string_view::npos || dot == 0)
        return {cut(dCharacters(name), isoNameLength), ""};
    // The cut has to follow the conversion, since one character may become two letters.
    return {cut(dCharacters(name.substr(0, dot)), isoNameLength),
            cut(dCharacters(name.substr(dot + 1)), isoExtensionLength)};
}

// A folder name is not split at its dot: "v1.2" becomes V1_2.
ShortName shortFolderName(std::u16string_view name)
{
    return {cut(dCharacters(name), isoNameLength), ""};
}

std::string fileIdentifier(const ShortName& name)
{
    return name.name + "." + name.extension + ";1";
}

std::string folderIdentifier(const ShortName& name)
{
    return name.name;
}

std::string isoVolumeId(std::u16string_view label)
{
    return cut(dCharacters(label), isoVolumeIdLength);
}

// Compares with upper-case names only, so the name must already have been through dCharacters.
bool dosDeviceName(const ShortName& name)
{
    const std::string_view n = name.name;
    if (n == "CON" || n == "PRN" || n == "AUX" || n == "NUL")
        return true;
    return n.size() == 4 && (n.starts_with("COM") || n.starts_with("LPT")) && n[3] >= '1' && n[3] <= '9';
}

bool isoIdentifierLess(std::string_view a, std::string_view b)
{
    const Pieces x = split(a);
    const Pieces y = split(b);
    // Zero means equal and falls through to the next part; otherwise the sign decides.
    if (const int order = comparePadded(x.name, y.name))
        return order < 0;
    if (const int order = comparePadded(x.extension, y.extension))
        return order < 0;
    // Turned round on purpose: "A.TXT;2" comes before "A.TXT;1".
    return versionNumber(x.version) > versionNumber(y.version);
}

} // namespace iso
