/*
 * Scales a picture's size to its control if the fit asks for it, then places the result.
 */
#include "kit/picture_fit.h"

namespace kit {

Rect pictureDrawRect(int pw, int ph, int cw, int ch, PictureFit fit)
{
    long long w = pw;
    long long h = ph;
    if (fit.stretch || (fit.proportional && (pw > cw || ph > ch))) {
        if (fit.proportional && pw > 0 && ph > 0) {
            // The largest size with the picture's proportions that fits.
            if (static_cast<long long>(cw) * ph <= static_cast<long long>(ch) * pw) {
                // Width is the tighter side: 200 x 100 in a 100 x 100 control gives 100 x 50.
                w = cw;
                h = static_cast<long long>(cw) * ph / pw;
            } else {
                h = ch;
                w = static_cast<long long>(ch) * pw / ph;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    Rect r{0, 0, static_cast<int>(w), static_cast<int>(h)};
    if (fit.center) {
        // Negative when an unscaled picture exceeds the control: 200 in 100 gives -50.
        r.left = static_cast<int>((cw - w) / 2);
        r.top = static_cast<int>((ch - h) / 2);
    }
    return r;
}

} // namespace kit
