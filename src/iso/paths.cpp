/*
 * Takes paths apart and compares them purely as text, without asking the file system. PathStyle
 * supplies the separators and whether case counts; ignoring case also switches on the handling of
 * drive letters. Trailing separators are trimmed first, so "cd/" and "cd" give the same answers.
 */
#include "iso/paths.h"

#include "iso/case_fold.h"
#include "iso/name_codec.h"

namespace iso {

namespace {

std::string_view trimSeparators(std::string_view path, PathStyle style)
{
    // Stops at one character so that the root "/" does not become empty.
    while (path.size() > 1 && style.separators.find(path.back()) != std::string_view::npos)
        path.remove_suffix(1);
    return path;
}

// The path as the file system compares it: case folded where case does not
// count (separators are ASCII and stay where they are).
std::string comparable(std::string_view path, PathStyle style)
{
    if (!style.ignoreCase)
        return std::string(path);
    const std::optional<std::u16string> units = utf8ToUtf16(path);
    // A path that is not valid UTF-8 cannot be folded and is compared byte for byte.
    return units ? utf16ToUtf8Lossy(foldCase(*units)) : std::string(path);
}

} // namespace

std::string lastName(std::string_view path, PathStyle style)
{
    path = trimSeparators(path, style);
    const std::size_t cut = path.find_last_of(style.separators);
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    // "C:\" has been trimmed to "C:" by now and has no name of its own.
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
    // The separator stays here, since "C:" without it would mean the current folder of that drive.
    if (cut == 0 || (style.ignoreCase && cut == 2 && path[1] == ':'))
        return std::string(path.substr(0, cut + 1)); // "/" or "C:\"
    return std::string(path.substr(0, cut));
}

std::optional<std::string> imageBeside(std::string_view folder, PathStyle style)
{
    const std::string name = lastName(folder, style);
    // A root or drive has no name to build on, and "." or ".." would give an image named after the
    // dots.
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    // "/data/cd/" gives "/data/cd.iso", next to the folder and not in it.
    return std::string(trimSeparators(folder, style)) + ".iso";
}

// Both paths must be given in the same full form, as ".." and relative parts are not resolved
// here.
bool isWithin(std::string_view folderPath, std::string_view fullPath, PathStyle style)
{
    const std::string folderText = comparable(trimSeparators(folderPath, style), style);
    const std::string pathText = comparable(fullPath, style);
    const std::string_view folder = folderText, path = pathText;
    if (!path.starts_with(folder))
        return false;
    // A common beginning is not enough: "/cd2/x.iso" starts with "/cd" but goes on with '2'. A
    // root such as "/" already ends in a separator, so whatever follows lies within it.
    return path.size() == folder.size() ||
           style.separators.find(folder.back()) != std::string_view::npos ||
           style.separators.find(path[folder.size()]) != std::string_view::npos;
}

} // namespace iso
