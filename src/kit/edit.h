#pragma once
// An edit box, single- or multi-line. Its change handler runs only when the
// text really changes: by the user's typing, pasting or deleting, or by
// setText with a text other than the one shown; never for the same text and
// never twice for one change.
#include "kit/control.h"
#include "kit/handler.h"
#include "kit/handles.h"

#include <string>

namespace kit {

// Stands for the system's own edit box colours: the window colour while the
// box can be edited, the button face while it is read-only or disabled.
inline constexpr COLORREF systemEditColour = 0xFE000000;

struct EditStyle {
    bool readOnly = false;
    bool tabStop = true;
    bool multiLine = false;
    bool wordWrap = true;      // multi-line only; without it long lines scroll sideways
    bool acceptReturn = false; // multi-line only: Enter starts a new line
    bool flat = false;         // a thin line for a frame instead of the sunken edge
    COLORREF background = systemEditColour;
};

class Edit : public WinControl {
public:
    Edit(ControlParent parent, const ControlLayout& layout, EditStyle style = {});

    // Shows the text; runs the change handler when it differs from the one
    // shown before, also while the window does not exist yet.
    void setText(const std::string& text) override;
    // Lines of the text as the box shows them (wrapped lines count).
    int lineCount() const;

    Handler<void()> onChange;

    void command(WORD code) override;
    HBRUSH colour(HDC dc) override;

protected:
    void windowCreated() override;

private:
    bool grey() const;

    EditStyle style_;
    std::string known_;       // the text the change handler last saw
    bool settingText_ = false; // the box's own notification of setText is not the user's
    BrushHandle brush_;
};

} // namespace kit
