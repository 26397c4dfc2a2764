/*
 * Subclasses the windows of group boxes and panels so that messages from the controls inside them
 * reach the top-level form. WinControl::handle calls windowCreated once the window exists; that
 * swaps in containerProc, which keeps the replaced procedure as a window property and passes on to
 * it whatever it does not handle itself.
 */
#include "kit/container.h"

namespace kit {

namespace {

constexpr const char* originalProcedure = "QlbyContainerProc";

LRESULT CALLBACK containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(window, originalProcedure));
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_DRAWITEM:
    // GA_ROOT climbs past nested containers in one step, so a button in a panel in a group box
    // reports straight to the form.
    case WM_MEASUREITEM:
        // The form knows every control, however deep.
        return SendMessageA(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    case WM_ERASEBKGND: {
        // The form clips its children, so the container fills its own
        // inside with the form's colour before drawing its frame.
        const auto dc = reinterpret_cast<HDC>(wParam);
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(GetAncestor(window, GA_ROOT), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(window)));
        RECT r{};
        GetClientRect(window, &r);
        // A form that answers with no brush gets the button face colour. Returning 1 tells the
        // system that the background is done.
        FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    // The last message a window gets: the property goes and the old procedure comes back, while
    // the local copy of the pointer still serves the final call below.
    case WM_NCDESTROY:
        RemovePropA(window, originalProcedure);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        break;
    default:
        break;
    }
    return CallWindowProcA(original, window, message, wParam, lParam);
}

} // namespace

// Call it once per window: a second call would store containerProc as its own original, and it
// would then call itself without end.
void forwardChildMessages(HWND container)
{
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(container, GWLP_WNDPROC));
    // The property must be there before the procedure is swapped, since containerProc reads it for
    // each message.
    SetPropA(container, originalProcedure, reinterpret_cast<HANDLE>(original));
    SetWindowLongPtrA(container, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(containerProc));
}

GroupBox::GroupBox(ControlParent parent, const ControlLayout& layout, const std::string& caption)
    : WinControl(parent, layout, "BUTTON", caption, BS_GROUPBOX, WS_EX_CONTROLPARENT)
{
}

void GroupBox::windowCreated()
{
    forwardChildMessages(handle());
}

Panel::Panel(ControlParent parent, const ControlLayout& layout)
    : WinControl(parent, layout, "STATIC", "", SS_NOTIFY, WS_EX_CONTROLPARENT)
{
}

void Panel::windowCreated()
{
    forwardChildMessages(handle());
}

} // namespace kit
