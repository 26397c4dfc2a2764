/*
 * Shows an Image in a static control, sending it the bitmap when the image changes and when the
 * window is created, so that a picture set earlier still appears.
 */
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
        SendMessageA(handle(), STM_SETIMAGE, IMAGE_BITMAP, 0);
}

void ImageView::setImage(Image image)
{
    image_ = std::move(image);
    pushImage();
}

void ImageView::clear()
{
    setImage(Image());
}

void ImageView::windowCreated()
{
    pushImage();
}

void ImageView::pushImage()
{
    if (!created())
        return;
    // An empty image has a null bitmap, which takes the picture off the control.
    SendMessageA(handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image_.bitmap()));
    InvalidateRect(handle(), nullptr, TRUE);
}

} // namespace kit
