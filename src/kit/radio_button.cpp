#include "kit/radio_button.h"

#include "kit/form.h"

namespace kit {

// The window class's own checking (BS_AUTORADIOBUTTON) is not used: the
// button holds its state and its group's rules.
RadioButton::RadioButton(ControlParent parent, const ControlLayout& layout, const std::string& caption,
                         RadioStyle style)
    : WinControl(parent, layout, "BUTTON", caption, BS_RADIOBUTTON), checked_(style.checked)
{
}

RadioButton::~RadioButton() = default;

void RadioButton::windowCreated()
{
    show(checked_);
}

void RadioButton::show(bool checked)
{
    checked_ = checked;
    if (!created())
        return;
    const HWND window = handle();
    SendMessageA(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // Tab goes to the checked button of a group, not to every button.
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    SetWindowLongA(window, GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

void RadioButton::setChecked(bool checked)
{
    if (!checked) {
        show(false);
        return;
    }
    if (checked_)
        return;
    show(true);
    // The group: the radio buttons of the same container (or of the form itself).
    for (WinControl* control : form().controls())
        if (RadioButton* other = control->radioButton();
            other && other != this && other->container() == container() && other->checked_)
            other->show(false);
    if (onClick)
        onClick();
}

void RadioButton::command(WORD code)
{
    // A click, or the focus arriving by keyboard at an unchecked button.
    if (code == BN_CLICKED && enabled())
        setChecked(true);
}

} // namespace kit
