#pragma once
// The parts of a folder list that need no system: a full path split into its
// levels, the items shown for a folder and its sub-folders, and the order of
// folder names. Paths are Windows paths in Windows-1252: a drive root "C:\"
// or a share root "\\server\share", then names joined by backslashes.
#include <cstddef>
#include <string>
#include <vector>

namespace kit {

// Without trailing backslashes, except the one of a drive root ("C:\").
std::string withoutTrailingBackslash(const std::string& path);

// The levels of a full path, root first: "C:\Data\Pics" gives "C:\", "Data"
// and "Pics"; "C:\" gives "C:\" alone. Empty names (doubled backslashes)
// are left out.
std::vector<std::string> folderLevels(const std::string& path);

// The full path of a folder inside `folder`.
std::string childPath(const std::string& folder, const std::string& name);

// Compared as the file system does: letters without regard to case (A to Z
// and the accented letters of Windows-1252).
bool equalIgnoringCase(const std::string& a, const std::string& b);
bool lessIgnoringCase(const std::string& a, const std::string& b);
// In that order; names equal but for case keep a fixed order by their bytes.
void sortFolderNames(std::vector<std::string>& names);

struct FolderItem {
    std::string text; // as shown: the name indented by its level
    std::string path; // the folder it stands for
};

struct FolderItems {
    std::vector<FolderItem> items;
    std::size_t current = 0; // the folder's own item
};

// Spaces per level of indentation.
inline constexpr std::size_t folderIndent = 2;

// The items a folder list shows for a folder: its levels from the root down
// to itself, each indented by its depth, then its sub-folders, sorted, one
// level deeper.
FolderItems folderItems(const std::string& folder, std::vector<std::string> subFolders);

} // namespace kit
