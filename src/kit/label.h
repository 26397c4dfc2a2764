#pragma once
// A line of static text on the form's colour, in the form's font or in a
// font of its own size and weight.
#include "kit/control.h"
#include "kit/handles.h"

#include <string>

namespace kit {

struct LabelStyle {
    int pointSize = 8;
    bool bold = false;
};

class Label : public WinControl {
public:
    Label(ControlParent parent, const ControlLayout& layout, const std::string& caption, LabelStyle style = {});

protected:
    void windowCreated() override;
    void textChanged() override;

private:
    LabelStyle style_;
    FontHandle font_; // only when it differs from the form's font
};

} // namespace kit
