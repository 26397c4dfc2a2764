// Drop-down lists on a real form: items and selection held before the window
// and shown in it, the laid-out height, picks by the keys and the mouse with
// the change handler's calls, the program's own selection, a disabled box.
#include <gtest/gtest.h>

#include "desktop.h"
#include "kit/combo_box.h"
#include "test_form.h"

#include <string>
#include <vector>

namespace {

// Each test puts a kit::ComboBox on a form and compares two views of it after every step: what the
// object reports and what its window answers to combo box messages. The constructor makes the form
// but leaves it hidden, so a test can fill its box before any window exists; showForm() then
// brings the window up. pick() turns a Pick into real key or mouse input, and its keys go to
// whatever has the focus, so a test sets the focus first. The change handlers only count calls or
// note texts in locals of the test.
struct ComboBoxTest : KitTest {
    TestForm* form = nullptr;
    ComboBoxTest()
    {
        TestForm::nextLayout = {340, 260, kit::Border::single, true, false, kit::buttonFace, "Lists", true};
        application.createForm(form);
    }
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
};

// The texts the box's window holds, and the one it shows.
std::vector<std::string> windowItems(HWND box)
{
    // An empty box gives a count of 0, so the loop is skipped and the result is an empty vector.
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT also writes a terminating null, which the length does not count. For "beta"
        // the buffer has 5 characters, and the resize to the returned 4 cuts the null off again.
        std::string text(static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        text.resize(static_cast<std::size_t>(SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

std::string shownText(HWND box)
{
    // Room for 255 characters and the null; a longer text would come back cut.
    char text[256] = {};
    GetWindowTextA(box, text, sizeof(text));
    return text;
}

// The literal is split before the e because a hex escape takes in every hex digit that follows,
// and e is one. "delta" stands last on purpose for the order check: a sorting box would move it
// up. Valid indexes are 0 to 3.
const std::vector<std::string> fourItems{"alpha", "beta", "Gr\xFC\xDF" "e", "delta"};

TEST_F(ComboBoxTest, ItemsAndSelectionSetBeforeTheWindowAreShownInIt)
{
    kit::ComboBox box(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0}, {.itemHeight = 18});
    box.setItems(fourItems);
    box.setSelectedIndex(2);
    EXPECT_EQ(box.selectedIndex(), 2);
    EXPECT_EQ(box.text(), "Gr\xFC\xDF" "e");
    // Shows that the two answers above came from the object alone, with no window behind it.
    EXPECT_FALSE(box.created());
    showForm();
    const HWND window = box.handle();
    EXPECT_EQ(windowItems(window), fourItems) << "in the order given, not sorted";
    EXPECT_EQ(SendMessageA(window, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(shownText(window), "Gr\xFC\xDF" "e");
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    // The low two bits hold one number, not two flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
    // CBS_DROPDOWNLIST 3. Testing a single bit would let another kind pass.
    EXPECT_EQ(style & 3, CBS_DROPDOWNLIST) << "pick only";
    EXPECT_TRUE(style & WS_TABSTOP);
    // Shown at its laid-out height, with room below for the list.
    RECT shown{};
    GetWindowRect(window, &shown);
    EXPECT_EQ(shown.bottom - shown.top, 21);
    EXPECT_EQ(shown.right - shown.left, 200);
    RECT dropped{};
    SendMessageA(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The closed box and four rows: 21 + 4 * 18 = 93 pixels. It is a lower bound because the list
    // may add its own edges.
    EXPECT_GE(dropped.bottom - dropped.top, 21 + 4 * 18);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The list is a window of its own, and its handle is needed for the row height. The call fails
    // unless cbSize is set beforehand.
    ASSERT_TRUE(GetComboBoxInfo(window, &info));
    EXPECT_EQ(SendMessageA(info.hwndList, LB_GETITEMHEIGHT, 0, 0), 18);
}

TEST_F(ComboBoxTest, ItemsAndSelectionSetAfterTheWindowExistsReachIt)
{
    kit::ComboBox box(*form, {.bounds = {10, 10, 200, 24}, .tabOrder = 0});
    showForm();
    EXPECT_TRUE(windowItems(box.handle()).empty());
    EXPECT_EQ(box.selectedIndex(), -1);
    EXPECT_EQ(box.text(), "");
    box.setItems(fourItems);
    box.setSelectedIndex(3);
    EXPECT_EQ(windowItems(box.handle()), fourItems);
    EXPECT_EQ(SendMessageA(box.handle(), CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(shownText(box.handle()), "delta");
    box.setSelectedIndex(4); // beyond the items: none
    EXPECT_EQ(box.selectedIndex(), -1);
    // CB_ERR is -1, the same number selectedIndex() gives for no selection.
    EXPECT_EQ(SendMessageA(box.handle(), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(shownText(box.handle()), "");
    // Selects something first; after the step above nothing is selected, and the reset by setItems
    // could not be seen.
    box.setSelectedIndex(0);
    box.setItems({"x", "y"});
    EXPECT_EQ(windowItems(box.handle()), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(box.selectedIndex(), -1) << "new items: none selected";
    EXPECT_EQ(SendMessageA(box.handle(), CB_GETCURSEL, 0, 0), CB_ERR);
    RECT shown{};
    GetWindowRect(box.handle(), &shown);
    EXPECT_EQ(shown.bottom - shown.top, 24);
}

// Opens the focused box's list with Alt+Down. The four events go out in one SendInput call, so no
// other input can come between them and Alt is still held when Down arrives.
void pressAltDown()
{
    INPUT inputs[4]{};
    for (INPUT& input : inputs)
        input.type = INPUT_KEYBOARD;
    // Presses run Alt, Down and releases run Down, Alt: entries 0 and 3 are Alt, 1 and 2 are Down,
    // and the last two carry the key-up flag.
    inputs[0].ki.wVk = inputs[3].ki.wVk = VK_MENU;
    inputs[1].ki.wVk = inputs[2].ki.wVk = VK_DOWN;
    inputs[2].ki.dwFlags = inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, inputs, sizeof(INPUT));
    desk::pump(150);
}

// The user's ways of picking, each from the selection before.
enum class Pick { down, up, home, end, dropDownAndEnter, clickItem };

// The item is used by clickItem alone. The box is not given the focus here; it serves to find the
// places to click and to check that its list dropped.
void pick(kit::ComboBox& box, Pick how, int item = 0)
{
    switch (how) {
    case Pick::down: desk::pressKey(VK_DOWN); break;
    case Pick::up: desk::pressKey(VK_UP); break;
    case Pick::home: desk::pressKey(VK_HOME); break;
    case Pick::end: desk::pressKey(VK_END); break;
    case Pick::dropDownAndEnter:
        pressAltDown();
        EXPECT_TRUE(SendMessageA(box.handle(), CB_GETDROPPEDSTATE, 0, 0)) << "the list dropped";
        // With the list open, Down moves the choice by one and Enter takes it and closes the list,
        // so a start at 0 ends at 1.
        desk::pressKey(VK_DOWN);
        desk::pump(100);
        desk::pressKey(VK_RETURN);
        break;
    case Pick::clickItem: {
        RECT r{};
        GetWindowRect(box.handle(), &r);
        desk::clickInOneGo(r.right - 8, (r.top + r.bottom) / 2);
        // The list must be open before its rectangle is read below.
        desk::pump(200);
        EXPECT_TRUE(SendMessageA(box.handle(), CB_GETDROPPEDSTATE, 0, 0)) << "the list dropped";
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(box.handle(), &info);
        RECT list{};
        GetWindowRect(info.hwndList, &list);
        const int itemHeight = static_cast<int>(SendMessageA(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
        // Aims at the middle of the row, with 1 pixel for the list's top edge. For item 2 and rows
        // of 16 pixels that is top + 1 + 32 + 8 = top + 41. It holds while the list is not
        // scrolled.
        desk::clickInOneGo((list.left + list.right) / 2, list.top + 1 + itemHeight * item + itemHeight / 2);
        break;
    }
    }
    desk::pump(150);
}

TEST_F(ComboBoxTest, TheUsersPicksRunTheHandlerOncePerChange)
{
    struct Row {
        const char* what;
        Pick how;
        int item; // for a click
        int selected;
        int calls;
    };
    // The rows share one box and are not reset, so each starts where the one before ended: 0, then
    // 1, 2, 1, 3, 3, 0, 0, 1, 2, 2, 0. Moving or adding a row changes what the later ones must
    // expect.
    const std::vector<Row> rows{
        {"Down", Pick::down, 0, 1, 1},
        {"Down again", Pick::down, 0, 2, 1},
        {"Up", Pick::up, 0, 1, 1},
        {"End", Pick::end, 0, 3, 1},
        {"Down at the last", Pick::down, 0, 3, 0},
        {"Home", Pick::home, 0, 0, 1},
        {"Up at the first", Pick::up, 0, 0, 0},
        {"drop down, Down, Enter", Pick::dropDownAndEnter, 0, 1, 1},
        {"the third item clicked in the dropped list", Pick::clickItem, 2, 2, 1},
        {"the same item clicked again", Pick::clickItem, 2, 2, 0},
        {"the first item clicked", Pick::clickItem, 0, 0, 1},
    };
    kit::ComboBox box(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0});
    box.setItems(fourItems);
    box.setSelectedIndex(0);
    int calls = 0;
    std::vector<std::string> textsSeen;
    box.onChange = [&] {
        ++calls;
        textsSeen.push_back(box.text());
    };
    showForm();
    SetFocus(box.handle());
    // Without the focus the keys would go elsewhere and every key row would fail for the same
    // reason, so the test stops here.
    ASSERT_EQ(GetFocus(), box.handle());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        calls = 0;
        textsSeen.clear();
        pick(box, row.how, row.item);
        EXPECT_FALSE(SendMessageA(box.handle(), CB_GETDROPPEDSTATE, 0, 0)) << "the list closed";
        EXPECT_EQ(box.selectedIndex(), row.selected);
        EXPECT_EQ(box.text(), fourItems[static_cast<std::size_t>(row.selected)]);
        EXPECT_EQ(shownText(box.handle()), box.text());
        EXPECT_EQ(calls, row.calls);
        if (row.calls == 1) {
            // The texts were read inside the handler, so this fails if the handler runs before
            // text() has the new item.
            EXPECT_EQ(textsSeen, std::vector<std::string>{box.text()}) << "the handler sees the new selection";
        }
    }
}

TEST_F(ComboBoxTest, TheProgramsSelectionRunsTheHandlerOnlyWhenItChanges)
{
    struct Row {
        const char* what;
        int set;          // -2: new items instead
        int selected;
        int calls;
    };
    // Both passes start with nothing selected: the first after setItems, the second because the
    // last row leaves -1. The same expected calls therefore hold with and without a window.
    const std::vector<Row> rows{
        {"another item", 2, 2, 1},
        {"the same item", 2, 2, 0},
        {"none", -1, -1, 1},
        {"none again", -1, -1, 0},
        {"beyond the items while none is selected", 7, -1, 0},
        {"the first", 0, 0, 1},
        {"beyond the items while one is selected", 4, -1, 1},
        {"new items while none is selected", -2, -1, 0},
        {"the last", 3, 3, 1},
        {"new items while one is selected", -2, -1, 1},
    };
    kit::ComboBox box(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0});
    box.setItems(fourItems);
    int calls = 0;
    box.onChange = [&] { ++calls; };
    for (const bool shown : {false, true}) {
        if (shown)
            showForm();
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (shown ? ", shown" : ", no window yet"));
            calls = 0;
            if (row.set == -2)
                box.setItems(fourItems);
            else
                box.setSelectedIndex(row.set);
            EXPECT_EQ(box.selectedIndex(), row.selected);
            EXPECT_EQ(calls, row.calls);
            if (shown) {
                // For no selection this compares CB_ERR with -1, which are equal.
                EXPECT_EQ(SendMessageA(box.handle(), CB_GETCURSEL, 0, 0), row.selected);
            }
        }
    }
}

TEST_F(ComboBoxTest, ADisabledBoxTakesNoInput)
{
    kit::ComboBox box(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0, .enabled = false});
    // An enabled neighbour, so the form has another control that can hold the focus.
    kit::ComboBox other(*form, {.bounds = {10, 50, 200, 21}, .tabOrder = 1});
    box.setItems(fourItems);
    // Set before the handler is attached, so it does not count as a call.
    box.setSelectedIndex(1);
    int calls = 0;
    box.onChange = [&] { ++calls; };
    showForm();
    EXPECT_FALSE(IsWindowEnabled(box.handle()));
    SetFocus(box.handle());
    EXPECT_NE(GetFocus(), box.handle()) << "cannot take the focus";
    pick(box, Pick::down);
    pressAltDown();
    desk::pressKey(VK_RETURN);
    RECT r{};
    GetWindowRect(box.handle(), &r);
    // The spot where pick() opens the list, clicked directly because pick() would expect the list
    // to drop.
    desk::clickInOneGo(r.right - 8, (r.top + r.bottom) / 2);
    desk::pump(150);
    EXPECT_FALSE(SendMessageA(box.handle(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(box.selectedIndex(), 1);
    EXPECT_EQ(calls, 0);
    // Enabled again, the same keys reach it.
    box.setEnabled(true);
    SetFocus(box.handle());
    // One step from the untouched selection, 1 to 2, with a single call.
    pick(box, Pick::down);
    EXPECT_EQ(box.selectedIndex(), 2);
    EXPECT_EQ(calls, 1);
}

} // namespace
