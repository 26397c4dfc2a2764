#include "kit/control.h"

#include "kit/application.h"
#include "kit/form.h"

#include <stdexcept>

namespace kit {

WinControl::WinControl(Form& form, const Rect& bounds, const char* windowClass, const std::string& text,
                       DWORD style, int tabOrder)
    : form_(form), bounds_(bounds), tabOrder_(tabOrder)
{
    window_.reset(CreateWindowExA(WS_EX_NOPARENTNOTIFY, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                  bounds.left, bounds.top, bounds.width, bounds.height, form.handle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr));
    if (!window_)
        throw std::runtime_error("Cannot create a control");
    SendMessageA(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(form.application().defaultFont()), FALSE);
    form.attach(*this);
}

WinControl::~WinControl()
{
    form_.detach(*this);
}

void WinControl::setEnabled(bool enabled)
{
    EnableWindow(handle(), enabled ? TRUE : FALSE);
}

bool WinControl::enabled() const
{
    return IsWindowEnabled(handle()) != FALSE;
}

void WinControl::setVisible(bool visible)
{
    ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE);
}

bool WinControl::visible() const
{
    return (GetWindowLongA(handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string WinControl::text() const
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(handle())) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void WinControl::setText(const std::string& text)
{
    SetWindowTextA(handle(), text.c_str());
}

} // namespace kit
