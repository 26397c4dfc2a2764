/*
 * Turns JPEG data and icons into 32-bit DIB sections whose pixels can be read directly. A JPEG
 * from a file or a resource ends up in fromJpegBytes, which checks signature and size before the
 * Windows Imaging Component decodes into the bitmap; an icon ends up in iconImage, where GDI draws
 * it over a background colour. createDib makes the bitmap for both routes and for copy(), so they
 * share one layout: rows from the top, four bytes a pixel, no padding. Decoding needs COM
 * initialised on the calling thread.
 */
#include "kit/image.h"

#include "kit/failure.h"
#include "kit/file.h"
#include "kit/jpeg_check.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kit {

namespace {

// A 32-bit top-down DIB section of the given size.
BitmapHandle createDib(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top one; with a positive height the rows would run bottom
    // up and pixel() would read the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The system allocates the pixel memory and stores its address in *bits. That memory belongs
    // to the bitmap and goes when the bitmap is deleted.
    BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
    if (!bitmap)
        throw Failure("Out of memory");
    return bitmap;
}

ComPtr<IWICImagingFactory> imagingFactory()
{
    ComPtr<IWICImagingFactory> factory;
    // The first factory exists on every Windows the program runs on.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put()))))
        throw Failure("The Windows Imaging Component is not available");
    return factory;
}

std::string readWholeFile(const std::string& path)
{
    try {
        InputFile file(path);
        // The size is tested before the buffer is allocated, so an oversized file costs no memory.
        const std::uint64_t size = file.size();
        // A JPEG of this size holds more pixels than the loader takes anyway.
        if (size > jpegMaxPixels * 4)
            throw Failure(jpegErrorText(jpegTooBig));
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            // One read asks for at most 1 MiB, so a file of 2.5 MiB takes at least three rounds.
            const std::size_t got = file.read(bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 1u << 20));
            if (got == 0)
                break;
            done += got;
        }
        // If the file ended earlier than its size promised, the unread zero bytes are cut off
        // here.
        bytes.resize(done);
        return bytes;
    } catch (const FileError&) {
        throw Failure("Cannot open file " + fullPathOf(path));
    }
}

// An icon drawn at its own size into a DIB of the background colour.
Image iconImage(HICON icon, COLORREF background)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        throw Failure("Invalid icon image");
    // GetIconInfo hands out copies of the icon's bitmaps.
    BitmapHandle mask(info.hbmMask);
    BitmapHandle colour(info.hbmColor);
    BITMAP size{};
    GetObjectA(mask.get(), sizeof(size), &size);
    const int width = size.bmWidth;
    // The colour bitmap is null for a monochrome icon: one of 32 x 32 then has a mask of 32 x 64,
    // and 64 / 2 gives the height 32.
    const int height = colour ? size.bmHeight : size.bmHeight / 2; // a monochrome icon stacks its two masks
    void* bits = nullptr;
    BitmapHandle bitmap = createDib(width, height, &bits);
    {
        // The screen context only serves as the model for the memory context and is released at
        // once. The block ends before the bitmap is handed on, so that it is no longer selected
        // into a context by then.
        HDC screen = GetDC(nullptr);
        MemoryDC dc(screen, bitmap.get());
        ReleaseDC(nullptr, screen);
        BrushHandle brush(CreateSolidBrush(background));
        const RECT all{0, 0, width, height};
        FillRect(dc.get(), &all, brush.get());
        DrawIconEx(dc.get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    }
    return Image::fromBitmap(std::move(bitmap), width, height, bits);
}

struct IconDestroyer {
    void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};

} // namespace

// The bits must be the pixel memory of this very bitmap, in createDib's layout, since the image
// keeps the pointer without owning it separately.
Image Image::fromBitmap(BitmapHandle bitmap, int width, int height, void* bits)
{
    return Image(std::move(bitmap), width, height, bits);
}

Image Image::fromIconFile(const std::string& path, COLORREF background)
{
    if (!fileExists(path))
        throw Failure("Cannot open file " + fullPathOf(path));
    std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer> icon(
        static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    if (!icon)
        throw Failure("Invalid icon image");
    return iconImage(icon.get(), background);
}

Image Image::fromProgramIcon(COLORREF background)
{
    // Loaded without LR_SHARED, the icon is this function's own copy and has to be destroyed after
    // drawing.
    std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer> icon(
        static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), IMAGE_ICON, 32, 32, 0)));
    if (!icon)
        throw Failure("The program's icon is missing");
    return iconImage(icon.get(), background);
}

Image::Image(BitmapHandle bitmap, int width, int height, void* bits)
    : bitmap_(std::move(bitmap)), width_(width), height_(height), bits_(static_cast<const std::uint32_t*>(bits))
{
}

// Two empty images count as the same: their sizes are 0 x 0, neither has bits, and the loop runs
// zero times.
bool Image::samePicture(const Image& other) const
{
    if (width_ != other.width_ || height_ != other.height_ || !bits_ != !other.bits_)
        return false;
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // The mask drops the top byte, so 0xFF102030 and 0x00102030 compare equal.
    for (std::size_t i = 0; i < count; ++i)
        if ((bits_[i] & 0xFFFFFFu) != (other.bits_[i] & 0xFFFFFFu)) // the fourth byte is unused
            return false;
    return true;
}

Image Image::copy() const
{
    if (!bitmap_ || !bits_)
        return Image();
    // GDI may batch drawing calls, so without the flush the memcpy could miss the latest ones.
    GdiFlush(); // what GDI drew into it is in the bits
    void* bits = nullptr;
    BitmapHandle bitmap = createDib(width_, height_, &bits);
    std::memcpy(bits, bits_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * sizeof(std::uint32_t));
    return Image(std::move(bitmap), width_, height_, bits);
}

COLORREF Image::pixel(int x, int y) const
{
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    const std::uint32_t bgrx = bits_[static_cast<std::size_t>(y) * width_ + x];
    // Blue is the lowest byte in memory while a COLORREF has red lowest, so the channels are
    // swapped: 0x00102030 gives RGB(0x10, 0x20, 0x30), which is 0x00302010. A point outside the
    // picture has already returned CLR_INVALID.
    return RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF);
}

Image Image::fromJpegFile(const std::string& path)
{
    return fromJpegBytes(readWholeFile(path));
}

Image Image::fromJpegBytes(std::string_view bytes)
{
    if (const auto error = jpegSignatureError(bytes))
        throw Failure(jpegErrorText(*error));
    // The declared size is checked before the decoder can ask for its memory.
    if (const auto size = jpegFrameSize(bytes); size && jpegTooLarge(size->width, size->height))
        throw Failure(jpegErrorText(jpegTooBig));
    const auto undecodable = [] { return Failure(jpegErrorText(jpegUndecodable)); };

    // The stream reads the caller's bytes in place without copying them. That holds because all
    // decoding is finished before this function returns.
    ComPtr<IWICImagingFactory> factory = imagingFactory();
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            static_cast<DWORD>(bytes.size()))))
        throw undecodable();
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), &GUID_ContainerFormatJpeg,
                                                WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())))
        throw undecodable();
    UINT width = 0;
    UINT height = 0;
    if (FAILED(frame->GetSize(&width, &height)))
        throw undecodable();
    // The header scan above may have found no size, so the size the decoder reports is tested too,
    // before the bitmap is allocated.
    if (jpegTooLarge(width, height))
        throw Failure(jpegErrorText(jpegTooBig));

    ComPtr<IWICFormatConverter> converter;
    // Whatever pixel format the frame has, greyscale for example, the converter delivers four
    // bytes a pixel in blue, green, red order, as the DIB stores them.
    if (FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)))
        throw undecodable();

    void* bits = nullptr;
    BitmapHandle bitmap = createDib(static_cast<int>(width), static_cast<int>(height), &bits);
    // A row of 100 pixels takes 400 bytes. Rows of four-byte pixels are already aligned as a DIB
    // requires, so the decoder can write straight into the bitmap.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        throw undecodable();
    return Image(std::move(bitmap), static_cast<int>(width), static_cast<int>(height), bits);
}

std::optional<JpegSize> declaredJpegSize(const std::string& path)
{
    try {
        return jpegFrameSize(readWholeFile(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Image Image::fromJpegResource(const char* name)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, RT_RCDATA);
    // A null from any step is passed along, so the single test below covers a missing resource and
    // a failed load. The name also goes into the error text, so it must be a real string and not
    // an integer resource ID.
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        throw Failure(std::string("The program's picture ") + name + " is missing");
    // Resource memory stays valid while the module is loaded, so it is decoded without a copy and
    // needs no freeing.
    return fromJpegBytes(std::string_view(static_cast<const char*>(bytes), SizeofResource(module, info)));
}

} // namespace kit
