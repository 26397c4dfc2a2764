#include "kit/combo_box.h"

namespace kit {

namespace {

constexpr DWORD comboStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// The list's room below the box: the window's height counts it.
constexpr int dropDownHeight = 200;

} // namespace

ComboBox::ComboBox(ControlParent parent, const ControlLayout& layout, ComboStyle style)
    : WinControl(parent, layout, "COMBOBOX", "", comboStyle), style_(style)
{
}

void ComboBox::windowCreated()
{
    const HWND box = handle();
    // Made with the laid-out height; a combo box takes its window's height
    // as the shown box plus its dropped list, so the list gets its room now.
    const Rect laid = bounds();
    SetWindowPos(box, nullptr, 0, 0, laid.width, laid.height + dropDownHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The shown box gets the laid-out height: its selection field grows or
    // shrinks by what the box differs, measured again after each try (some
    // systems add padding to the field height asked for).
    int field = static_cast<int>(SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int attempt = 0; attempt < 3 && field > 0; ++attempt) {
        RECT shown{};
        GetWindowRect(box, &shown);
        const int missing = laid.height - (shown.bottom - shown.top);
        if (missing == 0 || field + missing <= 0)
            break;
        field += missing;
        SendMessageA(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    if (style_.itemHeight > 0) {
        SendMessageA(box, CB_SETITEMHEIGHT, 0, style_.itemHeight);
        // Some systems set the height of a plain list's items only through the list itself.
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (SendMessageA(box, CB_GETITEMHEIGHT, 0, 0) != style_.itemHeight && GetComboBoxInfo(box, &info) &&
            info.hwndList)
            SendMessageA(info.hwndList, LB_SETITEMHEIGHT, 0, style_.itemHeight);
    }
    for (const std::string& item : items_)
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(selected_), 0);
}

void ComboBox::setItems(std::vector<std::string> items)
{
    items_ = std::move(items);
    const int before = selected_;
    selected_ = -1;
    if (created()) {
        const HWND box = handle();
        SendMessageA(box, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items_)
            SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    if (before != -1 && onChange)
        onChange();
}

void ComboBox::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(items_.size()))
        index = -1;
    if (created())
        SendMessageA(handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    select(index);
}

void ComboBox::select(int index)
{
    if (index == selected_)
        return;
    selected_ = index;
    if (onChange)
        onChange();
}

std::string ComboBox::text() const
{
    return selected_ < 0 ? std::string() : items_[static_cast<std::size_t>(selected_)];
}

void ComboBox::command(WORD code)
{
    // Sent for each item the user moves to, in the list or by the keys on
    // the closed box; and again for the same item, which changes nothing.
    if (code == CBN_SELCHANGE)
        select(static_cast<int>(SendMessageA(handle(), CB_GETCURSEL, 0, 0)));
}

} // namespace kit
