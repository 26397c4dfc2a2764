#pragma once
// A control that is a child window of a form, with its place and tab order.
#include "kit/handles.h"
#include "kit/picture_fit.h"

#include <string>

namespace kit {

class Form;

class WinControl {
public:
    WinControl(Form& form, const Rect& bounds, const char* windowClass, const std::string& text,
               DWORD style, int tabOrder);
    virtual ~WinControl();
    WinControl(const WinControl&) = delete;
    WinControl& operator=(const WinControl&) = delete;

    HWND handle() const { return window_.get(); }
    Form& form() const { return form_; }
    int tabOrder() const { return tabOrder_; }
    Rect bounds() const { return bounds_; }

    void setEnabled(bool enabled);
    bool enabled() const;
    void setVisible(bool visible);
    bool visible() const;
    std::string text() const;
    void setText(const std::string& text);

    // A notification (WM_COMMAND code) the control sent to its form.
    virtual void command(WORD code) { (void)code; }

private:
    Form& form_;
    Rect bounds_;
    int tabOrder_;
    WindowHandle window_;
};

} // namespace kit
