#include "kit/label.h"

#include <algorithm>

namespace kit {

Label::Label(ControlParent parent, const ControlLayout& layout, const std::string& caption, LabelStyle style)
    : WinControl(parent, layout, "STATIC", caption, SS_LEFT), style_(style)
{
}

void Label::windowCreated()
{
    // The form's font is 8 point MS Sans Serif: anything else is made here.
    if (style_.pointSize == 8 && !style_.bold) {
        textChanged();
        return;
    }
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(style_.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font_.reset(CreateFontA(height, 0, 0, 0, style_.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            "MS Sans Serif"));
    if (font_)
        SendMessageA(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    textChanged();
}

void Label::textChanged()
{
    // A label is as wide as its text in the font it shows, as laid out where
    // the font is the one it was laid out with; a wider font (another
    // system's) does not cut the text.
    const HWND window = handle();
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    const std::string caption = text();
    SIZE extent{};
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    const Rect laid = bounds();
    SetWindowPos(window, nullptr, 0, 0, std::max<int>(extent.cx, 1), std::max<int>(laid.height, extent.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace kit
