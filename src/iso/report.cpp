/*
 * Builds the texts the console shows and leaves the printing to the caller. Progress and capacity
 * texts are optional, so an empty result means there is nothing to say. Names and paths go into
 * the messages as they are; the caller passes the finished message through shown() before printing
 * it.
 */
#include "iso/report.h"

#include "iso/joliet_name.h"
#include "iso/layout.h"
#include "iso/name_codec.h"
#include "iso/number_text.h"
#include "iso/volume.h"

namespace iso {

std::optional<std::string> ProgressLine::update(std::uint64_t written)
{
    // An empty total counts as done, which also avoids dividing by zero. The division rounds down,
    // so 199 of 200 is still 99%. Since shown_ starts at -1, even 0% gives a first line.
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
    // Widened before multiplying: with 2048-byte sectors, 32 bits would overflow from 2,097,152
    // sectors on.
    const std::uint64_t bytes = std::uint64_t(sectors) * sectorSize;
    return "warning: the image is " + megabytes(bytes) + " (" + thousands(bytes) + " bytes, " + thousands(sectors) +
           " sectors), more than a 700 MB CD holds (" + thousands(cdSectors) + " sectors); it needs a DVD";
}

std::string longNameWarning(const std::string& path, std::size_t units)
{
    return "warning: " + path + ": the name is " + std::to_string(units) + " characters long, more than Joliet's " +
           std::to_string(jolietNameLength) + "; readers older than Windows NT may cut it";
}

std::string longPathWarning(const std::string& path, std::size_t units)
{
    // The count passed in must already include the drive, as the message says it does.
    return "warning: " + path + ": the path on the disc is " + std::to_string(units) +
           " characters long with the drive (E:\\...), more than the " + std::to_string(windowsPathLength) +
           " Windows opens without its long-path setting";
}

std::string summary(const std::string& image, std::size_t files, std::size_t folders, std::uint32_t sectors)
{
    const std::uint64_t bytes = std::uint64_t(sectors) * sectorSize;
    return image + ": " + thousands(files) + (files == 1 ? " file" : " files") + " in " + thousands(folders) +
           (folders == 1 ? " folder" : " folders") + ", " + megabytes(bytes) + " (" + thousands(bytes) + " bytes)";
}

namespace {

// Takes four bits at a time from the top: 0x1B in two digits gives "1B". Higher bits than the
// digits cover are dropped.
void appendHex(std::string& out, const char* prefix, unsigned value, int digits)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

} // namespace

namespace {

// The marks and overrides that reorder the text around them on the screen:
// "report\u202Egpj.exe" would show as "reportexe.jpg".
bool isDirectionControl(char32_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

} // namespace

std::string shown(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        // Decoding must move `at` forward even when it fails, by the one byte escaped below;
        // otherwise the loop would never end or would lose bytes. A line feed comes out as \x0A,
        // so callers add their own line ends afterwards.
        const std::optional<char32_t> code = decodeUtf8(text, at);
        if (!code)
            appendHex(out, "\\x", static_cast<unsigned char>(text[start]), 2);
        else if (*code < 0x20 || *code == 0x7F)
            appendHex(out, "\\x", *code, 2);
        else if ((*code >= 0x80 && *code <= 0x9F) || isDirectionControl(*code))
            appendHex(out, "\\u", *code, 4);
        else
            out.append(text.substr(start, at - start));
    }
    return out;
}

} // namespace iso
