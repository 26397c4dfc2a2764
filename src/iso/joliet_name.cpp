#include "iso/joliet_name.h"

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

char16_t foldUnit(char16_t unit)
{
    if ((unit >= u'a' && unit <= u'z') || (unit >= 0x00E0 && unit <= 0x00FE && unit != 0x00F7))
        return static_cast<char16_t>(unit - 0x20);
    switch (unit) {
    case 0x0161: return 0x0160; // š
    case 0x0153: return 0x0152; // œ
    case 0x017E: return 0x017D; // ž
    case 0x00FF: return 0x0178; // ÿ
    default: return unit;
    }
}

// CON, PRN, AUX, NUL, COM0-9 and LPT0-9 (with the digits 1-3 also in
// superscript) name devices, with any extension.
bool deviceName(std::u16string_view name)
{
    const std::u16string stem = foldCase(name.substr(0, name.find(u'.')));
    static constexpr std::array<std::u16string_view, 4> plain{u"CON", u"PRN", u"AUX", u"NUL"};
    for (const std::u16string_view device : plain)
        if (stem == device)
            return true;
    if (stem.size() != 4 || !(stem.starts_with(u"COM") || stem.starts_with(u"LPT")))
        return false;
    const char16_t digit = stem[3];
    return (digit >= u'0' && digit <= u'9') || digit == 0x00B9 || digit == 0x00B2 || digit == 0x00B3;
}

} // namespace

std::optional<std::string> jolietNameProblem(std::u16string_view name)
{
    if (name.size() > jolietNameLength)
        return "the name is " + std::to_string(name.size()) + " characters long; Joliet holds at most " +
               std::to_string(jolietNameLength);
    for (const char16_t unit : name) {
        if (unit < 0x20)
            return std::string("the name holds a control character, which Joliet does not allow");
        if (reservedByJoliet(unit))
            return std::string("the name holds \"") + static_cast<char>(unit) + "\", which Joliet does not allow";
        if (reservedByWindows(unit))
            return std::string("the name holds '") + static_cast<char>(unit) + "', which Windows does not allow";
    }
    if (!name.empty() && (name.back() == u'.' || name.back() == u' '))
        return std::string("the name ends with ") + (name.back() == u'.' ? "a dot" : "a blank") +
               ", which Windows drops";
    if (deviceName(name))
        return std::string("Windows keeps the name for a device");
    return std::nullopt;
}

std::u16string foldCase(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& unit : folded)
        unit = foldUnit(unit);
    return folded;
}

std::string jolietIdentifier(std::u16string_view name)
{
    std::string bytes;
    bytes.reserve(2 * name.size());
    for (const char16_t unit : name) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

std::u16string jolietVolumeId(std::u16string_view label)
{
    std::u16string id(label.substr(0, jolietVolumeIdLength));
    for (char16_t& unit : id)
        if (reservedByJoliet(unit))
            unit = u'_';
    return id;
}

} // namespace iso
