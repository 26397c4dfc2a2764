/*
 * Prepares the end of a CD test in two steps: the target line is first turned into a path on the
 * disk, then that path becomes the sentence shown. Neither step looks at the disk, so the caller
 * finds out whether the path exists and passes the answer in.
 */
#include "editor/test_cd_end.h"

#include "startup/settings_file.h"
#include "startup/welcome_rules.h"

namespace qlby {

std::optional<std::string> testCdOpenedPath(std::string_view cdRoot, std::string_view targetLine)
{
    if (targetLine == doNothingTarget)
        return std::nullopt;
    constexpr std::string_view up = "..\\";
    // One leading "..\" at most is dropped: "..\Setup.exe" under "C:\NewCD\" gives
    // "C:\NewCD\Setup.exe".
    const std::string_view rest = targetLine.starts_with(up) ? targetLine.substr(up.size()) : targetLine;
    std::string path(cdRoot);
    if (!rest.empty())
        return path + std::string(rest);
    // The root folder itself: "C:\NewCD", but "C:\" for a drive.
    if (path.size() > 3 && path.ends_with('\\'))
        path.pop_back();
    return path;
}

std::string testCdEndMessage(bool english, const std::optional<std::string>& openedPath, bool present)
{
    const std::string failed = "\"" + std::string(launchFailedText) + "\"";
    // Has to come before the text below, which dereferences the path; `present` plays no part
    // here.
    if (!openedPath)
        return english ? "The CD would now open nothing (its target is \"-\")."
                       : "Die CD würde jetzt nichts öffnen (ihr Ziel ist \"-\").";
    std::string text = english ? "The CD would now open " + *openedPath + "."
                               : "Die CD würde jetzt " + *openedPath + " öffnen.";
    if (!present)
        text += english ? "\n\nIt is not there now: the CD would show " + failed + "."
                        : "\n\nDas ist dort jetzt nicht vorhanden: die CD würde " + failed + " zeigen.";
    return text;
}

} // namespace qlby
