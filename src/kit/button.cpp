/*
 * A button shows either its caption or a picture, depending on which constructor ran; the picture
 * is made in windowCreated, since it needs the window. The bitmap becomes a one-image masked list
 * that the button window draws from but does not own, so label_ must stay alive while the window
 * uses it. Clicks come back through command.
 */
#include "kit/button.h"

#include "kit/failure.h"
#include "kit/system_libraries.h"

#include <string>

namespace kit {

Button::Button(ControlParent parent, const ControlLayout& layout, const std::string& caption)
    : WinControl(parent, layout, "BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON)
{
}

Button::Button(ControlParent parent, const ControlLayout& layout, BitmapLabel label)
    : WinControl(parent, layout, "BUTTON", "", WS_TABSTOP | BS_PUSHBUTTON), labelResource_(label.resource)
{
}

void Button::windowCreated()
{
    if (!labelResource_)
        return;
    BitmapHandle bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), labelResource_, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap.get(), sizeof(info), &info))
        throw Failure(std::string("The program's picture ") + labelResource_ + " is missing");
    // The label's bottom-left colour is its background: drawn transparent,
    // so the label sits on whatever face the button has.
    COLORREF background = 0;
    {
        // The inner block ends the memory DC before the bitmap goes into the image list, because a
        // bitmap still selected into a DC cannot be used there. Rows count from the top, so a
        // picture 16 high is read at (0, 15).
        HDC screen = GetDC(nullptr);
        MemoryDC dc(screen, bitmap.get());
        background = GetPixel(dc.get(), 0, info.bmHeight - 1);
        ReleaseDC(nullptr, screen);
    }
    const ImageLists& lists = imageLists();
    label_ = ImageListHandle(lists.create(info.bmWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0), lists.destroy);
    lists.addMasked(label_.get(), bitmap.get(), background);
    BUTTON_IMAGELIST list{label_.get(), {0, 0, 0, 0}, BUTTON_IMAGELIST_ALIGN_CENTER};
    SendMessageA(handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
}

Button::~Button()
{
    // label_ is destroyed right after this body, so a window that still exists must let go of the
    // list first.
    if (label_ && created()) {
        BUTTON_IMAGELIST none{};
        SendMessageA(handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&none));
    }
}

void Button::command(WORD code)
{
    if (code == BN_CLICKED && onClick)
        onClick();
}

} // namespace kit
