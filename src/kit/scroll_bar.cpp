#include "kit/scroll_bar.h"

#include <algorithm>

namespace kit {

namespace {

constexpr int lineStep = 1;
constexpr int pageStep = 10;

DWORD styleOf(ScrollBarStyle style)
{
    return WS_TABSTOP | (style.vertical ? SBS_VERT : SBS_HORZ);
}

} // namespace

ScrollBar::ScrollBar(ControlParent parent, const ControlLayout& layout, ScrollBarStyle style)
    : WinControl(parent, layout, "SCROLLBAR", "", styleOf(style))
{
}

void ScrollBar::setMax(int max)
{
    apply(max, position_);
}

void ScrollBar::setPosition(int position)
{
    apply(max_, position);
}

void ScrollBar::apply(int max, int position)
{
    // A negative maximum (a picture larger than its area, say) leaves no
    // room to move: the range is 0..0.
    const int newMax = std::max(max, 0);
    const int newPosition = std::clamp(position, 0, newMax);
    const bool moved = newPosition != position_;
    max_ = newMax;
    position_ = newPosition;
    if (created())
        pushToWindow();
    if (moved && onChange)
        onChange();
}

void ScrollBar::pushToWindow()
{
    const HWND window = handle();
    // The system may disable a bar whose range becomes empty and enable it
    // again with a range: whether it is enabled stays the program's choice.
    const bool wasEnabled = enabled();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = max_;
    info.nPage = 0; // the thumb has the system's smallest size
    info.nPos = position_;
    SetScrollInfo(window, SB_CTL, &info, TRUE);
    EnableScrollBar(window, SB_CTL, wasEnabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    if (enabled() != wasEnabled)
        EnableWindow(window, wasEnabled ? TRUE : FALSE);
}

void ScrollBar::windowCreated()
{
    pushToWindow();
}

void ScrollBar::scroll(WORD code)
{
    // In 64 bits, so a step near the ends of int does not overflow.
    long long target = position_;
    switch (code) {
    case SB_LINEUP: // also SB_LINELEFT
        target -= lineStep;
        break;
    case SB_LINEDOWN: // also SB_LINERIGHT
        target += lineStep;
        break;
    case SB_PAGEUP:
        target -= pageStep;
        break;
    case SB_PAGEDOWN:
        target += pageStep;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = max_;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 32-bit track position; the message's own is 16 bits.
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (!GetScrollInfo(handle(), SB_CTL, &info))
            return;
        target = info.nTrackPos;
        break;
    }
    default: // SB_ENDSCROLL
        return;
    }
    apply(max_, static_cast<int>(std::clamp<long long>(target, 0, max_)));
}

} // namespace kit
