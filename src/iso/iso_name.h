#pragma once
// Names of the ISO 9660 view: upper-case d-characters (A-Z, 0-9, _), files
// as 8.3 NAME.EXT;1, folders up to 8 characters, and the order ECMA-119 9.3
// gives directory records.
#include <cstddef>
#include <string>
#include <string_view>

namespace iso {

constexpr std::size_t isoNameLength = 8;
constexpr std::size_t isoExtensionLength = 3;
constexpr std::size_t isoVolumeIdLength = 32;

// An 8.3 name before it is made unique in its folder. A folder's extension
// is empty; it shares the folder's namespace with the files.
struct ShortName {
    std::string name;
    std::string extension;
    bool operator==(const ShortName&) const = default;
    auto operator<=>(const ShortName&) const = default;
};

// Each character as d-characters: letters upper-cased, accented Latin
// letters without their accents (one or two letters), all else '_' (a
// surrogate pair too is one character).
std::string dCharacters(std::u16string_view text);

// The extension follows the last dot unless that dot comes first.
ShortName shortFileName(std::u16string_view name);
ShortName shortFolderName(std::u16string_view name);

// "NAME.EXT;1" for a file (the dot even without extension), "NAME" for a folder.
std::string fileIdentifier(const ShortName& name);
std::string folderIdentifier(const ShortName& name);

std::string isoVolumeId(std::u16string_view label);

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, which DOS and Windows open as
// devices whatever the extension.
bool dosDeviceName(const ShortName& name);

// 9.3: the name part, then the extension, each padded with blanks, then the
// version, higher first.
bool isoIdentifierLess(std::string_view a, std::string_view b);

} // namespace iso
