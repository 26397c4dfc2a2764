#include "kit/button.h"

namespace kit {

Button::Button(Form& form, const Rect& bounds, const std::string& caption, int tabOrder)
    : WinControl(form, bounds, "BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, tabOrder)
{
}

Button::Button(Form& form, const Rect& bounds, int tabOrder, const char* labelResource)
    : WinControl(form, bounds, "BUTTON", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, tabOrder),
      label_(Image::fromLabelResource(labelResource, GetSysColor(COLOR_BTNFACE)))
{
    SendMessageA(handle(), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(label_.bitmap()));
}

void Button::click()
{
    SendMessageA(handle(), BM_CLICK, 0, 0);
}

void Button::command(WORD code)
{
    if (code == BN_CLICKED && onClick)
        onClick();
}

} // namespace kit
