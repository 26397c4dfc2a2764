#include "kit/progress_bar.h"

#include "kit/system_libraries.h"

#include <commctrl.h>

#include <algorithm>

namespace kit {

namespace {

const char* progressClass()
{
    static const bool registered = [] {
        const HMODULE module = LoadLibraryA("comctl32.dll");
        const auto init = systemFunction<decltype(&InitCommonControlsEx)>(module, "InitCommonControlsEx");
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
        return init(&controls) != FALSE;
    }();
    (void)registered;
    return PROGRESS_CLASSA;
}

} // namespace

ProgressBar::ProgressBar(ControlParent parent, const ControlLayout& layout)
    : WinControl(parent, layout, nullptr, "", 0)
{
}

const char* ProgressBar::windowClass() const
{
    return progressClass();
}

void ProgressBar::windowCreated()
{
    SendMessageA(handle(), PBM_SETRANGE32, 0, steps);
    SendMessageA(handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void ProgressBar::setDone(std::uint64_t done, std::uint64_t total)
{
    int position = 0;
    if (total > 0 && done >= total)
        position = steps;
    else if (total > 0)
        // Never the whole before it is done, however the division rounds.
        position = std::min(steps - 1, static_cast<int>(total <= UINT64_MAX / steps ? done * steps / total
                                                                                     : done / (total / steps)));
    if (position == position_)
        return;
    position_ = position;
    if (created())
        SendMessageA(handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

} // namespace kit
