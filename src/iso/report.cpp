#include "iso/report.h"

#include "iso/layout.h"
#include "iso/number_text.h"

namespace iso {

std::optional<std::string> ProgressLine::update(std::uint64_t written)
{
    const int percent = total_ == 0 ? 100 : static_cast<int>(written * 100 / total_);
    if (percent == shown_)
        return std::nullopt;
    shown_ = percent;
    return "\rwriting " + std::to_string(percent) + "% of " + megabytes(total_);
}

std::optional<std::string> capacityWarning(std::uint32_t sectors)
{
    if (sectors <= cdSectors)
        return std::nullopt;
    const std::uint64_t bytes = std::uint64_t(sectors) * sectorSize;
    return "warning: the image is " + megabytes(bytes) + " (" + thousands(bytes) + " bytes, " + thousands(sectors) +
           " sectors), more than a 700 MB CD holds (" + thousands(cdSectors) + " sectors); it needs a DVD";
}

std::string summary(const std::string& image, std::size_t files, std::size_t folders, std::uint32_t sectors)
{
    const std::uint64_t bytes = std::uint64_t(sectors) * sectorSize;
    return image + ": " + thousands(files) + (files == 1 ? " file" : " files") + " in " + thousands(folders) +
           (folders == 1 ? " folder" : " folders") + ", " + megabytes(bytes) + " (" + thousands(bytes) + " bytes)";
}

} // namespace iso
