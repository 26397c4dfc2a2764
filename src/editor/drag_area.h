#pragma once
// Where the cursor may go while the enter picture is dragged: the picture's
// top-left corner then stays inside the editor's client area, the band below
// the background included. The numbers 3, 41 and 2 are fixed: they stand for
// a 3-pixel frame and 41 pixels of frame, caption and menu bar, whatever the
// system's sizes are.
#include "editor/project_settings.h"
#include "kit/cursor.h"
#include "kit/picture_fit.h"

namespace qlby {

// `window` is the editor's outer bounds on the screen; x, y the press inside
// a picture of the given size.
kit::ScreenEdges dragCursorArea(const kit::Rect& window, int pictureWidth, int pictureHeight, int x, int y);

// Whether a drag under way can no longer end on its picture, because the
// picture has no area left to be released on (the empty enter area becomes
// 0 x 0 at its first move). Such a drag ends at a button release anywhere
// in the editor, so the cursor is never left confined.
bool dragEndsAnywhere(DragState state, int pictureWidth, int pictureHeight);

} // namespace qlby
