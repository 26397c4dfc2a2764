#pragma once
// Containers: a group box (a frame) and a panel (no frame) that hold other
// controls. Declare a control with the container in place of the form: its
// bounds and tab order are then within the container. Radio buttons group by
// their container. What the held controls send (commands, notifications,
// scroll and colour messages) goes on to the form.
#include "kit/control.h"

#include <string>

namespace kit {

class GroupBox : public WinControl {
public:
    GroupBox(ControlParent parent, const ControlLayout& layout, const std::string& caption = "");

protected:
    void windowCreated() override;
};

class Panel : public WinControl {
public:
    Panel(ControlParent parent, const ControlLayout& layout);

protected:
    void windowCreated() override;
};

// Makes a container window hand its children's messages to its form.
void forwardChildMessages(HWND container);

} // namespace kit
