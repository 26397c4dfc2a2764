#pragma once
// A control that is a child window of a form, with its place and tab order.
// Its window is made when it is first needed, at the latest when the form is
// first shown: a form that is never shown makes none. The form gives it an
// ID and hands it the messages that concern it (commands, notifications,
// scroll and colour messages), so each control class holds its own meaning.
#include "kit/handles.h"
#include "kit/picture_fit.h"

#include <string>

namespace kit {

class Form;

// Controls outside the tab order (read-only views, say) take this.
inline constexpr int noTabOrder = -1;

// Where a control stands as laid out.
struct ControlLayout {
    Rect bounds;
    int tabOrder = noTabOrder;
    bool enabled = true;
    bool visible = true;
};

class WinControl;
class RadioButton;

// Where a control lies: on the form itself, or inside a container (group
// box, panel) whose bounds and tab order then hold it.
struct ControlParent {
    ControlParent(Form& form) : form(form) {}
    ControlParent(WinControl& container);
    Form& form;
    WinControl* container = nullptr;
};

class WinControl {
public:
    WinControl(ControlParent parent, const ControlLayout& layout, const char* windowClass, const std::string& text,
               DWORD style, DWORD exStyle = 0);
    virtual ~WinControl();
    WinControl(const WinControl&) = delete;
    WinControl& operator=(const WinControl&) = delete;

    // The window, made now if it was not yet.
    HWND handle() const;
    bool created() const { return static_cast<bool>(window_); }
    Form& form() const { return form_; }
    // The group box or panel it lies in, or nullptr for the form itself.
    WinControl* container() const { return container_; }
    int id() const { return id_; }
    int tabOrder() const { return tabOrder_; }
    Rect bounds() const { return bounds_; }

    void setEnabled(bool enabled);
    bool enabled() const;
    void setVisible(bool visible);
    bool visible() const;
    std::string text() const;
    virtual void setText(const std::string& text);
    // Puts the control above the form's other controls.
    void bringToFront();
    // Whether the Tab key stops here (while it is enabled and visible): a
    // control made with WS_TABSTOP does.
    virtual bool tabStop() const { return (style_ & WS_TABSTOP) != 0; }
    // The radio button this control is, for its group; the shipped program
    // is built without run-time type information.
    virtual RadioButton* radioButton() { return nullptr; }

    // Messages the form hands on. A WM_COMMAND notification code:
    virtual void command(WORD code) { (void)code; }
    // WM_NOTIFY; the result goes back to the sender.
    virtual LRESULT notify(const NMHDR& header) { (void)header; return 0; }
    // WM_HSCROLL / WM_VSCROLL from this control.
    virtual void scroll(WORD code) { (void)code; }
    // WM_CTLCOLOR*: the brush to paint with, or nullptr for the form's default.
    virtual HBRUSH colour(HDC dc) { (void)dc; return nullptr; }

protected:
    // Called once the window exists, to give it what the control holds.
    virtual void windowCreated() {}
    // Called after setText changed the text of an existing window.
    virtual void textChanged() {}
    // The window class to create, asked when the window is made (a class
    // from a library loaded on first use, say).
    virtual const char* windowClass() const { return windowClass_; }

private:
    Form& form_;
    WinControl* container_ = nullptr;
    Rect bounds_;
    int tabOrder_;
    int id_;
    const char* windowClass_;
    std::string text_;
    DWORD style_;
    DWORD exStyle_;
    mutable WindowHandle window_;
};

} // namespace kit
