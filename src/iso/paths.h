#pragma once
// Path text, the same on both systems but for the separators and whether
// case counts.
#include <optional>
#include <string>
#include <string_view>

namespace iso {

struct PathStyle {
    std::string_view separators;
    bool ignoreCase;
};

constexpr PathStyle posixPaths{"/", false};
// NTFS and FAT compare names without case (Unicode's simple case folding).
constexpr PathStyle windowsPaths{"\\/", true};

// The last name in the path, trailing separators ignored; empty for a root
// ("/", "C:\").
std::string lastName(std::string_view path, PathStyle style);
// The path without its last name; "" when there is no folder part.
std::string folderPart(std::string_view path, PathStyle style);
// FOLDER.iso beside the folder, trailing separators dropped; nothing when
// the path's last name names no folder ("", ".", "..", a root).
std::optional<std::string> imageBeside(std::string_view folder, PathStyle style);
// Whether `path` is `folder` or lies below it; both absolute and normalised.
bool isWithin(std::string_view folder, std::string_view path, PathStyle style);

} // namespace iso
