#pragma once
// The autorun settings file qlby.ini: five text lines told apart by position
// (welcome kind, delay, enter picture x, enter picture y, target), each ended
// by CR LF. Pure text logic; the reading and writing of the file is elsewhere.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qlby {

inline constexpr std::string_view settingsFileName = "qlby.ini";
inline constexpr std::size_t settingsLineCount = 5;
// The target that opens nothing: the launcher never hands it to the shell.
inline constexpr std::string_view doNothingTarget = "..\\-";

struct SettingsLines {
    std::string kind;   // "click", "time" or "none"
    std::string delay;  // seconds, as decimal text
    std::string enterX; // left edge of the enter picture, decimal
    std::string enterY; // top edge of the enter picture, decimal
    std::string target; // "..\" followed by the file or folder to open
};

// The lines as the CD folder writer fills them from a composition.
SettingsLines settingsLinesFor(std::string_view welcomeKind, std::string_view delayText,
                               std::int32_t enterX, std::int32_t enterY,
                               std::string_view startsFD);

// The file's bytes: each line followed by CR LF, nothing else.
std::string settingsFileText(const SettingsLines& lines);

// Reads the lines from the file's bytes as they arrive, chunk by chunk.
// A line ends at LF or CR LF; a CR not followed by LF is dropped; a byte 0x1A
// ends the file; lines after the fifth are not read; missing lines are empty.
class SettingsFileReader {
public:
    // Takes the next bytes of the file; returns false once nothing more is
    // needed (five lines read or the end-of-file byte seen).
    bool feed(std::string_view bytes);
    // The lines read so far, the unfinished last line included.
    SettingsLines finish();

private:
    std::array<std::string, settingsLineCount> lines_{};
    std::size_t line_ = 0;
    bool done_ = false;
};

// The whole file at once, by the same rules.
SettingsLines readSettingsText(std::string_view bytes);

} // namespace qlby
