#pragma once
// Confining the mouse cursor to a part of the screen, as a drag does.
namespace kit {

// Screen coordinates; the right and bottom edges lie outside, as with every
// rectangle of the system.
struct ScreenEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Both results are ignored: a cursor that cannot be confined stays free.
void confineCursor(const ScreenEdges& area);
void releaseCursor();

} // namespace kit
