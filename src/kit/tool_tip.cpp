/*
 * Shows text_ in a system tooltip: addTool() hands it over when the tooltip window is made, and
 * setText() sends it again after a change. Both name the tool by the form's window and the
 * control's window, so these two fields must stay alike in both methods.
 */
#include "kit/tool_tip.h"

#include "kit/failure.h"
#include "kit/form.h"
#include "kit/system_libraries.h"

#include <commctrl.h>

namespace kit {

ToolTip::ToolTip(WinControl& control, const std::string& text)
    : WinControl(control.form(), {.bounds = {0, 0, 0, 0}, .visible = false}, "STATIC", "", 0),
      control_(control), text_(text)
{
    // A form already shown makes no more child windows by itself.
    if (control.created())
        (void)handle();
}

ToolTip::~ToolTip() = default;

void ToolTip::windowCreated()
{
    imageLists(); // loads and initialises the common controls
    tip_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form().handle(), nullptr,
                               GetModuleHandleA(nullptr), nullptr));
    if (!tip_)
        throw Failure("Cannot create a tooltip");
    addTool();
}

void ToolTip::addTool()
{
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form().handle();
    // TTF_IDISHWND makes uId a window handle rather than a number, which lets TTF_SUBCLASS find
    // the window to watch.
    tool.uId = reinterpret_cast<UINT_PTR>(control_.handle());
    tool.lpszText = const_cast<char*>(text_.c_str());
    SendMessageA(tip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::setText(const std::string& text)
{
    text_ = text;
    // Before the tooltip window exists, storing the text is enough: addTool() reads text_ later.
    if (!tip_)
        return;
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = form().handle();
    tool.uId = reinterpret_cast<UINT_PTR>(control_.handle());
    tool.lpszText = const_cast<char*>(text_.c_str());
    SendMessageA(tip_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace kit
