/*
 * Keeps a control's state in members until its window is needed, then lets the window hold it.
 * Before creation the setters change only style_ and text_, which handle() later passes to
 * CreateWindowExA; afterwards they also change the window, and the getters ask the window. The
 * form knows the control from construction to destruction, through attach and detach.
 */
#include "kit/control.h"

#include "kit/application.h"
#include "kit/failure.h"
#include "kit/form.h"

namespace kit {

ControlParent::ControlParent(WinControl& container) : form(container.form()), container(&container) {}

WinControl::WinControl(ControlParent parent, const ControlLayout& layout, const char* windowClass,
                       const std::string& text, DWORD style, DWORD exStyle)
    : form_(parent.form), container_(parent.container), bounds_(layout.bounds), tabOrder_(layout.tabOrder), id_(0), windowClass_(windowClass),
      text_(text),
      // Clipped by its siblings, so controls on top of each other show the one in front.
      style_(WS_CHILD | WS_CLIPSIBLINGS | style | (layout.visible ? WS_VISIBLE : 0) | (layout.enabled ? 0 : WS_DISABLED)),
      exStyle_(exStyle)
{
    // The derived part is not constructed yet, so a virtual call made on the control here would
    // reach WinControl's own version.
    id_ = form_.attach(*this);
}

WinControl::~WinControl()
{
    // Runs before the members are destroyed, so the form lets go of the control while window_
    // still exists.
    form_.detach(*this);
}

HWND WinControl::handle() const
{
    // Asking the container for its handle creates that window first, and so on outwards. If
    // creation fails, window_ stays empty and a later call tries again.
    if (!window_) {
        window_.reset(CreateWindowExA(WS_EX_NOPARENTNOTIFY | exStyle_, windowClass(), text_.c_str(), style_,
                                      bounds_.left, bounds_.top, bounds_.width, bounds_.height,
                                      container_ ? container_->handle() : form_.handle(),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                                      GetModuleHandleA(nullptr), nullptr));
        if (!window_)
            throw Failure("Cannot create a control");
        SendMessageA(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(form_.application().defaultFont()), FALSE);
        // window_ is already set, so an override can call handle() without creating a second
        // window.
        const_cast<WinControl*>(this)->windowCreated();
    }
    return window_.get();
}

void WinControl::setEnabled(bool enabled)
{
    if (enabled)
        style_ &= ~WS_DISABLED;
    else
        style_ |= WS_DISABLED;
    if (window_)
        EnableWindow(window_.get(), enabled ? TRUE : FALSE);
}

bool WinControl::enabled() const
{
    return window_ ? IsWindowEnabled(window_.get()) != FALSE : !(style_ & WS_DISABLED);
}

void WinControl::setVisible(bool visible)
{
    if (visible)
        style_ |= WS_VISIBLE;
    else
        style_ &= ~WS_VISIBLE;
    if (window_)
        ShowWindow(window_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

bool WinControl::visible() const
{
    // Reads the control's own style bit; IsWindowVisible would also say no while a parent is
    // hidden.
    return window_ ? (GetWindowLongA(window_.get(), GWL_STYLE) & WS_VISIBLE) != 0 : (style_ & WS_VISIBLE) != 0;
}

std::string WinControl::text() const
{
    if (!window_)
        return text_;
    // One more for the terminating null: "abc" needs 4 characters, GetWindowTextA returns 3, and
    // the resize cuts the text back to that.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window_.get())) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window_.get(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void WinControl::setText(const std::string& text)
{
    text_ = text;
    if (window_) {
        SetWindowTextA(window_.get(), text.c_str());
        textChanged();
    }
}

void WinControl::bringToFront()
{
    form_.bringToFront(*this);
    if (window_)
        SetWindowPos(window_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace kit
