#include "kit/label.h"

namespace kit {

Label::Label(ControlParent parent, const ControlLayout& layout, const std::string& caption, LabelStyle style)
    : WinControl(parent, layout, "STATIC", caption, SS_LEFT), style_(style)
{
}

void Label::windowCreated()
{
    // The form's font is 8 point MS Sans Serif: anything else is made here.
    if (style_.pointSize == 8 && !style_.bold)
        return;
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(style_.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font_.reset(CreateFontA(height, 0, 0, 0, style_.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            "MS Sans Serif"));
    if (font_)
        SendMessageA(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

} // namespace kit
