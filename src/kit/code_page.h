#pragma once
// The program's texts are ANSI strings; the system names files in UTF-16.
// These convert between the two without ever putting a look-alike or a "?"
// in place of a character: such a path would name another file, or none.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

std::wstring wideFromCodePage(unsigned codePage, std::string_view text);
std::wstring wideFromAnsi(std::string_view ansi);

// The text in that code page, only when every character has its exact form
// there (checked by a round trip, so it holds for every code page).
std::optional<std::string> exactInCodePage(unsigned codePage, std::wstring_view wide);
std::optional<std::string> exactAnsi(std::wstring_view wide);

// A path the system gives in UTF-16 as the program's ANSI text: the exact
// text when the ANSI code page holds every character, else the short 8.3
// form of the path when the volume keeps one that it holds (for a file not
// made yet, its folder's, with its own name exact); nothing when the ANSI
// calls cannot name the path at all.
std::optional<std::string> ansiPathOf(const std::wstring& widePath);

// For messages only: the text with "?" for what the ANSI code page lacks.
std::string ansiApproximation(std::wstring_view wide);
// The text of the failure when a chosen path cannot be used: German first,
// an empty line, then English, as the program's other messages are.
std::string unnamablePathText(std::wstring_view widePath);

} // namespace kit
