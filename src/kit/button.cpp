#include "kit/button.h"

#include "kit/failure.h"

#include <string>

namespace kit {

Button::Button(Form& form, const Rect& bounds, const std::string& caption, int tabOrder)
    : WinControl(form, bounds, "BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, tabOrder)
{
}

Button::Button(Form& form, const Rect& bounds, int tabOrder, const char* labelResource)
    : WinControl(form, bounds, "BUTTON", "", WS_TABSTOP | BS_PUSHBUTTON, tabOrder)
{
    BitmapHandle bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), labelResource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap.get(), sizeof(info), &info))
        throw Failure(std::string("The program's picture ") + labelResource + " is missing");
    // The label's bottom-left colour is its background: drawn transparent,
    // so the label sits on whatever face the button has.
    COLORREF background = 0;
    {
        HDC screen = GetDC(nullptr);
        MemoryDC dc(screen, bitmap.get());
        background = GetPixel(dc.get(), 0, info.bmHeight - 1);
        ReleaseDC(nullptr, screen);
    }
    label_.reset(ImageList_Create(info.bmWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0));
    ImageList_AddMasked(label_.get(), bitmap.get(), background);
    BUTTON_IMAGELIST list{label_.get(), {0, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_CENTER};
    SendMessageA(handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
}

Button::~Button()
{
    BUTTON_IMAGELIST none{};
    none.himl = nullptr;
    SendMessageA(handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&none));
}

bool Button::hasPictureLabel() const
{
    BUTTON_IMAGELIST list{};
    return SendMessageA(handle(), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list)) && list.himl != nullptr;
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
