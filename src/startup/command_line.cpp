/*
 * Splits a command line into parameters, chooses a start role from a first parameter and cuts a
 * program path down to its folder. One template splits both ANSI and UTF-16 lines, so the same
 * quoting rules hold for both.
 */
#include "startup/command_line.h"

#include <type_traits>

namespace qlby {

namespace {

template <class Char>
bool separates(Char c)
{
    // Control characters separate too. Without the unsigned cast, a signed char such as 0xE9 would
    // be negative and count as a separator.
    return static_cast<std::make_unsigned_t<Char>>(c) <= ' ';
}

template <class Char>
std::vector<std::basic_string<Char>> split(std::basic_string_view<Char> line)
{
    std::vector<std::basic_string<Char>> parameters;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && separates(line[i]))
            ++i;
        if (i >= n)
            break;
        std::basic_string<Char> parameter;
        // Quotes may open inside a parameter: a"b c"d gives ab cd. A bare pair gives an empty
        // parameter, and an unclosed quote runs to the line's end.
        while (i < n && !separates(line[i])) {
            if (line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"')
                    parameter += line[i++];
                if (i < n)
                    ++i; // the closing quote
            } else {
                parameter += line[i++];
            }
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

} // namespace

std::vector<std::string> splitCommandLine(std::string_view line)
{
    return split(line);
}

std::vector<std::wstring> splitCommandLine(std::wstring_view line)
{
    return split(line);
}

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

StartRole roleForFirstParameter(std::string_view firstParameter)
{
    const std::string keyword = lowerAscii(firstParameter);
    if (keyword == "editor")
        return StartRole::Editor;
    if (keyword == "welcome")
        return StartRole::Welcome;
    if (keyword == "tovikel")
        return StartRole::Wander;
    // A text that is no keyword is taken as a path, without a look at the disk.
    if (!keyword.empty())
        return StartRole::OpenPath;
    return StartRole::None;
}

std::string folderOf(std::string_view programPath)
{
    const std::size_t end = programPath.find_last_of("\\:");
    if (end == std::string_view::npos)
        return {};
    return std::string(programPath.substr(0, end + 1));
}

} // namespace qlby
