#pragma once
// A drop-down list to pick one of its items from; nothing can be typed in.
// Items and selection are held before the window exists. The change handler
// runs whenever the selection really changes: when the user picks another
// item, and when the program selects another one or sets new items while
// one was selected.
#include "kit/control.h"
#include "kit/handler.h"

#include <string>
#include <vector>

namespace kit {

struct ComboStyle {
    int itemHeight = 0; // of the items in the list; 0: the system's
};

class ComboBox : public WinControl {
public:
    // The laid-out height is the height shown; the list drops below it.
    ComboBox(ControlParent parent, const ControlLayout& layout, ComboStyle style = {});

    // New items; none is selected then.
    void setItems(std::vector<std::string> items);
    const std::vector<std::string>& items() const { return items_; }
    // -1: none. An index outside the items selects none.
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    // The selected item's text, "" when none is.
    std::string text() const;

    Handler<void()> onChange;

    void command(WORD code) override;

protected:
    void windowCreated() override;

private:
    void select(int index);

    ComboStyle style_;
    std::vector<std::string> items_;
    int selected_ = -1;
};

} // namespace kit
