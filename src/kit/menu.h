#pragma once
// A form's menu bar and its items, declared as members like the controls.
// Each item has a caption, an enabled state and an optional shortcut (Ctrl
// with a letter or digit, or a function key alone); the message loop turns
// the shortcut into the item's command, and a disabled item's shortcut does
// nothing. Items marked offWhileLocked are disabled while the bar is locked.
#include "kit/handler.h"
#include "kit/win.h"

#include <string>
#include <vector>

namespace kit {

class Form;
class MenuItem;

// Ctrl plus a letter or digit key, as its upper-case character; or a
// function key pressed alone, by its number (5 for F5); 0 for none.
struct Shortcut {
    char ctrlKey = 0;
    int functionKey = 0;
};

struct MenuItemLayout {
    std::string caption;
    Shortcut shortcut{};
    bool enabled = true;
    // Disabled by MenuBar::setLocked(true), enabled again by setLocked(false).
    bool offWhileLocked = false;
};

class MenuBar {
public:
    explicit MenuBar(Form& form);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    Form& form() const { return form_; }
    // The item with this command ID, or nullptr.
    MenuItem* item(int id) const;
    // The enabled or disabled item with this Ctrl shortcut, or nullptr.
    MenuItem* itemForShortcut(char ctrlKey) const;
    // The enabled or disabled item with this function key, or nullptr.
    MenuItem* itemForFunctionKey(int number) const;
    // Disables (or enables again) the items marked offWhileLocked, left to
    // right, and redraws the bar once.
    void setLocked(bool locked);

    // Called by the form when it makes its window: the menu it hands to the
    // window, which owns it from then on.
    HMENU build();
    // Called by the items.
    int attach(MenuItem& item);
    void detach(MenuItem& item);
    void changed(); // redraws the bar and keeps the form's client size

private:
    Form& form_;
    std::vector<MenuItem*> items_; // left to right
    HMENU menu_ = nullptr;         // owned by the form's window once built
};

class MenuItem {
public:
    MenuItem(MenuBar& bar, const MenuItemLayout& layout);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    int id() const { return id_; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    Shortcut shortcut() const { return shortcut_; }
    bool offWhileLocked() const { return offWhileLocked_; }

    // Runs the command when the item is enabled, as a click or the shortcut does.
    void choose();
    Handler<void()> onClick;

    // Called by the bar.
    void appendTo(HMENU menu) const;
    void update(HMENU menu) const;

private:
    MenuBar& bar_;
    int id_;
    std::string caption_;
    Shortcut shortcut_;
    bool enabled_;
    bool offWhileLocked_;

    friend class MenuBar;
};

} // namespace kit
