#pragma once
// A read-only rich text view showing plain text lines in the form's font.
// Long lines wrap at the view's width. A vertical scroll bar is optional;
// when asked for it is always there, disabled while the text fits.
// Its library is loaded when the first view makes its window, so programs
// that show none do not pay for it.
#include "kit/control.h"

#include <string>

namespace kit {

struct RichTextStyle {
    bool verticalScrollBar = false;
};

class RichText : public WinControl {
public:
    RichText(ControlParent parent, const ControlLayout& layout, RichTextStyle style = {});

protected:
    const char* windowClass() const override;
};

} // namespace kit
