#pragma once
// A picture as a child window, for pictures inside a group box or panel
// (the form's own painted pictures cannot show there): the image drawn at
// its own size, from the top-left corner or centred in the control.
#include "kit/control.h"
#include "kit/image.h"

namespace kit {

struct ImageViewStyle {
    bool center = false;
};

class ImageView : public WinControl {
public:
    ImageView(ControlParent parent, const ControlLayout& layout, ImageViewStyle style = {});
    ~ImageView() override;

    void setImage(Image image);
    void clear();
    const Image& image() const { return image_; }

protected:
    void windowCreated() override;

private:
    // Gives the control the image; `previous` is the bitmap it had from us.
    void pushImage(HBITMAP previous);
    // Deletes a bitmap the control handed back unless it is one of ours.
    void handBack(HBITMAP returned, HBITMAP ours = nullptr);
    Image image_;
};

} // namespace kit
