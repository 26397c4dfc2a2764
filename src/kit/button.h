#pragma once
// A push button, with a text or a picture label.
#include "kit/control.h"
#include "kit/handler.h"
#include "kit/handles.h"

#include <commctrl.h>

#include <string>

namespace kit {

// A picture label: the name of a bitmap resource.
struct BitmapLabel {
    const char* resource;
};

class Button : public WinControl {
public:
    Button(ControlParent parent, const ControlLayout& layout, const std::string& caption);
    // A button whose label is a bitmap resource; the label's bottom-left
    // colour is taken as transparent.
    Button(ControlParent parent, const ControlLayout& layout, BitmapLabel label);

    ~Button() override;

    Handler<void()> onClick;

    void command(WORD code) override;

protected:
    void windowCreated() override;

private:
    const char* labelResource_ = nullptr;
    // Destroyed by the common controls' own function, loaded with them.
    using ImageListHandle = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, decltype(&ImageList_Destroy)>;
    ImageListHandle label_{nullptr, nullptr};
};

} // namespace kit
