#pragma once
// What the JPEG loader says when a file is no usable JPEG picture: the codes
// of the classic JPEG library, in the text "JPEG error #<code>".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

enum JpegError : int {
    jpegTooBig = 41,      // larger than the loader takes
    jpegEmpty = 42,       // the file holds no data
    jpegUndecodable = 43, // the data ends early or is damaged
    jpegNotJpeg = 53,     // does not start with a JPEG start-of-image marker
};

// The most pixels a picture may have (a 32-bit pixel each): far beyond any
// picture of a welcome screen, well within a 32-bit process.
inline constexpr std::int64_t jpegMaxPixels = 64LL * 1024 * 1024;
inline constexpr int jpegMaxSide = 32767;

// The error a file's first bytes already show: empty, or no JPEG at all.
std::optional<JpegError> jpegSignatureError(std::string_view fileStart);

struct JpegSize {
    int width = 0;
    int height = 0;
};
// The size that a JPEG's frame header declares, read from the markers before
// the first scan; none when there is no frame header there.
std::optional<JpegSize> jpegFrameSize(std::string_view bytes);

// Whether a picture of this size is more than the loader takes.
bool jpegTooLarge(std::int64_t width, std::int64_t height);

std::string jpegErrorText(int code);

} // namespace kit
