// Edit boxes on a real form: the change handler runs once for each real
// change of the text, by typing or by the program, before and after the
// window exists; read-only boxes take no typing and show their colour; a
// display-only box is disabled, flat and out of the tab order.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/edit.h"
#include "test_form.h"

#include <string>
#include <vector>

namespace {

// Types the text as a user would: each character as a Unicode key press.
void type(const std::string& text)
{
    std::wstring wide;
    for (const char c : text) {
        wchar_t w = 0;
        MultiByteToWideChar(1252, 0, &c, 1, &w, 1);
        wide += w;
    }
    desk::typeText(wide);
}

// A key pressed while others are held (Ctrl, Shift), with time for the box to take it.
void pressWith(const std::vector<WORD>& held, WORD key)
{
    desk::pressChord(held, key);
    desk::pump(50);
}

void selectAll()
{
    pressWith({VK_CONTROL}, VK_HOME);
    pressWith({VK_CONTROL, VK_SHIFT}, VK_END);
}

std::string windowText(HWND window)
{
    std::string t(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    t.resize(static_cast<std::size_t>(GetWindowTextA(window, t.data(), static_cast<int>(t.size()))));
    return t;
}

struct EditTest : KitTest {
    TestForm* form = nullptr;
    std::vector<std::string> seen; // the text each call of a change handler saw
    EditTest()
    {
        TestForm::nextLayout = {420, 300, kit::Border::single, true, false, RGB(10, 120, 200), "Edits", true};
        application.createForm(form);
    }
    void record(kit::Edit& edit)
    {
        edit.onChange = [this, &edit] { seen.push_back(edit.text()); };
    }
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
    void clickInto(const kit::Edit& edit)
    {
        RECT r{};
        GetWindowRect(edit.handle(), &r);
        desk::click(r.right - 6, (r.top + r.bottom) / 2);
        desk::pump(50);
    }
};

TEST_F(EditTest, EachRealChangeByTheUserRunsTheHandlerOnce)
{
    kit::Edit edit(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0});
    record(edit);
    showForm();
    clickInto(edit);
    ASSERT_EQ(GetFocus(), edit.handle());

    struct Step {
        const char* action;
        std::function<void()> act;
        std::vector<std::string> calls; // what the handler saw, in order
    };
    const std::vector<Step> steps{
        {"type a", [] { type("a"); }, {"a"}},
        {"type e acute", [] { type("\xE9"); }, {"a\xE9"}},
        {"backspace", [] { desk::pressKey(VK_BACK); }, {"a"}},
        {"select all, type the same letter", [] { selectAll(); type("a"); }, {}},
        {"select all, delete", [] { selectAll(); desk::pressKey(VK_DELETE); }, {""}},
        {"backspace in the empty box", [] { desk::pressKey(VK_BACK); }, {}},
        {"type xy", [] { type("xy"); }, {"x", "xy"}},
        {"select all, paste", [&] {
             selectAll();
             const std::string pasted = "p\xFC";
             ASSERT_TRUE(OpenClipboard(form->handle()));
             EmptyClipboard();
             HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, pasted.size() + 1);
             memcpy(GlobalLock(memory), pasted.c_str(), pasted.size() + 1);
             GlobalUnlock(memory);
             SetClipboardData(CF_TEXT, memory);
             CloseClipboard();
             pressWith({VK_CONTROL}, 'V');
         },
         {"p\xFC"}},
    };
    for (const Step& step : steps) {
        seen.clear();
        step.act();
        EXPECT_EQ(seen, step.calls) << step.action;
    }
    EXPECT_EQ(edit.text(), "p\xFC");
}

TEST_F(EditTest, SetTextRunsTheHandlerOnlyForADifferentTextBeforeAndAfterTheWindowExists)
{
    kit::Edit edit(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0});
    record(edit);
    struct Step {
        const char* text;
        std::vector<std::string> calls;
    };
    const std::vector<Step> before{{"", {}}, {"abc", {"abc"}}, {"abc", {}}, {"Gr\xFC\xDF", {"Gr\xFC\xDF"}}};
    for (const Step& step : before) {
        seen.clear();
        edit.setText(step.text);
        EXPECT_EQ(seen, step.calls) << "before the window, setText(\"" << step.text << "\")";
    }
    EXPECT_FALSE(edit.created());

    seen.clear();
    showForm();
    EXPECT_TRUE(seen.empty()) << "making the window changes nothing";
    EXPECT_EQ(windowText(edit.handle()), "Gr\xFC\xDF");

    const std::vector<Step> after{{"Gr\xFC\xDF", {}}, {"abd", {"abd"}}, {"abd", {}}, {"", {""}}, {"", {}}};
    for (const Step& step : after) {
        seen.clear();
        edit.setText(step.text);
        desk::pump(30);
        EXPECT_EQ(seen, step.calls) << "with the window, setText(\"" << step.text << "\")";
        EXPECT_EQ(windowText(edit.handle()), step.text);
    }

    // Text set from outside the program (WM_SETTEXT) is a change as well.
    seen.clear();
    SendMessageA(edit.handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("outside"));
    EXPECT_EQ(seen, (std::vector<std::string>{"outside"}));
    seen.clear();
    edit.setText("outside");
    EXPECT_TRUE(seen.empty());
}

TEST_F(EditTest, AReadOnlyBoxTakesNoTypingAndShowsItsColour)
{
    const std::string text = "Line one\r\nLine two, which is long enough to run past the right edge of the box";
    kit::Edit red(*form, {.bounds = {10, 10, 200, 120}, .tabOrder = 0},
                  {.readOnly = true, .multiLine = true, .wordWrap = false, .background = RGB(255, 0, 0)});
    kit::Edit plain(*form, {.bounds = {220, 10, 190, 60}, .tabOrder = 1}, {.readOnly = true});
    record(red);
    red.setText(text);
    plain.setText("x");
    seen.clear();
    showForm();

    const LONG style = GetWindowLongA(red.handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_AUTOHSCROLL) << "no word wrap";
    EXPECT_FALSE(style & ES_WANTRETURN) << "Enter is not taken";
    EXPECT_EQ(red.lineCount(), 2) << "the long line does not wrap";

    // Red all over, behind the text as well: every pixel of the box's inside
    // is red, a black pixel of a letter, or a mix of the two at a letter's edge.
    RECT client{};
    GetClientRect(red.handle(), &client);
    int redPixels = 0;
    int letterPixels = 0;
    for (int y = client.top + 1; y < client.bottom - 1; ++y)
        for (int x = client.left + 1; x < client.right - 1; x += 2) {
            const POINT p = desk::clientToScreen(red.handle(), x, y);
            const COLORREF c = desk::screenPixel(p.x, p.y);
            if (desk::similar(c, RGB(255, 0, 0), 40))
                ++redPixels;
            else if (GetGValue(c) < 60 && GetBValue(c) < 60)
                ++letterPixels;
            else
                ADD_FAILURE() << "at " << x << "," << y << ": " << desk::describe(c);
        }
    EXPECT_GT(letterPixels, 20) << "the text shows";
    EXPECT_GT(redPixels, 5 * letterPixels);

    clickInto(red);
    ASSERT_EQ(GetFocus(), red.handle());
    type("x");
    desk::pressKey(VK_BACK);
    desk::pressKey(VK_DELETE);
    desk::pressKey(VK_RETURN);
    pressWith({VK_CONTROL}, 'V');
    EXPECT_EQ(windowText(red.handle()), text);
    EXPECT_TRUE(seen.empty());

    // A read-only box of the system's colours is the button face, not the form's colour.
    EXPECT_TRUE(desk::shows(plain.handle(), 150, 30, GetSysColor(COLOR_BTNFACE), 8));
}

TEST_F(EditTest, ADisplayOnlyBoxIsDisabledFlatAndSkippedByTab)
{
    kit::Edit first(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0});
    kit::Edit display(*form, {.bounds = {10, 40, 200, 21}, .tabOrder = 1, .enabled = false},
                      {.tabStop = false, .flat = true});
    kit::Edit last(*form, {.bounds = {10, 70, 200, 21}, .tabOrder = 2});
    record(display);
    display.setText("shown");
    seen.clear();
    showForm();

    EXPECT_FALSE(IsWindowEnabled(display.handle()));
    EXPECT_FALSE(GetWindowLongA(display.handle(), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongA(display.handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLongA(first.handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The edit box draws a WS_BORDER frame itself (and drops the style): a
    // line of the window-frame colour with the button face just inside; the
    // sunken edge starts with a shadow line of another grey.
    const auto frame = [](const kit::Edit& e, int inset) {
        RECT r{};
        GetWindowRect(e.handle(), &r);
        return desk::screenPixel(r.left + inset, (r.top + r.bottom) / 2);
    };
    EXPECT_TRUE(desk::similar(frame(display, 0), GetSysColor(COLOR_WINDOWFRAME), 4)) << desk::describe(frame(display, 0));
    EXPECT_TRUE(desk::similar(frame(display, 1), GetSysColor(COLOR_BTNFACE), 4)) << desk::describe(frame(display, 1));
    EXPECT_FALSE(desk::similar(frame(first, 0), GetSysColor(COLOR_WINDOWFRAME), 4)) << desk::describe(frame(first, 0));

    SetFocus(first.handle());
    std::vector<HWND> focus{GetFocus()};
    for (int i = 0; i < 2; ++i) {
        desk::pressKey(VK_TAB);
        focus.push_back(GetFocus());
    }
    EXPECT_EQ(focus, (std::vector<HWND>{first.handle(), last.handle(), first.handle()}));

    clickInto(display);
    type("z");
    EXPECT_EQ(windowText(display.handle()), "shown");
    EXPECT_TRUE(seen.empty());
}

TEST_F(EditTest, AMultiLineBoxWrapsAndTakesEnterOnlyWhenAsked)
{
    const std::string longLine = "one two three four five six seven eight nine ten eleven twelve";
    kit::Edit wrapping(*form, {.bounds = {10, 10, 150, 100}, .tabOrder = 0},
                       {.multiLine = true, .acceptReturn = true});
    kit::Edit single(*form, {.bounds = {170, 10, 150, 21}, .tabOrder = 1});
    wrapping.setText(longLine);
    showForm();
    EXPECT_GT(wrapping.lineCount(), 2);
    EXPECT_FALSE(GetWindowLongA(wrapping.handle(), GWL_STYLE) & ES_AUTOHSCROLL);
    EXPECT_TRUE(GetWindowLongA(single.handle(), GWL_STYLE) & ES_AUTOHSCROLL);

    wrapping.setText("ab");
    clickInto(wrapping);
    pressWith({VK_CONTROL}, VK_END);
    desk::pressKey(VK_RETURN);
    type("c");
    EXPECT_EQ(wrapping.text(), "ab\r\nc");
}

} // namespace
