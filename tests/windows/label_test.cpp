// Labels on a real form: the caption as set before and after the window
// exists, a bold 10 point font that really draws bolder and taller letters,
// and the form's colour around the letters, also inside a group box.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/container.h"
#include "kit/label.h"
#include "test_form.h"

#include <string>

namespace {

struct LabelTest : KitTest {
    TestForm* form = nullptr;
    LabelTest()
    {
        TestForm::nextLayout = {400, 200, kit::Border::single, true, false, RGB(192, 192, 192), "Labels", true};
        application.createForm(form);
    }
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
    static std::string caption(HWND window)
    {
        std::string t(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
        t.resize(static_cast<std::size_t>(GetWindowTextA(window, t.data(), static_cast<int>(t.size()))));
        return t;
    }
    // What the label shows: its pixels that are not the form's colour, and
    // the rows they span; every other pixel must be the form's colour.
    struct Ink {
        int pixels = 0;
        int rows = 0;
        int other = 0; // neither the form's colour nor a shade of the black text
    };
    static Ink inkOf(HWND label)
    {
        RECT r{};
        GetClientRect(label, &r);
        Ink ink;
        for (int y = 0; y < r.bottom; ++y) {
            bool inked = false;
            for (int x = 0; x < r.right; ++x) {
                const POINT p = desk::clientToScreen(label, x, y);
                const COLORREF c = desk::screenPixel(p.x, p.y);
                if (c == RGB(192, 192, 192))
                    continue;
                if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) < 192) {
                    ++ink.pixels;
                    inked = true;
                } else {
                    ++ink.other;
                }
            }
            ink.rows += inked ? 1 : 0;
        }
        return ink;
    }
};

TEST_F(LabelTest, ShowsItsCaptionAsSetBeforeAndAfterItsWindowExists)
{
    kit::Label label(*form, {.bounds = {10, 10, 200, 16}}, "First caption");
    EXPECT_EQ(label.text(), "First caption");
    label.setText("Gr\xFC\xDF" "e");
    showForm();
    EXPECT_EQ(caption(label.handle()), "Gr\xFC\xDF" "e");
    label.setText("Second caption");
    EXPECT_EQ(caption(label.handle()), "Second caption");
    EXPECT_EQ(desk::className(label.handle()), "Static");
    EXPECT_FALSE(GetWindowLongA(label.handle(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(LabelTest, ABoldTenPointLabelDrawsWithItsOwnFont)
{
    const std::string text = "Settings of the welcome screen";
    kit::Label plain(*form, {.bounds = {10, 10, 380, 24}}, text);
    kit::Label bold(*form, {.bounds = {10, 50, 380, 24}}, text, {.pointSize = 10, .bold = true});
    showForm();

    const auto fontOf = [](const kit::Label& l) {
        return reinterpret_cast<HFONT>(SendMessageA(l.handle(), WM_GETFONT, 0, 0));
    };
    EXPECT_EQ(fontOf(plain), application.defaultFont());
    LOGFONTA font{};
    ASSERT_TRUE(GetObjectA(fontOf(bold), sizeof(font), &font));
    EXPECT_GE(font.lfWeight, FW_BOLD);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(font.lfHeight, -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);

    // Drawn so: more ink, over more rows.
    const Ink thin = inkOf(plain.handle());
    const Ink thick = inkOf(bold.handle());
    EXPECT_GT(thin.pixels, 50);
    EXPECT_GT(thick.pixels, thin.pixels * 3 / 2);
    EXPECT_GT(thick.rows, thin.rows);
}

TEST_F(LabelTest, AroundTheLettersIsTheFormColourAlsoInAGroupBox)
{
    kit::Label label(*form, {.bounds = {10, 10, 300, 20}}, "On the form", {.pointSize = 10, .bold = true});
    kit::GroupBox box(*form, {.bounds = {10, 50, 380, 100}}, "Box");
    kit::Label inside(box, {.bounds = {10, 30, 300, 20}}, "In the box");
    showForm();
    for (const kit::Label* l : {&label, &inside}) {
        const Ink ink = inkOf(l->handle());
        EXPECT_GT(ink.pixels, 20) << l->text();
        EXPECT_EQ(ink.other, 0) << l->text() << ": every other pixel is the form's colour";
        EXPECT_TRUE(desk::shows(l->handle(), 290, 10, RGB(192, 192, 192), 0)) << l->text();
    }
}

} // namespace
