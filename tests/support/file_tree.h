#pragma once
// Folder trees of the test's own disk, to compare a folder before and after
// and to lay one out: each file's bytes by its path relative to the root,
// each folder as folderEntry by its path with a trailing backslash.
#include <map>
#include <string>
#include <vector>

namespace desk {

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

using Tree = std::map<std::string, std::string>;
inline constexpr const char* folderEntry = "<folder>";
Tree readTree(const std::string& root);
// Writes the tree under the root (folders made, files replaced).
void writeTree(const std::string& root, const Tree& tree);
// Removes everything inside the folder, keeping the folder itself; throws
// when something stays.
void emptyFolder(const std::string& folder);
// The same as far as it goes, for tidying up.
void removeTree(const std::string& folder);
// Copies everything inside `from` into `to`.
void copyTree(const std::string& from, const std::string& to);
// The files in a folder whose names match the pattern ("qlby*.bat").
std::vector<std::string> filesMatching(const std::string& folder, const std::string& pattern);

} // namespace desk
