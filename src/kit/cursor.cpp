/*
 * Limits the mouse pointer to a screen rectangle and lifts that limit again.
 */
#include "kit/cursor.h"

#include "kit/win.h"

namespace kit {

void confineCursor(const ScreenEdges& area)
{
    const RECT r{area.left, area.top, area.right, area.bottom};
    ClipCursor(&r);
}

void releaseCursor()
{
    ClipCursor(nullptr);
}

} // namespace kit
