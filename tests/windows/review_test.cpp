// The final review on real windows: the table's keys and values for a few
// compositions, "Finish" disabled by an incomplete one, both languages, the
// grid's look, and Back unlocking the editor.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "create/review_rules.h"
#include "create/unit_Editor_CreateQB.h"
#include "editor/unit_Editor.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <string>
#include <vector>

namespace {

// Tests that need a certain composition change the editor's settings and pictures first and then
// call open(); the review form's grid and button are read afterwards.
struct ReviewTest : EditorFixture {
    // createForm fills the global form_editor_CreateQB, and the result refers to that form. The
    // reference is good only until the form closes, so a test that reopens the review takes a new
    // one.
    Tform_editor_CreateQB& open()
    {
        application.createForm(form_editor_CreateQB).show();
        desk::waitUntil([] { return form_editor_CreateQB->visible(); });
        desk::pump(150);
        return *form_editor_CreateQB;
    }
    // Collects the title row 0 and rows 1 to 10 of one column, so that a single comparison covers
    // all eleven cells and a failure prints the whole column.
    static std::vector<std::string> column(const Tform_editor_CreateQB& review, int c)
    {
        std::vector<std::string> cells;
        for (int row = 0; row <= 10; ++row)
            cells.push_back(review.FinalSettings.cell(c, row));
        return cells;
    }
};

// The index is the grid row: 0 is the title, 5 the blank separator, 9 "Delay". The leading space
// of the title is part of the cell's text.
const std::vector<std::string> englishKeys{" Settings",        "Background-Picture", "Enter-Picture", "Autorun-Icon",
                                           "CD-Root-Dir",      "",                   "Enter X-Position",
                                           "Enter Y-Position", "Welcome-Kind",       "Delay",
                                           "Starts File/Dir"};

// With nothing chosen the kind is "click", which needs both pictures, so rows 1 and 2 are flagged
// and "Finish" is off. The missing icon only gets its own marker and blocks nothing.
TEST_F(ReviewTest, AFreshCompositionIsFlaggedAndFinishIsDisabled)
{
    Tform_editor_CreateQB& review = open();
    EXPECT_TRUE(desk::hasFrame(review.handle(), {520, 270, desk::TitleBar::plain, true}));
    EXPECT_EQ(desk::windowText(review.handle()), "Create your CD-Quillbay");
    EXPECT_EQ(column(review, 0), englishKeys);
    EXPECT_EQ(column(review, 1),
              (std::vector<std::string>{" Value", qlby::markerMissing, qlby::markerMissing, qlby::markerOwnIcon,
                                        "C:\\NewCD\\", "", "0", "0", "click", qlby::markerNotUsed,
                                        qlby::markerCDRoot}));
    EXPECT_FALSE(review.btn_Finish.enabled());
    EXPECT_FALSE(review.FinalSettings.enabled());
    // The editor must stay locked as long as the review is open; Back releases it.
    EXPECT_EQ(editor->DragState, qlby::dsLocked);
    // The title row and the keys are drawn as fixed cells, the values white.
    const POINT origin = desk::clientToScreen(review.FinalSettings.handle(), 0, 0);
    // cellBounds is relative to the grid, so the grid's screen origin is added to it. The sample
    // lies 300 pixels into the cell, right of the short title, and row 5 has an empty value, so no
    // letter is hit in either cell.
    const kit::Rect title = review.FinalSettings.cellBounds(1, 0);
    const kit::Rect value = review.FinalSettings.cellBounds(1, 5);
    EXPECT_TRUE(desk::similar(desk::screenPixel(origin.x + title.left + 300, origin.y + title.top + 9),
                              GetSysColor(COLOR_BTNFACE), 8));
    EXPECT_TRUE(desk::similar(desk::screenPixel(origin.x + value.left + 300, origin.y + value.top + 9),
                              GetSysColor(COLOR_WINDOW), 8));
}

// Pins the limit at which the enter picture replaces the background: 600x450 makes the background
// "not used", one pixel less in height makes it "missing" again and disables "Finish".
TEST_F(ReviewTest, AFullSizeEnterPictureNeedsNoBackgroundAnd600x449Does)
{
    editor->ProjectSettings.EnterPath = desk::fixture("enter_600x450.jpg");
    editor->img_button.loadJpegFile(editor->ProjectSettings.EnterPath);
    Tform_editor_CreateQB& full = open();
    EXPECT_EQ(full.FinalSettings.cell(1, 1), qlby::markerNotUsed);
    EXPECT_TRUE(full.btn_Finish.enabled());
    // Calls the handler directly. No messages are pumped before the next check, so the unlocking
    // has to happen inside the handler itself. The reference "full" is not used after this.
    full.btn_BackClick();
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    // EnterPath still names the 450 pixel file here. The changed result can therefore come only
    // from the size of the picture loaded in img_button, not from the path.
    editor->img_button.loadJpegFile(desk::fixture("enter_600x449.jpg"));
    Tform_editor_CreateQB& shorter = open();
    EXPECT_EQ(shorter.FinalSettings.cell(1, 1), qlby::markerMissing);
    EXPECT_FALSE(shorter.btn_Finish.enabled());
}

// The kind "none" needs no pictures, so "Finish" is enabled although nothing was chosen. The fresh
// target is still the CD root; with "-" as the target the same kind would be refused.
TEST_F(ReviewTest, InGermanTheKeysAndCaptionsChangeAndTheValuesStay)
{
    editor->ProjectSettings.IsEnglish = false;
    editor->ProjectSettings.WelcomeKind = "none";
    Tform_editor_CreateQB& review = open();
    EXPECT_EQ(desk::windowText(review.handle()), "Quillbay erstellen");
    // The literal is split because a hex escape takes every hex digit that follows: "\xFCck" would
    // swallow the "c". In "Zeitverz\xF6gerung" the "g" is no hex digit, so no split is needed
    // there.
    EXPECT_EQ(desk::windowText(review.btn_Back.handle()), "Zur\xFC" "ck");
    EXPECT_EQ(column(review, 0),
              (std::vector<std::string>{" Einstellung", "Hintergrundbild", "Enterbild", "Autorun-Icon",
                                        "CD-Grundverzeichnis", "", "Enter X-Position", "Enter Y-Position",
                                        "Willkommensart", "Zeitverz\xF6gerung", "Startet Datei/Verz."}));
    // Only the column's title is translated. The markers carry both languages in one text, and the
    // kind is shown as the stored word.
    EXPECT_EQ(review.FinalSettings.cell(1, 0), " Wert");
    EXPECT_EQ(review.FinalSettings.cell(1, 1), qlby::markerNotUsed);
    EXPECT_EQ(review.FinalSettings.cell(1, 8), "none");
    EXPECT_TRUE(review.btn_Finish.enabled());
}

TEST_F(ReviewTest, BackClosesItWithTheRealButtonAndUnlocksTheEditor)
{
    Tform_editor_CreateQB& review = open();
    RECT r{};
    // GetWindowRect gives screen coordinates, which the click takes, so the middle of the button
    // needs no conversion.
    GetWindowRect(review.btn_Back.handle(), &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    desk::pump(100);
    // The closed form clears the global pointer, so "review" refers to nothing from here on and
    // only the editor is checked.
    EXPECT_EQ(form_editor_CreateQB, nullptr) << "closed for good";
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_FALSE(menuBarItemGrayed(editor->handle(), 3));
}

// Expected cells are literals; "{bg}", "{enter}" and "{icon}" stand for the
// fixtures' paths, which depend on where the sources are.
struct Composition {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits only.
    const char* name;
    // A plain function pointer: the lambdas given for it must not capture anything. It runs on the
    // fixture's fresh settings, so whatever it leaves alone keeps its default, such as the delay
    // "3".
    void (*change)(qlby::ProjectSettings&);
    bool english;
    std::vector<std::string> rows; // rows 1 to 10
    bool finish;
};
class ReviewCompositions : public ReviewTest, public testing::WithParamInterface<Composition> {};

// Replaces a cell only when the whole text is a token; any other text comes back unchanged.
std::string withFixtures(std::string cell)
{
    for (const auto& [token, fixture] : {std::pair{"{bg}", "bg_600x450.jpg"}, std::pair{"{enter}", "enter_150x40.jpg"},
                                         std::pair{"{icon}", "icon_32.ico"}})
        if (cell == token)
            cell = desk::fixture(fixture);
    return cell;
}

// The settings are changed first, then the pictures loaded, then the review opened, since the form
// is to show the finished composition.
TEST_P(ReviewCompositions, TheValueColumnAndFinishFollowTheRulesInEitherLanguage)
{
    const Composition& c = GetParam();
    qlby::ProjectSettings& s = editor->ProjectSettings;
    c.change(s);
    s.IsEnglish = c.english;
    // Setting a path does not load the picture. The preview must hold it too, because the review
    // judges the enter picture by its loaded size.
    if (!s.BackgroundPath.empty())
        editor->img_Background.loadJpegFile(s.BackgroundPath);
    if (!s.EnterPath.empty())
        editor->img_button.loadJpegFile(s.EnterPath);
    Tform_editor_CreateQB& review = open();
    // Stops the test on a row list of the wrong length, which the loop below would otherwise index
    // past its end.
    ASSERT_EQ(c.rows.size(), 10u);
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(review.FinalSettings.cell(1, row), withFixtures(c.rows[static_cast<std::size_t>(row - 1)]))
            << "row " << row;
    EXPECT_EQ(review.btn_Finish.enabled(), c.finish);
    // The values read the same in both languages, so one key cell shows that the language was
    // applied.
    EXPECT_EQ(review.FinalSettings.cell(0, 1), c.english ? "Background-Picture" : "Hintergrundbild");
}

// Spelled out here instead of using the qlby markers, so that a changed marker text makes these
// cases fail.
const std::string notUsed = "< not used / nicht genutzt >", missing = "#### missing / fehlt ####",
                  banana = "(The banana / Die Banane)";

// Neither a screen nor a target is left, so the CD would do nothing. This disables "Finish"
// although no picture is missing.
void noneDoesNothing(qlby::ProjectSettings& s)
{
    s.WelcomeKind = "none";
    s.StartsFD = "-";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewCompositions,
    testing::Values(
        Composition{"noneDoesNothingEnglish", noneDoesNothing, true,
                    {notUsed, notUsed, banana, "C:\\NewCD\\", "", notUsed, notUsed, "none", notUsed,
                     "#### QLBY does not do anything! / QLBY macht gar nichts! ####"},
                    false},
        Composition{"noneDoesNothingGerman", noneDoesNothing, false,
                    {notUsed, notUsed, banana, "C:\\NewCD\\", "", notUsed, notUsed, "none", notUsed,
                     "#### QLBY does not do anything! / QLBY macht gar nichts! ####"},
                    false},
        Composition{"timeJustShowsGerman",
                    [](qlby::ProjectSettings& s) {
                        // The kind "time" needs a background but no enter picture, so rows 2, 6
                        // and 7 are "not used" and the delay counts. The target "-" is accepted
                        // because the screen itself is still shown.
                        s.WelcomeKind = "time";
                        s.StartsFD = "-";
                        s.BackgroundPath = desk::fixture("bg_600x450.jpg");
                    },
                    false,
                    {"{bg}", notUsed, banana, "C:\\NewCD\\", "", notUsed, notUsed, "time", "3",
                     "(Just shows Welcome-Screen / Zeigt nur ein Willkommensbild)"},
                    true},
        Composition{"clickJustShowsEnglish",
                    [](qlby::ProjectSettings& s) {
                        s.StartsFD = "-";
                        s.BackgroundPath = desk::fixture("bg_600x450.jpg");
                        s.EnterPath = desk::fixture("enter_150x40.jpg");
                    },
                    true,
                    {"{bg}", "{enter}", banana, "C:\\NewCD\\", "", "0", "0", "click", notUsed,
                     "(Just shows Welcome-Screen / Zeigt nur ein Willkommensbild)"},
                    true},
        Composition{"timeWithAnEnterPictureEnglish",
                    [](qlby::ProjectSettings& s) {
                        // An enter picture is chosen here, yet the row stays "not used": the kind
                        // decides, not the path.
                        s.WelcomeKind = "time";
                        s.BackgroundPath = desk::fixture("bg_600x450.jpg");
                        s.EnterPath = desk::fixture("enter_150x40.jpg");
                        s.IconPath = desk::fixture("icon_32.ico");
                    },
                    true,
                    {"{bg}", notUsed, "{icon}", "C:\\NewCD\\", "", notUsed, notUsed, "time", "3",
                     "(CD-Root-Dir / CD-Wurzelverzeichnis)"},
                    true},
        // Without an enter picture the batch would copy an empty path.
        Composition{"clickBackgroundWithoutEnterEnglish",
                    [](qlby::ProjectSettings& s) {
                        s.BackgroundPath = desk::fixture("bg_600x450.jpg");
                        s.IconPath = desk::fixture("icon_32.ico");
                        // The position is shown even though its picture is missing: 12 appears in
                        // row 6 while row 2 is flagged.
                        s.EnterX = 12;
                    },
                    true,
                    {"{bg}", missing, "{icon}", "C:\\NewCD\\", "", "12", "0", "click", notUsed,
                     "(CD-Root-Dir / CD-Wurzelverzeichnis)"},
                    false},
        Composition{"clickCompleteGerman",
                    [](qlby::ProjectSettings& s) {
                        s.BackgroundPath = desk::fixture("bg_600x450.jpg");
                        s.EnterPath = desk::fixture("enter_150x40.jpg");
                        s.StartsFD = "Read me.txt";
                    },
                    false,
                    {"{bg}", "{enter}", banana, "C:\\NewCD\\", "", "0", "0", "click", notUsed, "Read me.txt"},
                    true}),
    [](const testing::TestParamInfo<Composition>& info) { return std::string(info.param.name); });

} // namespace
