/*
 * Turns the five settings into lines of text and back. Writing joins the fields in a fixed order,
 * each with CR LF. Reading feeds bytes to a reader that keeps its line number and unfinished line
 * between chunks, so a chunk may end anywhere; finish then moves the lines out.
 */
#include "startup/settings_file.h"

#include <utility>

namespace qlby {

SettingsLines settingsLinesFor(std::string_view welcomeKind, std::string_view delayText,
                               std::int32_t enterX, std::int32_t enterY,
                               std::string_view startsFD)
{
    return {std::string(welcomeKind), std::string(delayText), std::to_string(enterX),
            std::to_string(enterY), "..\\" + std::string(startsFD)};
}

std::string settingsFileText(const SettingsLines& lines)
{
    std::string text;
    for (const std::string* line : {&lines.kind, &lines.delay, &lines.enterX, &lines.enterY, &lines.target}) {
        text += *line;
        text += "\r\n";
    }
    return text;
}

bool SettingsFileReader::feed(std::string_view bytes)
{
    for (const char c : bytes) {
        if (done_)
            break;
        if (c == '\x1A') {
            done_ = true;
            break;
        }
        if (c == '\n') {
            // The fifth LF makes line_ 5, one past the array, so done_ must stop the loop before
            // another byte is stored.
            if (++line_ == settingsLineCount)
                done_ = true;
        } else if (c != '\r') {
            // A CR before LF is part of the line end, a lone CR is dropped:
            // either way it never reaches the value.
            lines_[line_] += c;
        }
    }
    return !done_;
}

// Moves the strings out, so it is meant to be called once, after the last feed.
SettingsLines SettingsFileReader::finish()
{
    return {std::move(lines_[0]), std::move(lines_[1]), std::move(lines_[2]),
            std::move(lines_[3]), std::move(lines_[4])};
}

SettingsLines readSettingsText(std::string_view bytes)
{
    SettingsFileReader reader;
    reader.feed(bytes);
    return reader.finish();
}

} // namespace qlby
