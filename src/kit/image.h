#pragma once
// A decoded picture held as a 32-bit device-independent bitmap.
#include "kit/handles.h"
#include "kit/jpeg_check.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

class Image {
public:
    Image() = default;

    // A JPEG file, decoded by the Windows Imaging Component. Throws Failure
    // "Cannot open file <full path>" or "JPEG error #<code>".
    static Image fromJpegFile(const std::string& path);
    // JPEG bytes held in memory (a picture embedded in the program).
    static Image fromJpegBytes(std::string_view bytes);
    // A JPEG embedded as RCDATA resource of the program.
    static Image fromJpegResource(const char* name);
    // An icon file at its own size, drawn on the given background colour.
    // Throws Failure "Cannot open file <full path>" or "Invalid icon image".
    static Image fromIconFile(const std::string& path, COLORREF background);
    // The program's own icon (resource 1), 32 x 32, on the background colour.
    static Image fromProgramIcon(COLORREF background);

    bool empty() const { return !bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    HBITMAP bitmap() const { return bitmap_.get(); }
    // A picture of its own with the same pixels; empty for an empty one.
    Image copy() const;
    // The colour of one pixel (for checks of what was decoded).
    COLORREF pixel(int x, int y) const;
    // The same size and the same colour at every pixel.
    bool samePicture(const Image& other) const;

    // A 32-bit top-down DIB section the kit made, with its pixel bits.
    static Image fromBitmap(BitmapHandle bitmap, int width, int height, void* bits);

private:
    Image(BitmapHandle bitmap, int width, int height, void* bits);

    BitmapHandle bitmap_;
    int width_ = 0;
    int height_ = 0;
    const std::uint32_t* bits_ = nullptr; // top-down rows of BGRX pixels
};

// The size a JPEG file's frame header declares, read without decoding it;
// none when the file cannot be read or declares none (the loader then says
// what is wrong).
std::optional<JpegSize> declaredJpegSize(const std::string& path);

} // namespace kit
