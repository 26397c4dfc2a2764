/*
 * Judges a JPEG from its bytes without decoding it: the signature is checked, then the marker
 * segments are walked by their lengths until a frame header gives the size.
 */
#include "kit/jpeg_check.h"

namespace kit {

std::optional<JpegError> jpegSignatureError(std::string_view fileStart)
{
    if (fileStart.empty())
        return jpegEmpty;
    if (fileStart.size() < 2 || static_cast<unsigned char>(fileStart[0]) != 0xFF ||
        static_cast<unsigned char>(fileStart[1]) != 0xD8)
        return jpegNotJpeg;
    return std::nullopt;
}

std::optional<JpegSize> jpegFrameSize(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Numbers in a JPEG have the high byte first: 0x01 0x40 is 320.
    const auto word = [&](std::size_t i) { return (byte(i) << 8) | byte(i + 1); };
    if (jpegSignatureError(bytes))
        return std::nullopt;
    std::size_t i = 2;
    while (i + 1 < bytes.size()) {
        if (byte(i) != 0xFF)
            return std::nullopt;
        while (i + 1 < bytes.size() && byte(i + 1) == 0xFF)
            ++i; // fill bytes
        if (i + 1 >= bytes.size())
            return std::nullopt;
        const unsigned marker = byte(i + 1);
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (marker == 0xD9 || marker == 0xDA || i + 2 > bytes.size())
            return std::nullopt; // end of image or first scan: no frame header before it
        const std::size_t length = static_cast<std::size_t>(word(i));
        // C4, C8 and CC lie in the same range but do not start a frame: they mark Huffman tables,
        // a reserved code and arithmetic coding settings.
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (length < 7 || i + 7 > bytes.size())
                return std::nullopt;
            // Two length bytes and one precision byte come first, then the height at i + 3 and the
            // width at i + 5.
            return JpegSize{word(i + 5), word(i + 3)};
        }
        // The length counts its own two bytes, so this lands on the next marker: 16 at position 4
        // leads to 20.
        i += length;
    }
    return std::nullopt;
}

bool jpegTooLarge(std::int64_t width, std::int64_t height)
{
    return width <= 0 || height <= 0 || width > jpegMaxSide || height > jpegMaxSide ||
           width * height > jpegMaxPixels;
}

std::string jpegErrorText(int code)
{
    return "JPEG error #" + std::to_string(code);
}

} // namespace kit
