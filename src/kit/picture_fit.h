#pragma once
// Where a picture control draws its picture: pure geometry.
namespace kit {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    bool operator==(const Rect&) const = default;
};

struct PictureFit {
    bool stretch = false;      // scale the picture to the control
    bool proportional = false; // keep the proportions (also shrinks a picture larger than the control)
    bool center = false;       // centre what is drawn in the control
};

// The rectangle, relative to the control, that a picture of the given size is
// drawn into. Sizes are cut to whole pixels.
Rect pictureDrawRect(int pictureWidth, int pictureHeight, int controlWidth, int controlHeight,
                     PictureFit fit);

} // namespace kit
