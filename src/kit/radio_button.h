#pragma once
// A radio button. Its group is every radio button of the same container
// (group box or panel), or of the form itself outside any. Checking one
// unchecks the others of its group and runs its click handler; checking a
// checked one, by the program or by a click, does nothing at all. Only the
// checked button of a group is a tab stop, so Tab lands on it.
#include "kit/control.h"
#include "kit/handler.h"

#include <string>

namespace kit {

struct RadioStyle {
    bool checked = false;
};

class RadioButton : public WinControl {
public:
    RadioButton(ControlParent parent, const ControlLayout& layout, const std::string& caption, RadioStyle style = {});
    ~RadioButton() override;

    bool checked() const { return checked_; }
    // true: checks it, unchecks the others of its group, then runs the click
    // handler, unless it was checked already. false: unchecks it, no handler.
    void setChecked(bool checked);
    // Tab stops at the checked button of a group only.
    bool tabStop() const override { return checked_; }
    RadioButton* radioButton() override { return this; }

    Handler<void()> onClick;

    void command(WORD code) override;

protected:
    void windowCreated() override;

private:
    void show(bool checked);

    bool checked_;
};

} // namespace kit
