#pragma once
// Text for the command interpreter. It reads a batch file in the console's
// (OEM) code page, not in the ANSI one the program's texts are in, so a path
// written into a batch must be converted.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The ANSI text in the console's code page; nothing when a character has no
// form there (no look-alike substitutes: the path would name another file).
std::optional<std::string> consoleCodePageText(std::string_view ansi);

} // namespace kit
