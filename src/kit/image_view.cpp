#include "kit/image_view.h"

#include <utility>

namespace kit {

ImageView::ImageView(ControlParent parent, const ControlLayout& layout, ImageViewStyle style)
    : WinControl(parent, layout, "STATIC", "", SS_BITMAP | (style.center ? SS_CENTERIMAGE | SS_REALSIZECONTROL : 0))
{
}

ImageView::~ImageView()
{
    // The control gives back the bitmap before the image goes.
    if (created())
        handBack(reinterpret_cast<HBITMAP>(SendMessageA(handle(), STM_SETIMAGE, IMAGE_BITMAP, 0)));
}

void ImageView::setImage(Image image)
{
    // The old image lives until the control has let go of it.
    const Image old = std::exchange(image_, std::move(image));
    pushImage(old.bitmap());
}

void ImageView::clear()
{
    setImage(Image());
}

void ImageView::windowCreated()
{
    pushImage(nullptr);
}

void ImageView::pushImage(HBITMAP previous)
{
    if (!created())
        return;
    handBack(reinterpret_cast<HBITMAP>(
                 SendMessageA(handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image_.bitmap()))),
             previous);
    InvalidateRect(handle(), nullptr, TRUE);
}

void ImageView::handBack(HBITMAP returned, HBITMAP ours)
{
    // With common controls 6 the static control keeps its own copy of a
    // 32-bit bitmap and returns the copy it held before: that one is the
    // caller's to delete. Our own bitmap belongs to its image.
    if (returned && returned != ours && returned != image_.bitmap())
        DeleteObject(returned);
}

} // namespace kit
