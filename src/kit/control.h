#pragma once
// A control that is a child window of a form, with its place and tab order.
// Its window is made when it is first needed, at the latest when the form is
// first shown: a form that is never shown makes none.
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

    // The window, made now if it was not yet.
    HWND handle() const;
    bool created() const { return static_cast<bool>(window_); }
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

protected:
    // Called once the window exists, to give it what the control holds.
    virtual void windowCreated() {}

private:
    Form& form_;
    Rect bounds_;
    int tabOrder_;
    const char* windowClass_;
    std::string text_;
    DWORD style_;
    mutable WindowHandle window_;
};

} // namespace kit
