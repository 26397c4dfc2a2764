#include "kit/radio_button.h"

#include <map>
#include <vector>

namespace kit {

namespace {

// The radio buttons of each group, by their container (or form). A button
// enters on construction and leaves on destruction; an emptied group goes.
std::map<const void*, std::vector<RadioButton*>>& groups()
{
    static std::map<const void*, std::vector<RadioButton*>> registry;
    return registry;
}

} // namespace

// The window class's own checking (BS_AUTORADIOBUTTON) is not used: the
// button holds its state and its group's rules.
RadioButton::RadioButton(ControlParent parent, const ControlLayout& layout, const std::string& caption,
                         RadioStyle style)
    : WinControl(parent, layout, "BUTTON", caption, BS_RADIOBUTTON), checked_(style.checked)
{
    groups()[groupKey()].push_back(this);
}

RadioButton::~RadioButton()
{
    auto& all = groups();
    const auto group = all.find(groupKey());
    if (group == all.end())
        return;
    std::erase(group->second, this);
    if (group->second.empty())
        all.erase(group);
}

const void* RadioButton::groupKey() const
{
    if (container())
        return container();
    return &form();
}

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
    for (RadioButton* other : groups()[groupKey()])
        if (other != this && other->checked_)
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
