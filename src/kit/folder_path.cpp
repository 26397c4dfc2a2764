/*
 * Turns path strings into the rows of a folder list, by string work alone, without asking the
 * system whether a folder exists. folderItems brings the pieces together: it trims the path,
 * splits it into levels, joins these again step by step into each row's full path, then sorts the
 * sub-folders and puts them below. Comparing and sorting share one case folding, so names that
 * count as equal also sort next to each other.
 */
#include "kit/folder_path.h"

#include <algorithm>

namespace kit {

namespace {

bool isDriveRoot(const std::string& path)
{
    return path.size() == 3 && path[1] == ':' && path[2] == '\\';
}

// Where the root ends: "C:\" takes 3 characters, "\\server\share" up to
// the backslash after the share's name (or the end).
std::size_t rootLength(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':')
        return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
    // In "\\server\share\Data" the backslash after the server is at 8 and the one after the share
    // at 14, so the root is the first 14 characters.
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        const std::size_t server = path.find('\\', 2);
        if (server == std::string::npos)
            return path.size();
        const std::size_t share = path.find('\\', server + 1);
        return share == std::string::npos ? path.size() : share;
    }
    return 0;
}

// Windows-1252 letters folded to lower case.
unsigned char folded(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<unsigned char>(u + ('a' - 'A'));
    // 0xD7 is the multiplication sign, which stands among the capitals but has no lower case; 0xC9
    // becomes 0xE9.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<unsigned char>(u + 0x20);
    switch (u) {
    case 0x8A: return 0x9A; // S with caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z with caron
    case 0x9F: return 0xFF; // Y with diaeresis
    default: return u;
    }
}

} // namespace

std::string withoutTrailingBackslash(const std::string& path)
{
    std::string result = path;
    // "C:\Data\\" loses both backslashes, "C:\\" only one; a lone backslash stays, so the result
    // is not emptied.
    while (result.size() > 1 && result.back() == '\\' && !isDriveRoot(result))
        result.pop_back();
    if (result.size() == 2 && result[1] == ':')
        result += '\\'; // "C:" alone is the drive's root here
    return result;
}

std::vector<std::string> folderLevels(const std::string& path)
{
    std::vector<std::string> levels;
    const std::size_t root = rootLength(path);
    if (root > 0) {
        std::string top = path.substr(0, root);
        if (top.size() == 2 && top[1] == ':')
            top += '\\';
        levels.push_back(top);
    }
    std::size_t start = root;
    while (start < path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        // After a share root the scan starts on a backslash, so its first name is empty and must
        // be skipped.
        if (end > start)
            levels.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return levels;
}

std::string childPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\')
        return folder + name;
    return folder + '\\' + name;
}

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return folded(x) == folded(y); });
}

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

void sortFolderNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (lessIgnoringCase(a, b))
            return true;
        if (lessIgnoringCase(b, a))
            return false;
        // std::sort may swap equal elements, so "Data" and "data" need this tie-break: 'D' is the
        // smaller byte and comes first.
        return a < b;
    });
}

FolderItems folderItems(const std::string& folder, std::vector<std::string> subFolders)
{
    FolderItems result;
    const std::vector<std::string> levels = folderLevels(withoutTrailingBackslash(folder));
    std::string path;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        path = level == 0 ? levels[0] : childPath(path, levels[level]);
        result.items.push_back({std::string(level * folderIndent, ' ') + levels[level], path});
    }
    // The loop leaves the folder itself in path, the base for the sub-folders' paths below. An
    // empty folder has no levels, and current is then 0.
    result.current = levels.empty() ? 0 : levels.size() - 1;
    sortFolderNames(subFolders);
    for (const std::string& name : subFolders)
        result.items.push_back({std::string(levels.size() * folderIndent, ' ') + name, childPath(path, name)});
    return result;
}

} // namespace kit
