#pragma once
// The shell's places and views: the user's documents folder, and a file
// shown selected in an Explorer window. shell32 is loaded on first use.
#include "kit/win.h"

#include <optional>
#include <string>

namespace kit {

// The user's documents folder as ANSI text (ansiPathOf), or nothing.
std::optional<std::string> documentsFolder();

// Opens an Explorer window on the file's folder with the file selected
// ("explorer /select,PATH" through the shell's open). False when the shell
// reports failure; throws Failure when the shell cannot be loaded.
bool showInExplorer(HWND owner, const std::string& path);

} // namespace kit
