#pragma once
// A path the system gives in UTF-16 (a dropped file, a command-line
// parameter) as the program can use it: its ANSI text, when the ANSI calls
// can name it at all.
#include <optional>
#include <string>

namespace kit {

struct SystemPath {
    // The exact ANSI text, else the short 8.3 form (ansiPathOf); nothing
    // when neither names it.
    std::optional<std::string> text;
    // As the system gave it, for the message when there is no text.
    std::wstring wide;
};

SystemPath systemPathOf(const std::wstring& widePath);

} // namespace kit
