#pragma once
// Where the cursor may go while the enter picture is dragged: the picture's
// top-left corner then stays inside the editor's client area, the band below
// the background included. The numbers 3, 41 and 2 are fixed: they stand for
// a 3-pixel frame and 41 pixels of frame, caption and menu bar, whatever the
// system's sizes are.
#include "kit/cursor.h"
#include "kit/picture_fit.h"

namespace qlby {

// `window` is the editor's outer bounds on the screen; x, y the press inside
// a picture of the given size.
kit::ScreenEdges dragCursorArea(const kit::Rect& window, int pictureWidth, int pictureHeight, int x, int y);

} // namespace qlby
