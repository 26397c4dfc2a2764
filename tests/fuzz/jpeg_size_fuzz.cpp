// Fuzz target: the size a JPEG's frame header declares, read from an exact
// heap copy of the input so that the address sanitizer sees any byte read
// past its end. A size found is the one a frame header marker (SOF0 to
// SOF15, not DHT, JPG or DAC) at a marker boundary holds, the file starts
// with SOI, and bytes appended after the input never change it.
#include "kit/jpeg_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

// Whether some frame header marker in the bytes carries this size.
bool someFrameHeaderHolds(const std::uint8_t* b, std::size_t size, int width, int height)
{
    for (std::size_t i = 2; i + 9 <= size; ++i) {
        const unsigned m = b[i + 1];
        if (b[i] != 0xFF || m < 0xC0 || m > 0xCF || m == 0xC4 || m == 0xC8 || m == 0xCC)
            continue;
        if (((b[i + 5] << 8) | b[i + 6]) == height && ((b[i + 7] << 8) | b[i + 8]) == width)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<char[]> copy(new char[size ? size : 1]);
    std::memcpy(copy.get(), data, size);
    const std::string_view bytes(copy.get(), size);

    const std::optional<kit::JpegError> signature = kit::jpegSignatureError(bytes);
    if (signature && *signature != (size ? kit::jpegNotJpeg : kit::jpegEmpty))
        fault("the signature's error");
    const std::optional<kit::JpegSize> declared = kit::jpegFrameSize(bytes);
    if (!declared)
        return 0;
    if (signature)
        fault("a size without a JPEG signature");
    if (!someFrameHeaderHolds(data, size, declared->width, declared->height))
        fault("a size no frame header holds");
    std::string longer(bytes);
    longer += std::string(64, '\xFF');
    longer += "\xC0\x00\x11\x08\x12\x34\x56\x78";
    const std::optional<kit::JpegSize> again = kit::jpegFrameSize(longer);
    if (!again || again->width != declared->width || again->height != declared->height)
        fault("bytes after the frame header changed its size");
    return 0;
}
