#include "kit/menu.h"

#include "kit/application.h"
#include "kit/form.h"

#include <algorithm>

namespace kit {

MenuBar::MenuBar(Form& form) : form_(form)
{
    form.attach(*this);
}

MenuBar::~MenuBar()
{
    form_.detach(*this);
}

MenuItem* MenuBar::item(int id) const
{
    const auto found = std::find_if(items_.begin(), items_.end(), [id](const MenuItem* i) { return i->id() == id; });
    return found == items_.end() ? nullptr : *found;
}

MenuItem* MenuBar::itemForShortcut(char ctrlKey) const
{
    // Passing 0 finds the first item that has no shortcut.
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [ctrlKey](const MenuItem* i) { return i->shortcut().ctrlKey == ctrlKey; });
    return found == items_.end() ? nullptr : *found;
}

MenuItem* MenuBar::itemForFunctionKey(int number) const
{
    if (number == 0)
        return nullptr;
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [number](const MenuItem* i) { return i->shortcut().functionKey == number; });
    return found == items_.end() ? nullptr : *found;
}

void MenuBar::setLocked(bool locked)
{
    bool change = false;
    for (MenuItem* item : items_)
        if (item->offWhileLocked_ && item->enabled_ == locked) {
            item->enabled_ = !locked;
            change = true;
        }
    if (change)
        changed();
}

HMENU MenuBar::build()
{
    menu_ = CreateMenu();
    for (const MenuItem* item : items_)
        item->appendTo(menu_);
    return menu_;
}

int MenuBar::attach(MenuItem& item)
{
    items_.push_back(&item);
    return form_.newControlId();
}

void MenuBar::detach(MenuItem& item)
{
    std::erase(items_, &item);
}

void MenuBar::changed()
{
    // Before the form is created there is no menu to update; build() reads the items' current
    // captions and states.
    if (!form_.created())
        return;
    for (const MenuItem* item : items_)
        item->update(menu_);
    DrawMenuBar(form_.handle());
    // Other captions can make the bar wrap onto another line.
    form_.keepClientSize();
}

MenuItem::MenuItem(MenuBar& bar, const MenuItemLayout& layout)
    : bar_(bar), id_(bar.attach(*this)), caption_(layout.caption), shortcut_(layout.shortcut),
      enabled_(layout.enabled), offWhileLocked_(layout.offWhileLocked)
{
}

MenuItem::~MenuItem()
{
    bar_.detach(*this);
}

void MenuItem::setCaption(const std::string& caption)
{
    caption_ = caption;
    bar_.changed();
}

void MenuItem::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    bar_.changed();
}

void MenuItem::choose()
{
    if (enabled_ && onClick)
        bar_.form().application().guard(onClick);
}

void MenuItem::appendTo(HMENU menu) const
{
    AppendMenuA(menu, MF_STRING | (enabled_ ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(id_), caption_.c_str());
}

void MenuItem::update(HMENU menu) const
{
    // The ID is given twice: first to find the item, then because the call replaces its ID too.
    ModifyMenuA(menu, static_cast<UINT>(id_), MF_BYCOMMAND | MF_STRING | (enabled_ ? MF_ENABLED : MF_GRAYED),
                static_cast<UINT_PTR>(id_), caption_.c_str());
}

} // namespace kit
