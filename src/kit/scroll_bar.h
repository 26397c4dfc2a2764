#pragma once
// A scroll bar control, horizontal or vertical, over the range 0..max. Its
// position stays inside that range whatever is set, and its change handler
// runs once for every actual change of the position, by the program (a new
// maximum that moves it, a new position) or by the user (arrows 1, page 10,
// the thumb continuously while dragged, the keys when it has the focus).
#include "kit/control.h"
#include "kit/handler.h"

namespace kit {

struct ScrollBarStyle {
    bool vertical = false;
};

class ScrollBar : public WinControl {
public:
    ScrollBar(ControlParent parent, const ControlLayout& layout, ScrollBarStyle style = {});

    int max() const { return max_; }
    // A negative maximum counts as 0. The position moves to the new end when
    // it lies beyond it.
    void setMax(int max);
    int position() const { return position_; }
    // A position outside 0..max goes to the nearer end.
    void setPosition(int position);

    Handler<void()> onChange;

    void scroll(WORD code) override;

protected:
    void windowCreated() override;

private:
    // Takes the range and position, tells the window, and runs the change
    // handler when the position moved.
    void apply(int max, int position);
    void pushToWindow();

    int max_ = 0;
    int position_ = 0;
};

} // namespace kit
