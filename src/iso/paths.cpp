#include "iso/paths.h"

namespace iso {

namespace {

std::string_view trimSeparators(std::string_view path, PathStyle style)
{
    while (path.size() > 1 && style.separators.find(path.back()) != std::string_view::npos)
        path.remove_suffix(1);
    return path;
}

unsigned char folded(char c, bool ignoreCase)
{
    auto b = static_cast<unsigned char>(c);
    if (ignoreCase && ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)))
        b -= 0x20;
    return b;
}

} // namespace

std::string lastName(std::string_view path, PathStyle style)
{
    path = trimSeparators(path, style);
    const std::size_t cut = path.find_last_of(style.separators);
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    if (style.ignoreCase && name.size() == 2 && name[1] == ':')
        return ""; // a drive
    return std::string(name);
}

std::string folderPart(std::string_view path, PathStyle style)
{
    path = trimSeparators(path, style);
    const std::size_t cut = path.find_last_of(style.separators);
    if (cut == std::string_view::npos)
        return "";
    if (cut == 0 || (style.ignoreCase && cut == 2 && path[1] == ':'))
        return std::string(path.substr(0, cut + 1)); // "/" or "C:\"
    return std::string(path.substr(0, cut));
}

bool isWithin(std::string_view folder, std::string_view path, PathStyle style)
{
    folder = trimSeparators(folder, style);
    if (path.size() < folder.size())
        return false;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (folded(folder[i], style.ignoreCase) != folded(path[i], style.ignoreCase))
            return false;
    return path.size() == folder.size() ||
           style.separators.find(folder.back()) != std::string_view::npos ||
           style.separators.find(path[folder.size()]) != std::string_view::npos;
}

} // namespace iso
