// Menu bars on a real form: the client size with the bar, captions and
// enabled states as the system shows them, clicks and Ctrl shortcuts.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/menu.h"
#include "test_form.h"

#include <string>
#include <vector>

namespace {

// Each of the five items appends its own caption to one list when it runs, so a test reads from
// that list which items ran and in which order. Between them the items cover the cases under test:
// a letter shortcut, a function key, no shortcut, disabled from the start, and marked to go off
// while the bar is locked.
struct MenuForm : kit::Form {
    static kit::FormLayout layout()
    {
        kit::FormLayout l;
        l.clientWidth = 600;
        l.clientHeight = 468;
        l.caption = "Menu form";
        return l;
    }
    explicit MenuForm(kit::Application& application) : kit::Form(application, layout())
    {
        // The handler holds the item's address and reads the caption when it runs, so a renamed
        // item would be recorded under its new name.
        for (auto* item : {&first, &second, &off, &plain, &fifth})
            item->onClick = [this, item] { chosen.push_back(item->caption()); };
    }
    // The bar stands before the items because members are built in the order they are declared and
    // each item takes the bar by reference. That order also gives the positions 0 to 4 the tests
    // use.
    kit::MenuBar bar{*this};
    kit::MenuItem first{bar, {.caption = "  First  ", .shortcut = {'T'}, .offWhileLocked = true}};
    kit::MenuItem second{bar, {.caption = "  Second item  ", .shortcut = {'W'}}};
    // Disabled by itself and not marked for locking, so that unlocking can be seen to leave it
    // disabled.
    kit::MenuItem off{bar, {.caption = " I ", .shortcut = {'X'}, .enabled = false}};
    kit::MenuItem plain{bar, {.caption = "  Plain  "}};
    kit::MenuItem fifth{bar, {.caption = "  F5  ", .shortcut = {.functionKey = 5}, .offWhileLocked = true}};
    std::vector<std::string> chosen;
};

struct MenuTest : KitTest {
    MenuForm* form = nullptr;
    MenuTest()
    {
        application.createForm(form);
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        // Visible does not yet mean activated and painted; the extra pump gives the messages that
        // follow showing time to be handled before a test sends input.
        desk::pump(150);
    }
    HMENU menu() const { return GetMenu(form->handle()); }
    // The index counts positions in the bar from 0, so shown(1) is the second item.
    std::string shown(int index) const { return menuBarText(form->handle(), index); }
    bool grayed(int index) const { return menuBarItemGrayed(form->handle(), index); }
    void clickItem(int index) { clickMenuBarItem(form->handle(), index); }
};

TEST_F(MenuTest, TheItemsStandSideBySideWithTheirCaptionsAndTheClientKeepsItsSize)
{
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(GetMenuItemCount(menu()), 5);
    const std::vector<std::string> expected{"  First  ", "  Second item  ", " I ", "  Plain  ", "  F5  "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown(i), expected[static_cast<std::size_t>(i)]);
        // GetSubMenu gives null for an item that opens no popup, so each item is a command of its
        // own.
        EXPECT_EQ(GetSubMenu(menu(), i), nullptr) << "no submenus";
    }
    EXPECT_TRUE(grayed(2));
    EXPECT_FALSE(grayed(0));
    // The 600 x 468 are the client area without the bar: the window has to be larger by the bar's
    // height.
    EXPECT_TRUE(desk::hasFrame(form->handle(), {600, 468, desk::TitleBar::closeBox, false}));
}

TEST_F(MenuTest, AClickRunsTheItemAndADisabledItemDoesNothing)
{
    clickItem(1);
    // The disabled item is clicked between two enabled ones, so the list shows both that it did
    // not run and that the click after it still worked.
    clickItem(2);
    clickItem(3);
    EXPECT_EQ(form->chosen, (std::vector<std::string>{"  Second item  ", "  Plain  "}));
}

TEST_F(MenuTest, CtrlShortcutsRunTheirItemOnlyWhileEnabled)
{
    desk::pressCtrlKey('T');
    desk::pressCtrlKey('X'); // the disabled item's
    desk::pressKey('W');     // without Ctrl
    desk::pump(100);
    // One comparison after three keys: a stray run by X or W would show as a second entry.
    EXPECT_EQ(form->chosen, (std::vector<std::string>{"  First  "}));
    form->first.setEnabled(false);
    EXPECT_TRUE(grayed(0));
    desk::pressCtrlKey('T');
    desk::pump(100);
    // The count is still 1: disabling takes the shortcut away together with the look of the item.
    EXPECT_EQ(form->chosen.size(), 1u);
    form->first.setEnabled(true);
    desk::pressCtrlKey('T');
    desk::pump(100);
    EXPECT_EQ(form->chosen.size(), 2u);
    EXPECT_FALSE(grayed(0));
}

// A shortcut is Ctrl with its letter and no other modifier.
struct KeyCase {
    const char* name;
    // Pressed before the letter, and the order counts: CtrlShift and ShiftCtrl differ in nothing
    // else.
    std::vector<WORD> modifiers;
    bool runs;
};

class MenuShortcutKeys : public MenuTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MenuShortcutKeys, RunTheItemOnlyWithCtrlAlone)
{
    desk::pressChord(GetParam().modifiers, 'T');
    desk::pump(100);
    EXPECT_EQ(form->chosen, GetParam().runs ? std::vector<std::string>{"  First  "} : std::vector<std::string>{});
    // The keys left nothing held: Ctrl+T alone still runs the item.
    desk::pressCtrlKey('T');
    desk::pump(100);
    // Ctrl+T adds one entry: 1 + 1 = 2 where the chord ran the item, 0 + 1 = 1 where it did not. A
    // modifier still held down would keep the count too low.
    EXPECT_EQ(form->chosen.size(), GetParam().runs ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuShortcutKeys,
                         testing::Values(KeyCase{"Ctrl", {VK_CONTROL}, true},
                                         KeyCase{"CtrlShift", {VK_CONTROL, VK_SHIFT}, false},
                                         KeyCase{"ShiftCtrl", {VK_SHIFT, VK_CONTROL}, false},
                                         KeyCase{"CtrlAlt", {VK_CONTROL, VK_MENU}, false},
                                         KeyCase{"CtrlShiftAlt", {VK_CONTROL, VK_SHIFT, VK_MENU}, false},
                                         KeyCase{"CtrlWin", {VK_CONTROL, VK_LWIN}, false},
                                         KeyCase{"WinCtrl", {VK_LWIN, VK_CONTROL}, false},
                                         KeyCase{"CtrlRightWin", {VK_CONTROL, VK_RWIN}, false},
                                         KeyCase{"Shift", {VK_SHIFT}, false},
                                         KeyCase{"Alt", {VK_MENU}, false}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A function key shortcut is the key alone.
struct FunctionKeyCase {
    const char* name;
    std::vector<WORD> modifiers;
    // A virtual key code. For a digit that is the character itself, so '5' is the digit key and
    // not VK_F5.
    WORD key;
    bool runs;
};

class MenuFunctionKeys : public MenuTest, public testing::WithParamInterface<FunctionKeyCase> {};

TEST_P(MenuFunctionKeys, RunTheItemOnlyForItsKeyAlone)
{
    desk::pressChord(GetParam().modifiers, GetParam().key);
    desk::pump(100);
    EXPECT_EQ(form->chosen, GetParam().runs ? std::vector<std::string>{"  F5  "} : std::vector<std::string>{});
    desk::pressKey(VK_F5);
    desk::pump(100);
    EXPECT_EQ(form->chosen.size(), GetParam().runs ? 2u : 1u) << "the keys left nothing held";
}

// Key5 guards against taking the number in functionKey = 5 for the digit key, and F4 and F6
// against being off by one.
INSTANTIATE_TEST_SUITE_P(Keys, MenuFunctionKeys,
                         testing::Values(FunctionKeyCase{"F5", {}, VK_F5, true},
                                         FunctionKeyCase{"F6", {}, VK_F6, false},
                                         FunctionKeyCase{"F4", {}, VK_F4, false},
                                         FunctionKeyCase{"CtrlF5", {VK_CONTROL}, VK_F5, false},
                                         FunctionKeyCase{"ShiftF5", {VK_SHIFT}, VK_F5, false},
                                         FunctionKeyCase{"AltF5", {VK_MENU}, VK_F5, false},
                                         FunctionKeyCase{"Key5", {}, '5', false}),
                         [](const testing::TestParamInfo<FunctionKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, LockingDisablesTheMarkedItemsAndTheirShortcutsAndUnlockingGivesThemBack)
{
    form->bar.setLocked(true);
    desk::pump(50);
    EXPECT_TRUE(grayed(0));
    EXPECT_FALSE(grayed(1)) << "not marked";
    EXPECT_TRUE(grayed(2));
    EXPECT_FALSE(grayed(3)) << "not marked";
    EXPECT_TRUE(grayed(4));
    desk::pressCtrlKey('T');
    desk::pressKey(VK_F5);
    clickItem(4);
    desk::pressCtrlKey('W');
    desk::pump(100);
    // Four inputs, one entry: T, F5 and the click belong to marked items. Ctrl+W comes last and
    // does run, which shows that the keys still reached the form.
    EXPECT_EQ(form->chosen, (std::vector<std::string>{"  Second item  "}));
    form->bar.setLocked(false);
    desk::pump(50);
    EXPECT_FALSE(grayed(0));
    EXPECT_TRUE(grayed(2)) << "a disabled item that is not marked stays disabled";
    EXPECT_FALSE(grayed(4));
    desk::pressKey(VK_F5);
    desk::pressCtrlKey('T');
    desk::pump(100);
    // The entries made after unlocking follow the order of the keys, F5 before Ctrl+T.
    EXPECT_EQ(form->chosen, (std::vector<std::string>{"  Second item  ", "  F5  ", "  First  "}));
}

TEST_F(MenuTest, NewCaptionsShowAtOnceAndTheClientSizeStaysEvenWhenTheBarWraps)
{
    // Long enough to push items onto a second line of the bar, which then takes more of the
    // window's height.
    form->second.setCaption("  A much longer caption that needs the room of several others  ");
    form->plain.setCaption("  Begr\xFC\xDFungsbild Optionen  ");
    desk::pump(100);
    EXPECT_EQ(shown(1), "  A much longer caption that needs the room of several others  ");
    EXPECT_EQ(shown(3), "  Begr\xFC\xDFungsbild Optionen  ");
    RECT client{};
    GetClientRect(form->handle(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and the height.
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 468);
}

} // namespace
