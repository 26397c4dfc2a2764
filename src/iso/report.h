#pragma once
// What the console shows: the progress line, the warnings for an image too
// large for a CD and for long names, the closing line, and every message's
// text made safe to show.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace iso {

// A 700 MB CD-R (80 minutes) holds 360,000 sectors.
constexpr std::uint32_t cdSectors = 360000;
// Smaller images are written too fast to need a progress line.
constexpr std::uint64_t progressFrom = 32ull << 20;

class ProgressLine {
public:
    explicit ProgressLine(std::uint64_t total) : total_(total) {}
    // A new line, starting with a carriage return, when the percentage changed.
    std::optional<std::string> update(std::uint64_t written);

private:
    std::uint64_t total_;
    int shown_ = -1;
};

std::optional<std::string> capacityWarning(std::uint32_t sectors);
std::string longNameWarning(const std::string& path, std::size_t units);
std::string longPathWarning(const std::string& path, std::size_t units);

std::string summary(const std::string& image, std::size_t files, std::size_t folders, std::uint32_t sectors);

// UTF-8 text with what a terminal would act on or cannot show escaped:
// control characters (C0, DEL, C1) as \x1B or \u009B, the direction marks
// and overrides that reorder what follows as \u202E, bytes that are not
// UTF-8 as \xE9. A name holding "ESC [2J" is shown, not obeyed.
std::string shown(std::string_view text);

} // namespace iso
