#pragma once
// The autorun dialog's check of its two paths: the folder that stands for
// the CD root must be absolute, the target relative. The result says whether
// Apply may be pressed and what the warning box shows.
#include <string>

namespace qlby {

struct PathCheck {
    bool applyEnabled = true;
    bool warningsVisible = false;
    std::string warnings; // one warning per line, CR LF between, none after the last
};

// The root passes when its 2nd and 3rd characters are ":\"; the target fails
// when it holds a colon anywhere.
PathCheck checkPaths(const std::string& root, const std::string& target);

// The root as stored: with a backslash appended unless it ends in one.
std::string withTrailingBackslash(const std::string& root);

} // namespace qlby
