// The final review's values and markers for a table of compositions, and
// when "Finish" may be pressed.
#include <gtest/gtest.h>

#include "create/review_rules.h"

#include <array>
#include <string>

namespace {

using namespace qlby;

// Every case starts from the defaults and changes only what it is about, so a changed default
// shows up in many rows at once.
ProjectSettings fresh()
{
    ProjectSettings s;
    setProjectDefaults(s);
    return s;
}

struct ReviewCase {
    // Also becomes the suffix of the test's name, so it must be unique and consist of letters and
    // digits.
    const char* name;
    ProjectSettings settings;
    // Passed on as the second argument of reviewValues. When true, a missing background under
    // "click" is shown as not used and no longer blocks Finish.
    bool covers;
    // Rows are numbered from 1, so entry 0 is a filler that is not compared.
    std::array<std::string, 11> rows;
    bool finish;
};

// Takes a plain function pointer, which a lambda converts to only while it captures nothing.
ProjectSettings with(void (*change)(ProjectSettings&))
{
    ProjectSettings s = fresh();
    change(s);
    return s;
}

class ReviewRules : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewRules, ValuesMarkersAndFinish)
{
    const ReviewCase& c = GetParam();
    const ReviewValues v = reviewValues(c.settings, c.covers);
    // Starts at 1 to match the numbering of the rows.
    for (std::size_t r = 1; r <= 10; ++r)
        EXPECT_EQ(v.row[r], c.rows[r]) << "row " << r;
    EXPECT_EQ(v.finishEnabled, c.finish);
}

// Short names keep the table readable; they take their text from the header, so rewording a marker
// needs no change here.
const std::string notUsed = markerNotUsed, missing = markerMissing, banana = markerOwnIcon, root = markerCDRoot;

// Rows 1 to 4 show background, enter picture, icon and CD root, 6 and 7 the enter position, 8 the
// kind, 9 the delay and 10 what is started. Row 5 is empty in every case. The fresh composition is
// click without pictures, so both are marked missing and Finish is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewRules,
    testing::Values(
        ReviewCase{"fresh", fresh(), false,
                   {"", missing, missing, banana, "C:\\NewCD\\", "", "0", "0", "click", notUsed, root}, false},
        ReviewCase{"clickFullSizeEnter",
                   with([](ProjectSettings& s) { s.EnterPath = "e.jpg"; }), true,
                   {"", notUsed, "e.jpg", banana, "C:\\NewCD\\", "", "0", "0", "click", notUsed, root}, true},
        ReviewCase{"click600x449Enter",
                   with([](ProjectSettings& s) { s.EnterPath = "e.jpg"; }), false,
                   {"", missing, "e.jpg", banana, "C:\\NewCD\\", "", "0", "0", "click", notUsed, root}, false},
        ReviewCase{"noneWithoutPictures",
                   with([](ProjectSettings& s) { s.WelcomeKind = "none"; }), false,
                   {"", notUsed, notUsed, banana, "C:\\NewCD\\", "", notUsed, notUsed, "none", notUsed, root}, true},
        ReviewCase{"noneDoesNothing",
                   with([](ProjectSettings& s) {
                       s.WelcomeKind = "none";
                       // "-" means that nothing is started. Together with kind none there would be
                       // neither a picture nor a start, so Finish is off although nothing is
                       // marked missing.
                       s.StartsFD = "-";
                       s.IconPath = "i.ico";
                   }),
                   false,
                   {"", notUsed, notUsed, "i.ico", "C:\\NewCD\\", "", notUsed, notUsed, "none", notUsed,
                    markerDoesNothing},
                   false},
        ReviewCase{"timeJustShows",
                   with([](ProjectSettings& s) {
                       s.WelcomeKind = "time";
                       // The same "-" is fine here, because the welcome picture still gives the CD
                       // something to do; row 10 gets a different marker for it.
                       s.StartsFD = "-";
                       s.BackgroundPath = "b.jpg";
                       s.EnterPath = "e.jpg"; // not used under time
                       // Set so that the test can tell a hidden position from one that is merely
                       // zero: row 6 must still say not used.
                       s.EnterX = 5;
                   }),
                   false,
                   {"", "b.jpg", notUsed, banana, "C:\\NewCD\\", "", notUsed, notUsed, "time", "3",
                    markerJustWelcome},
                   true},
        ReviewCase{"timeWithoutBackground",
                   with([](ProjectSettings& s) {
                       s.WelcomeKind = "time";
                       // Having something to start does not make up for the missing background;
                       // under time it still blocks Finish.
                       s.StartsFD = "Start\\go.exe";
                   }),
                   false,
                   {"", missing, notUsed, banana, "C:\\NewCD\\", "", notUsed, notUsed, "time", "3", "Start\\go.exe"},
                   false},
        ReviewCase{"clickJustShows",
                   with([](ProjectSettings& s) {
                       s.StartsFD = "-";
                       s.BackgroundPath = "b.jpg";
                       s.EnterPath = "e.jpg";
                       // The delay belongs to time, so under click row 9 shows the marker and not
                       // this text.
                       s.DelayText = "7";
                   }),
                   false,
                   {"", "b.jpg", "e.jpg", banana, "C:\\NewCD\\", "", "0", "0", "click", notUsed,
                    markerJustWelcome},
                   true},
        // The batch would copy an empty path to Enter.jpg: Finish stays off.
        ReviewCase{"clickBackgroundWithoutEnter",
                   with([](ProjectSettings& s) {
                       s.BackgroundPath = "b.jpg";
                       s.IconPath = "i.ico";
                       s.StartsFD = "go.cmd";
                   }),
                   false,
                   {"", "b.jpg", missing, "i.ico", "C:\\NewCD\\", "", "0", "0", "click", notUsed, "go.cmd"}, false},
        ReviewCase{"clickFullSizeEnterWithBackground",
                   with([](ProjectSettings& s) {
                       // With the covering flag set, a background that was chosen is still shown;
                       // the flag only replaces the missing marker.
                       s.BackgroundPath = "b.jpg";
                       s.EnterPath = "e.jpg";
                   }),
                   true,
                   {"", "b.jpg", "e.jpg", banana, "C:\\NewCD\\", "", "0", "0", "click", notUsed, root}, true},
        ReviewCase{"timeCompleteOwnIcon",
                   with([](ProjectSettings& s) {
                       s.WelcomeKind = "time";
                       s.BackgroundPath = "b.jpg";
                       // Only the text changes while DelayIndex keeps its default of 2, so row 9
                       // has to come from DelayText.
                       s.DelayText = "20";
                       s.EnterY = 9;
                   }),
                   true,
                   {"", "b.jpg", notUsed, banana, "C:\\NewCD\\", "", notUsed, notUsed, "time", "20", root}, true},
        // An unknown kind counts as "click" for the markers and shows as it is.
        ReviewCase{"unknownKindIsClick",
                   with([](ProjectSettings& s) {
                       // Only the capital letter differs from "click". choiceForKind takes the
                       // same text as time, so the two functions do not share a fallback.
                       s.WelcomeKind = "Click";
                       s.BackgroundPath = "b.jpg";
                       s.EnterPath = "e.jpg";
                       // A negative position is shown with its sign, neither clamped nor marked,
                       // and does not block Finish.
                       s.EnterY = -3;
                   }),
                   false,
                   {"", "b.jpg", "e.jpg", banana, "C:\\NewCD\\", "", "0", "-3", "Click", notUsed, root}, true}),
    [](const testing::TestParamInfo<ReviewCase>& info) { return std::string(info.param.name); });

} // namespace
