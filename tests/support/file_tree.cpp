/*
 * Reads a folder tree into a sorted map, lays one out from such a map, and copies or deletes trees
 * with the Win32 file calls. Paths are joined by plain concatenation, so a folder has to arrive
 * with its trailing backslash; removeTree alone adds a missing one. The other steps lean on the
 * map's order: a folder's key is a prefix of its contents' keys, so going forward meets a folder
 * before what is in it, and going backward meets it after.
 */
#include "file_tree.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace desk {

std::string readBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is destroyed at the end of this statement, so the file is closed before
    // the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

void readTreeInto(Tree& tree, const std::string& root, const std::string& relative)
{
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((root + relative + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        // Following these two entries would recurse into the same folder or its parent without
        // end.
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The folder gets an entry of its own, so an empty one is recorded too.
            tree[relative + name + "\\"] = folderEntry;
            readTreeInto(tree, root, relative + name + "\\");
        } else {
            tree[relative + name] = readBytes(root + relative + name);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

Tree readTree(const std::string& root)
{
    Tree tree;
    readTreeInto(tree, root, "");
    return tree;
}

void writeTree(const std::string& root, const Tree& tree)
{
    for (const auto& [path, bytes] : tree) {
        // The trailing backslash alone marks a folder; the value folderEntry is not looked at.
        if (!path.empty() && path.back() == '\\')
            CreateDirectoryA((root + path).c_str(), nullptr);
        else
            writeBytes(root + path, bytes);
    }
}

namespace {

// Removes the folder's contents, deepest first (a folder's contents sort
// after it); gives the first path that stayed.
std::string removeContents(const std::string& folder)
{
    std::string stayed;
    const Tree tree = readTree(folder);
    for (auto entry = tree.rbegin(); entry != tree.rend(); ++entry) {
        const std::string path = folder + entry->first;
        const bool removed = entry->first.back() == '\\' ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
        if (!removed && stayed.empty())
            stayed = path;
    }
    return stayed;
}

} // namespace

void emptyFolder(const std::string& folder)
{
    const std::string stayed = removeContents(folder);
    if (!stayed.empty())
        throw std::runtime_error("cannot remove " + stayed);
}

namespace {

// Through the wide calls, so names the ANSI code page lacks go too.
void removeWideContents(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + name;
        // DeleteFileW refuses a read-only file, so the attributes are cleared first; the folder
        // test below uses those the search had already read.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            removeWideContents(path + L"\\");
            RemoveDirectoryW(path.c_str());
        } else {
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace

void removeTree(const std::string& folder)
{
    std::wstring wide(folder.size(), L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()), wide.data(),
                                      static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    if (!wide.empty() && wide.back() != L'\\')
        wide += L'\\';
    removeWideContents(wide);
}

void copyTree(const std::string& from, const std::string& to)
{
    // Only the paths of the tree are used here. The result of CreateDirectoryA is ignored, so a
    // folder already present in the target is fine.
    for (const auto& [path, bytes] : readTree(from)) {
        if (path.back() == '\\')
            CreateDirectoryA((to + path).c_str(), nullptr);
        else if (!CopyFileA((from + path).c_str(), (to + path).c_str(), FALSE))
            throw std::runtime_error("cannot copy " + from + path);
    }
}

std::vector<std::string> filesMatching(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search gives names in the file system's own order; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace desk
