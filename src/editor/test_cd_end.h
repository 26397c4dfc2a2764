#pragma once
// The end of a test of the CD in the editor: what the CD would open where it
// opens its target, and the message that says so instead of opening it.
#include <optional>
#include <string>
#include <string_view>

namespace qlby {

// The path the CD would open, under the CD root folder (with its trailing
// backslash) on the disk: the CD plays with its root as the current folder,
// and ".." of a drive's root is the root itself, so the target line "..\X"
// opens X in the root. An empty X opens the root folder itself (named
// without its trailing backslash, unless it is a drive's root). None for
// the do-nothing marker.
std::optional<std::string> testCdOpenedPath(std::string_view cdRoot, std::string_view targetLine);

// The message box at the end of a test, in the editor's language: what the
// CD would open and, when that is not there now, that the CD would then show
// the launcher's failure; or that it opens nothing.
std::string testCdEndMessage(bool english, const std::optional<std::string>& openedPath, bool present);

} // namespace qlby
