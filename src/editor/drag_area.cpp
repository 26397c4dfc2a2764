/*
 * Computes the cursor limits for dragging a picture and detects drags left without a release area.
 */
#include "editor/drag_area.h"

namespace qlby {

kit::ScreenEdges dragCursorArea(const kit::Rect& window, int pictureWidth, int pictureHeight, int x, int y)
{
    // Left 100, width 606, picture width 200, x 10: from 113 to 514.
    return {window.left + x + 3, window.top + y + 41, window.left + window.width - pictureWidth + x - 2,
            window.top + window.height - pictureHeight + y - 2};
}

bool dragEndsAnywhere(DragState state, int pictureWidth, int pictureHeight)
{
    return (state == dsPressed || state == dsMoving) && (pictureWidth <= 0 || pictureHeight <= 0);
}

} // namespace qlby
