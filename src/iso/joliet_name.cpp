/*
 * Checks names against the limits of Joliet and Windows and converts them to their recorded form.
 * A file or folder name is refused with a reason and never altered, whereas a volume label is
 * repaired. The conversion to bytes checks nothing itself, so an unsuitable name passes through it
 * unchanged. No state is kept between calls.
 */
#include "iso/joliet_name.h"

#include "iso/case_fold.h"
#include "iso/name_codec.h"

#include <algorithm>
#include <array>

namespace iso {

namespace {

bool reservedByJoliet(char16_t unit)
{
    return unit < 0x20 || unit == u'*' || unit == u'/' || unit == u':' || unit == u';' || unit == u'?' ||
           unit == u'\\';
}

bool reservedByWindows(char16_t unit)
{
    return unit == u'"' || unit == u'<' || unit == u'>' || unit == u'|';
}

} // namespace

std::optional<std::string> jolietNameProblem(std::u16string_view name)
{
    if (name.size() > jolietLongNameLength)
        return "the name is " + std::to_string(name.size()) +
               " characters long (UTF-16 units); Joliet as Windows reads it holds at most " +
               std::to_string(jolietLongNameLength);
    for (const char16_t unit : name) {
        // Tested ahead of the reserved set, which also covers these units, so that no raw control
        // character lands in the message.
        if (unit < 0x20)
            return std::string("the name holds a control character, which Joliet does not allow");
        if (reservedByJoliet(unit))
            return std::string("the name holds \"") + static_cast<char>(unit) + "\", which Joliet does not allow";
        if (reservedByWindows(unit))
            return std::string("the name holds '") + static_cast<char>(unit) + "', which Windows does not allow";
    }
    // back() needs a non-empty name; an empty one passes every test here and yields no problem.
    if (!name.empty() && (name.back() == u'.' || name.back() == u' '))
        return std::string("the name ends with ") + (name.back() == u'.' ? "a dot" : "a blank") +
               ", which Windows drops";
    if (windowsDeviceName(name))
        return std::string(deviceNameProblem);
    return std::nullopt;
}

bool windowsDeviceName(std::u16string_view name)
{
    // Without a dot, find gives npos and substr keeps the whole name; ".con" leaves an empty stem,
    // which matches no device.
    std::u16string_view stem = name.substr(0, name.find(u'.'));
    while (!stem.empty() && stem.back() == u' ')
        stem.remove_suffix(1);
    const std::u16string folded = foldCase(stem);
    static constexpr std::array<std::u16string_view, 6> plain{u"con", u"prn", u"aux", u"nul", u"conin$", u"conout$"};
    for (const std::u16string_view device : plain)
        if (folded == device)
            return true;
    // The exact length keeps "com" and "com10" ordinary names, and makes folded[3] valid below.
    if (folded.size() != 4 || !(folded.starts_with(u"com") || folded.starts_with(u"lpt")))
        return false;
    const char16_t digit = folded[3];
    return (digit >= u'0' && digit <= u'9') || digit == 0x00B9 || digit == 0x00B2 || digit == 0x00B3;
}

std::string jolietIdentifier(std::u16string_view name)
{
    std::string bytes;
    bytes.reserve(2 * name.size());
    for (const char16_t unit : name) {
        // U+0141 becomes the bytes 01 41; no terminator is added.
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

std::u16string jolietVolumeId(std::u16string_view label)
{
    std::size_t length = std::min(label.size(), jolietVolumeIdLength);
    // A longer label has length 16 here, so both indexes are in range; a pair at units 15 and 16
    // cuts it to 15.
    if (length < label.size() && highSurrogate(label[length - 1]) && lowSurrogate(label[length]))
        --length;
    std::u16string id(label.substr(0, length));
    for (char16_t& unit : id)
        if (reservedByJoliet(unit))
            unit = u'_';
    return id;
}

} // namespace iso
