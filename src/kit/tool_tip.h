#pragma once
// A tooltip: a text the system shows while the mouse rests on a control.
//
// It is made together with the form's other child windows (when the form
// is first shown), through a hidden placeholder control of its own: the
// placeholder's creation makes the system tooltip window, owned by the
// form, and registers the control's window with it. The system relays
// the control's mouse messages itself (TTF_SUBCLASS).
#include "kit/control.h"
#include "kit/handles.h"

#include <string>

namespace kit {

class ToolTip : private WinControl {
public:
    // Declare it after the control, with the control's form.
    ToolTip(WinControl& control, const std::string& text);
    ~ToolTip() override;

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // The system's tooltip window, or nullptr while it is not made yet.
    HWND tipWindow() const { return tip_.get(); }

private:
    void windowCreated() override;
    void addTool();

    WinControl& control_;
    std::string text_;
    WindowHandle tip_;
};

} // namespace kit
