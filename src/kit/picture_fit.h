#pragma once
// Where a picture control draws its picture: pure geometry.
namespace kit {

// A place of 32-bit edges and sizes. A picture may be put anywhere, up to the
// limits of 32 bits, so right and bottom edges are computed in 64 bits.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    long long right() const { return static_cast<long long>(left) + width; }
    long long bottom() const { return static_cast<long long>(top) + height; }
    bool contains(int x, int y) const { return x >= left && y >= top && x < right() && y < bottom(); }
    bool intersects(const Rect& other) const
    {
        return width > 0 && height > 0 && other.width > 0 && other.height > 0 && left < other.right() &&
               other.left < right() && top < other.bottom() && other.top < bottom();
    }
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
