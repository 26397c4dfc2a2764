#include "kit/picture.h"

#include "kit/form.h"

#include <exception>
#include <utility>

namespace kit {

Picture::Picture(Form& form, const Rect& bounds, PictureStyle style)
    : form_(form), bounds_(bounds), style_(style)
{
    form.attach(*this);
}

Picture::~Picture()
{
    form_.detach(*this);
}

void Picture::setImage(Image image)
{
    pendingResource_ = nullptr;
    image_ = std::move(image);
    if (style_.autoSize)
        setBounds(bounds_);
    form_.invalidate(bounds_);
}

void Picture::setJpegResource(const char* name)
{
    // Only a picture that keeps its laid-out size can wait: an auto-sized one
    // needs its picture's size at once.
    if (style_.autoSize) {
        setImage(Image::fromJpegResource(name));
        return;
    }
    image_ = Image();
    pendingResource_ = name;
    form_.invalidate(bounds_);
}

const Image& Picture::image() const
{
    if (pendingResource_) {
        // Asked for while painting, where no failure may escape: a picture
        // the program was built without stays empty.
        try {
            image_ = Image::fromJpegResource(std::exchange(pendingResource_, nullptr));
        } catch (const std::exception&) {
            image_ = Image();
        }
    }
    return image_;
}

void Picture::loadJpegFile(const std::string& path)
{
    setImage(Image::fromJpegFile(path));
}

void Picture::clear()
{
    // An auto-sized picture keeps its size until it is next moved.
    pendingResource_ = nullptr;
    image_ = Image();
    form_.invalidate(bounds_);
}

void Picture::setBounds(const Rect& bounds)
{
    Rect next = bounds;
    if (style_.autoSize) {
        next.width = image_.width();
        next.height = image_.height();
    }
    if (next == bounds_)
        return;
    form_.invalidate(bounds_);
    bounds_ = next;
    form_.invalidate(bounds_);
}

void Picture::setLeft(int left)
{
    setBounds({left, bounds_.top, bounds_.width, bounds_.height});
}

void Picture::setTop(int top)
{
    setBounds({bounds_.left, top, bounds_.width, bounds_.height});
}

void Picture::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    form_.invalidate(bounds_);
}

void Picture::holdMouse(const ScreenEdges& area)
{
    form_.holdMouse(*this, area);
}

void Picture::releaseMouse()
{
    if (holdsMouse())
        form_.endMouseHold(false);
}

bool Picture::holdsMouse() const
{
    return form_.mouseHolder() == this;
}

void Picture::paint(HDC dc) const
{
    const Image& picture = image();
    // A picture wholly off the form is not drawn, so what is drawn lies
    // within a picture's size of the form and its edges fit GDI's integers.
    if (picture.empty() || !bounds_.intersects({0, 0, form_.clientWidth(), form_.clientHeight()}))
        return;
    const Rect area = pictureDrawRect(picture.width(), picture.height(), bounds_.width, bounds_.height, style_.fit);
    MemoryDC source(dc, picture.bitmap());
    // Only the control's own area is drawn on.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, bounds_.left, bounds_.top, static_cast<int>(bounds_.right()),
                      static_cast<int>(bounds_.bottom()));
    const int x = bounds_.left + area.left;
    const int y = bounds_.top + area.top;
    if (area.width == picture.width() && area.height == picture.height()) {
        BitBlt(dc, x, y, area.width, area.height, source.get(), 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, x, y, area.width, area.height, source.get(), 0, 0, picture.width(), picture.height(), SRCCOPY);
    }
    RestoreDC(dc, saved);
}

} // namespace kit
