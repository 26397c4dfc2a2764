#pragma once
// What the console shows: the progress line, the warning for an image too
// large for a CD, and the closing line.
#include <cstdint>
#include <optional>
#include <string>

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

std::string summary(const std::string& image, std::size_t files, std::size_t folders, std::uint32_t sectors);

} // namespace iso
