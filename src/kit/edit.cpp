#include "kit/edit.h"

namespace kit {

namespace {

DWORD styleOf(const EditStyle& style)
{
    DWORD result = (style.tabStop ? WS_TABSTOP : 0) | (style.readOnly ? ES_READONLY : 0) |
                   (style.flat ? WS_BORDER : 0);
    if (!style.multiLine)
        return result | ES_AUTOHSCROLL;
    return result | ES_MULTILINE | ES_AUTOVSCROLL | (style.wordWrap ? 0 : ES_AUTOHSCROLL) |
           (style.acceptReturn ? ES_WANTRETURN : 0);
}

DWORD exStyleOf(const EditStyle& style)
{
    return style.flat ? 0 : WS_EX_CLIENTEDGE;
}

} // namespace

Edit::Edit(ControlParent parent, const ControlLayout& layout, EditStyle style)
    : WinControl(parent, layout, "EDIT", "", styleOf(style), exStyleOf(style)), style_(style)
{
    if (style_.background != systemEditColour)
        brush_.reset(CreateSolidBrush(style_.background));
}

void Edit::windowCreated()
{
    known_ = text();
}

void Edit::setText(const std::string& text)
{
    if (text == this->text())
        return;
    settingText_ = true;
    WinControl::setText(text);
    settingText_ = false;
    known_ = text;
    if (onChange)
        onChange();
}

int Edit::lineCount() const
{
    return static_cast<int>(SendMessageA(handle(), EM_GETLINECOUNT, 0, 0));
}

void Edit::command(WORD code)
{
    if (code != EN_CHANGE || settingText_)
        return;
    // Decided by comparison: a change that leaves the text as it was (a
    // selection typed over with the same letter, say) is none.
    std::string now = text();
    if (now == known_)
        return;
    known_ = std::move(now);
    if (onChange)
        onChange();
}

bool Edit::grey() const
{
    return style_.readOnly || !enabled();
}

HBRUSH Edit::colour(HDC dc)
{
    if (brush_) {
        SetBkColor(dc, style_.background);
        return brush_.get();
    }
    if (!grey())
        return nullptr; // the system's window colour
    // Read-only and disabled boxes ask as static controls do, which the
    // form would answer with its own colour.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace kit
