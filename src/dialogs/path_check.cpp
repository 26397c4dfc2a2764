#include "dialogs/path_check.h"

namespace qlby {

PathCheck checkPaths(const std::string& root, const std::string& target)
{
    const bool rootPasses = root.size() >= 3 && root[1] == ':' && root[2] == '\\';
    const bool targetHasColon = target.find(':') != std::string::npos;
    PathCheck check;
    // Each line ends in CR LF as it is added; the last two characters go
    // at the end, so no line break follows the last warning.
    if (!rootPasses) {
        check.applyEnabled = false;
        check.warningsVisible = true;
        check.warnings += "2nd Path must be ABSOLUTE\r\n";
        if (targetHasColon)
            check.warnings += "3rd Path must be RELATIVE\r\n";
    } else if (targetHasColon) {
        check.applyEnabled = false;
        check.warningsVisible = true;
        check.warnings += "3rd Path must be RELATIVE\r\n";
    }
    if (check.warnings.size() >= 2)
        check.warnings.resize(check.warnings.size() - 2);
    return check;
}

std::string withTrailingBackslash(const std::string& root)
{
    if (!root.empty() && root.back() == '\\')
        return root;
    return root + '\\';
}

} // namespace qlby
