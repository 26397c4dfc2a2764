// What "Finish" writes, as text: from a composition through the review's
// cells to the copies, Autorun.inf and the batch byte for byte; the eight
// arguments; the root's folder chain; the batch names; the paths refused.
#include <gtest/gtest.h>

#include "create/cd_folder_files.h"
#include "create/review_rules.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qlby;

// Ends each line with CR LF, the last one too, so that the pieces can be joined without a
// separator.
std::string crlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// The fixed start of the batch. Its last line sets the variable to nothing, which in cmd removes
// it, so a value inherited from the environment cannot bring up the warning in the ending.
const std::string header = crlf({"Rem This File was built by CD-Quillbay",
                                 "Rem It is not needed anymore you can delete it", "Rem",
                                 "Rem Diese Datei wurde von CD-Quillbay erzeugt",
                                 "Rem Sie wird nicht mehr gebraucht und kann geloescht werden",
                                 "Rem ###############################################", "Rem", "Rem",
                                 "set qlbyCopyFailed="});
// In a batch "errorlevel 1" holds for 1 and above, so a failed copy sets the flag and later
// successful copies leave it set.
const std::string copyCheck = "if errorlevel 1 set qlbyCopyFailed=1\r\n";
// The message and the pause come only if a copy check has set the flag. %~sf0 is the batch's own
// full path in short names: the batch deletes itself as its last act before exit.
const std::string ending = crlf({"if defined qlbyCopyFailed echo Nicht alle Dateien wurden kopiert / Not all files were copied",
                                 "if defined qlbyCopyFailed pause",
                                 "del \"%~sf0\"", "exit"});

// Puts the check after each single copy, because the next copy would replace the error level of
// the one before.
std::string copies(std::initializer_list<const char*> copyLines)
{
    std::string text;
    for (const char* line : copyLines)
        text += std::string(line) + "\r\n" + copyCheck;
    return text;
}

// The last line of Autorun.inf when no icon was chosen: the icon comes from the copied program.
// With a chosen icon it is the copied Autorun.ico, as in chosenIcon.
const std::string ownIcon = "Icon= \"_QLBY\\qlby.exe\"\r\n";
const std::string chosenIcon = "Icon= \"_QLBY\\Autorun.ico\"\r\n";

// Settings and the text they must lead to. The change is applied on top of the project defaults;
// its lambdas capture nothing, which lets them convert to a plain function pointer.
struct FilesCase {
    const char* name;
    void (*change)(ProjectSettings&);
    // Handed to reviewValues as a plain flag, so the picture paths in the cases need not name real
    // files.
    bool enterCoversBackground;
    std::string iconLine;
    std::string copyLines;
};

class CdFolderFiles : public testing::TestWithParam<FilesCase> {};

// Follows the whole chain from settings over review cells and copy choice to the two texts.
// finishEnabled is asserted rather than expected, because texts built from a review that cannot be
// finished would tell nothing.
TEST_P(CdFolderFiles, TheReviewCellsDecideAutorunInfAndTheBatchByteForByte)
{
    const FilesCase& c = GetParam();
    ProjectSettings s;
    setProjectDefaults(s);
    c.change(s);
    const ReviewValues cells = reviewValues(s, c.enterCoversBackground);
    ASSERT_TRUE(cells.finishEnabled);
    // The cells go in as rows 3, 1 and 2, not in row order. A mix-up shows in the cases that make
    // only some of the copies.
    const CopyChoice choice = copyChoiceFor(cells.row[3], cells.row[1], cells.row[2]);
    EXPECT_EQ(autorunText(choice), "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\n" + c.iconLine);
    // Nothing on the disk yet: every chosen copy is made, none set aside.
    EXPECT_EQ(batchText(planCopies(choice, {})), header + c.copyLines + ending);
}

// The batch parameters come in pairs of source and destination: %1 %2 for the icon, %3 %4 for the
// background, %5 %6 for the enter picture, %7 %8 for the program. The program's pair appears in
// each case, the others only when chosen and used. Cases that leave WelcomeKind alone rest on its
// default.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CdFolderFiles,
    testing::Values(
        FilesCase{"clickWithEverything",
                  [](ProjectSettings& s) {
                      s.IconPath = "C:\\i.ico";
                      s.BackgroundPath = "C:\\b.jpg";
                      s.EnterPath = "C:\\e.jpg";
                  },
                  false, chosenIcon, copies({"Copy %1 %2", "Copy %3 %4", "Copy %5 %6", "Copy %7 %8"})},
        FilesCase{"clickFullSizeEnterNoBackground", [](ProjectSettings& s) { s.EnterPath = "C:\\e.jpg"; }, true,
                  ownIcon, copies({"Copy %5 %6", "Copy %7 %8"})},
        FilesCase{"timeWithIcon",
                  [](ProjectSettings& s) {
                      s.WelcomeKind = "time";
                      // A chosen icon must show in both texts: as the chosenIcon line and as the
                      // copy %1 %2.
                      s.IconPath = "C:\\i.ico";
                      s.BackgroundPath = "C:\\b.jpg";
                      s.EnterPath = "C:\\e.jpg"; // chosen once, not used by "time"
                  },
                  false, chosenIcon, copies({"Copy %1 %2", "Copy %3 %4", "Copy %7 %8"})},
        FilesCase{"timeOwnIcon",
                  [](ProjectSettings& s) {
                      s.WelcomeKind = "time";
                      s.BackgroundPath = "C:\\b.jpg";
                  },
                  false, ownIcon, copies({"Copy %3 %4", "Copy %7 %8"})},
        FilesCase{"noneOwnIcon", [](ProjectSettings& s) { s.WelcomeKind = "none"; }, false, ownIcon,
                  copies({"Copy %7 %8"})},
        FilesCase{"noneWithIcon",
                  [](ProjectSettings& s) {
                      s.WelcomeKind = "none";
                      s.IconPath = "C:\\i.ico";
                      // Chosen but not used by "none", so no copy %3 %4 is expected.
                      s.BackgroundPath = "C:\\b.jpg";
                  },
                  false, chosenIcon, copies({"Copy %1 %2", "Copy %7 %8"})}),
    [](const testing::TestParamInfo<FilesCase>& info) { return std::string(info.param.name); });

// The batch finds its paths by number, so an unused or empty path must still take its place: the
// missing icon becomes "" and the program stays at %7 and %8. Leaving one out would shift all that
// follow.
TEST(CdFolderFiles, TheArgumentsAreTheEightQuotedPathsAlsoWhenUnused)
{
    ProjectSettings s;
    setProjectDefaults(s);
    s.WelcomeKind = "none";
    // Blanks, brackets and the ampersand have a meaning to cmd outside quotes; here they must come
    // through unchanged inside them.
    s.CDRootPath = "D:\\My CD (1) & more\\";
    // The byte E9 lies outside ASCII and must arrive as it is. The hex escape ends at the full
    // stop, which is no hex digit.
    s.BackgroundPath = "C:\\Pics\\b\xE9.jpg";
    EXPECT_EQ(batchArguments(s, "C:\\Program Files\\qlby.exe"),
              "\"\" \"D:\\My CD (1) & more\\_QLBY\\Autorun.ico\" "
              "\"C:\\Pics\\b\xE9.jpg\" \"D:\\My CD (1) & more\\_QLBY\\Welcome.jpg\" "
              "\"\" \"D:\\My CD (1) & more\\_QLBY\\Enter.jpg\" "
              "\"C:\\Program Files\\qlby.exe\" \"D:\\My CD (1) & more\\_QLBY\\qlby.exe\"");
}

// Each entry is one level deeper than the one before and keeps its closing backslash, so creating
// the folders in this order always finds the parent in place. The drive root itself is left out,
// which makes the chain of "C:\" empty.
TEST(CdFolderFiles, TheFolderChainStartsBelowTheDriveRootOutermostFirst)
{
    EXPECT_EQ(folderChain("C:\\"), std::vector<std::string>{});
    EXPECT_EQ(folderChain("C:\\a\\"), std::vector<std::string>{"C:\\a\\"});
    // Three levels give three entries; the blank in a folder's name does not split it.
    EXPECT_EQ(folderChain("D:\\one\\two two\\three\\"),
              (std::vector<std::string>{"D:\\one\\", "D:\\one\\two two\\", "D:\\one\\two two\\three\\"}));
    EXPECT_EQ(folderChain(""), std::vector<std::string>{});
}

// Index 0 gives the plain name, a higher one the index plus one: 1 gives qlby2.bat, 9 gives
// qlby10.bat. The name of a file set aside ends in the number of the batch parameter that holds
// the copy's source: 1 for the icon, 5 for the enter picture, 7 for the program.
TEST(CdFolderFiles, BatchNamesAndTheNamesOfWhatItSetsAside)
{
    EXPECT_EQ(batchFileName(0), "qlby.bat");
    EXPECT_EQ(batchFileName(1), "qlby2.bat");
    EXPECT_EQ(batchFileName(9), "qlby10.bat");
    EXPECT_EQ(asideFileName("qlby.bat", Copy::icon), "qlby-1.tmp");
    // The batch's own name leads, so two batches with different numbers do not share a temporary
    // file.
    EXPECT_EQ(asideFileName("qlby3.bat", Copy::enter), "qlby3-5.tmp");
    EXPECT_EQ(asideFileName("qlby12.bat", Copy::program), "qlby12-7.tmp");
}

// Files by their identity on the disk: the same number is the same file,
// whatever path named it.
constexpr kit::FileIdentity fileA{7, 1}, fileB{7, 2}, fileC{7, 3}, fileD{7, 4}, otherVolumeA{8, 1};

// One planning case. The arrays of four run in the order of the batch's copies, and the expected
// arrays are compared as a whole.
struct PlanCase {
    const char* name;
    // Flags for icon, background and enter picture. The program has none: it is copied unless it
    // is already in place, as otherVolume shows with all three flags false.
    CopyChoice choice;
    // First the four sources, then what lies at the four destinations now.
    CopyFiles files; // icon, background, enter, program
    std::array<bool, copyCount> copy;
    // True where the source must first be copied to a temporary file, because another copy writes
    // over it.
    std::array<bool, copyCount> setAside;
};

class CopyPlans : public testing::TestWithParam<PlanCase> {};

// Two rules meet here. A copy is left out when source and destination are the same file, and a
// source is set aside when it is the destination of another copy that is made. Both go by file
// identity, since two different paths can name one file.
TEST_P(CopyPlans, InPlaceCopiesAreLeftOutAndOverwrittenSourcesSetAside)
{
    const PlanCase& c = GetParam();
    const CopyPlan plan = planCopies(c.choice, c.files);
    EXPECT_EQ(plan.copy, c.copy);
    EXPECT_EQ(plan.setAside, c.setAside);
}

// No file at that path. Two of these must not count as the same file: in missingSource the
// background has none on both sides and is still copied.
const std::optional<kit::FileIdentity> none;

// In picturesSwapped the background goes from file C to file B and the enter picture from B to C.
// Whichever copy ran first would destroy the other's source, so both are set aside. In
// programFromItsOwnCopy source and destination are both file D, so that copy is dropped and needs
// no setting aside.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyPlans,
    testing::Values(
        // A first Finish: no destination exists yet.
        PlanCase{"fresh", {true, true, true}, {{fileA, fileB, fileC, fileD}, {none, none, none, none}},
                 {true, true, true, true}, {false, false, false, false}},
        // Made again from its own folder: everything is in place already.
        PlanCase{"allInPlace", {true, true, true}, {{fileA, fileB, fileC, fileD}, {fileA, fileB, fileC, fileD}},
                 {false, false, false, false}, {false, false, false, false}},
        // The same file number on another volume is another file.
        PlanCase{"otherVolume", {false, false, false}, {{none, none, none, fileA}, {none, none, none, otherVolumeA}},
                 {false, false, false, true}, {false, false, false, false}},
        // Background _QLBY\Enter.jpg, enter picture _QLBY\Welcome.jpg.
        PlanCase{"picturesSwapped", {false, true, true}, {{none, fileC, fileB, fileD}, {none, fileB, fileC, none}},
                 {false, true, true, true}, {false, true, true, false}},
        // Only the background comes from _QLBY\Enter.jpg, whose copy follows: it is read first.
        PlanCase{"backgroundFromTheEnterCopy", {false, true, true},
                 {{none, fileC, fileA, fileD}, {none, fileB, fileC, none}}, {false, true, true, true},
                 {false, true, false, false}},
        // Enter.jpg is not copied under "time", so nothing overwrites it.
        PlanCase{"sourceOfAnUnusedDestination", {true, true, false},
                 {{fileA, fileC, none, fileD}, {none, fileB, none, none}}, {true, true, false, true},
                 {false, false, false, false}},
        // The editor started from the folder's own _QLBY\qlby.exe.
        PlanCase{"programFromItsOwnCopy", {true, true, true},
                 {{fileA, fileB, fileC, fileD}, {none, none, none, fileD}}, {true, true, true, false},
                 {false, false, false, false}},
        // A source that is not there is copied, and its failure shows.
        PlanCase{"missingSource", {true, true, true}, {{none, none, fileC, fileD}, {fileA, none, none, fileD}},
                 {true, true, true, false}, {false, false, false, false}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Sources %3 and %5 go to temporary files first, then from there to %4 and %6, and the temporary
// files are deleted last. If a real copy came before the last setting aside, it could overwrite a
// source still to be read. %~dpns0 is the batch's drive, folder and name without extension, which
// gives the same pattern as asideFileName: name, dash, number.
TEST(CdFolderFiles, ABatchSetsAsideFirstCopiesFromThereAndRemovesWhatItSetAside)
{
    CopyPlan plan;
    plan.copy = {false, true, true, false};
    plan.setAside = {false, true, true, false};
    EXPECT_EQ(batchText(plan), header +
                                   copies({"Copy %3 \"%~dpns0-3.tmp\"", "Copy %5 \"%~dpns0-5.tmp\"",
                                           "Copy \"%~dpns0-3.tmp\" %4", "Copy \"%~dpns0-5.tmp\" %6"}) +
                                   "del \"%~dpns0-3.tmp\"\r\ndel \"%~dpns0-5.tmp\"\r\n" + ending);
    // A plan left at its defaults copies nothing and sets nothing aside, so only the fixed start
    // and ending remain.
    CopyPlan nothing;
    EXPECT_EQ(batchText(nothing), header + ending);
}

// A case for the two checks that look only at paths the batch uses, the one for percent signs and
// the one for wildcards.
struct UsedPathCase {
    const char* name;
    void (*change)(ProjectSettings&);
    // Flags for icon, background and enter picture: a path whose flag is false must pass whatever
    // it holds.
    CopyChoice copies;
    const char* program;
    // The offending path exactly as it was set, or nullopt when nothing is refused.
    std::optional<std::string> refused;
};

// Plain paths for the three files, then the case's change.
ProjectSettings settingsOf(const UsedPathCase& c)
{
    ProjectSettings s;
    setProjectDefaults(s);
    s.IconPath = "C:\\i.ico";
    s.BackgroundPath = "C:\\b.jpg";
    s.EnterPath = "C:\\e.jpg";
    // Comes last, so that the case's path replaces the plain one set above.
    c.change(s);
    return s;
}

// cmd replaces a name such as %TEMP% even inside double quotes, so quoting does not keep such a
// path whole.
class PercentPaths : public testing::TestWithParam<UsedPathCase> {};

// The root and the program have no flag and count even when no picture or icon is copied, as the
// cases "root" and "program" show.
TEST_P(PercentPaths, OnlyAPathTheBatchUsesIsRefused)
{
    const UsedPathCase& c = GetParam();
    EXPECT_EQ(pathWithPercent(settingsOf(c), c.copies, c.program), c.refused);
}

// A single percent sign is enough: "C:\100%\i.ico" is refused although it forms no variable name.
// The unused background holds a complete %b% and passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentPaths,
    testing::Values(
        UsedPathCase{"none", [](ProjectSettings&) {}, {true, true, true}, "C:\\q\\qlby.exe", std::nullopt},
        UsedPathCase{"usedIcon", [](ProjectSettings& s) { s.IconPath = "C:\\100%\\i.ico"; }, {true, false, false},
                     "C:\\q\\qlby.exe", "C:\\100%\\i.ico"},
        UsedPathCase{"unusedBackground", [](ProjectSettings& s) { s.BackgroundPath = "C:\\%b%.jpg"; },
                     {false, false, true}, "C:\\q\\qlby.exe", std::nullopt},
        UsedPathCase{"usedEnter", [](ProjectSettings& s) { s.EnterPath = "C:\\%TEMP%.jpg"; }, {false, true, true},
                     "C:\\q\\qlby.exe", "C:\\%TEMP%.jpg"},
        UsedPathCase{"root", [](ProjectSettings& s) { s.CDRootPath = "C:\\CD 50%\\"; }, {false, false, false},
                     "C:\\q\\qlby.exe", "C:\\CD 50%\\"},
        UsedPathCase{"program", [](ProjectSettings&) {}, {false, false, false}, "C:\\100%\\qlby.exe",
                     "C:\\100%\\qlby.exe"}),
    [](const testing::TestParamInfo<UsedPathCase>& info) { return std::string(info.param.name); });

// The copy command reads * and ? as patterns, in quotes too, so such a path can stand for several
// files.
class WildcardPaths : public testing::TestWithParam<UsedPathCase> {};

TEST_P(WildcardPaths, OnlyAPathTheBatchUsesIsRefused)
{
    const UsedPathCase& c = GetParam();
    EXPECT_EQ(pathWithWildcard(settingsOf(c), c.copies, c.program), c.refused);
}

// The case "none" fills a used icon path with a percent sign, other special characters and the
// byte E9 and expects it to pass: this check leaves the percent sign to the other one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardPaths,
    testing::Values(
        UsedPathCase{"none", [](ProjectSettings& s) { s.IconPath = "C:\\&^()!%[]{}\xE9.ico"; }, {true, true, true},
                     "C:\\q\\qlby.exe", std::nullopt},
        // Copy would join every picture of the folder into Welcome.jpg.
        UsedPathCase{"usedBackground", [](ProjectSettings& s) { s.BackgroundPath = "C:\\pics\\*.jpg"; },
                     {false, true, false}, "C:\\q\\qlby.exe", "C:\\pics\\*.jpg"},
        UsedPathCase{"unusedEnter", [](ProjectSettings& s) { s.EnterPath = "C:\\e?.jpg"; }, {false, true, false},
                     "C:\\q\\qlby.exe", std::nullopt},
        UsedPathCase{"usedIcon", [](ProjectSettings& s) { s.IconPath = "C:\\Users\\?ukasz\\i.ico"; },
                     {true, false, false}, "C:\\q\\qlby.exe", "C:\\Users\\?ukasz\\i.ico"},
        UsedPathCase{"root", [](ProjectSettings& s) { s.CDRootPath = "C:\\CD*\\"; }, {false, false, false},
                     "C:\\q\\qlby.exe", "C:\\CD*\\"},
        UsedPathCase{"program", [](ProjectSettings&) {}, {false, false, false}, "C:\\q?\\qlby.exe",
                     "C:\\q?\\qlby.exe"}),
    [](const testing::TestParamInfo<UsedPathCase>& info) { return std::string(info.param.name); });

// Unlike UsedPathCase this carries no copy flags, because use makes no difference to this check.
struct QuoteCase {
    const char* name;
    void (*change)(ProjectSettings&);
    const char* program;
    std::optional<std::string> refused;
};

// A double quote inside a path would close the quotes round its argument, and the rest would be
// read as further text of the command line. A line break would cut the command line short.
class QuotePaths : public testing::TestWithParam<QuoteCase> {};

// Every one of the eight arguments is passed, so each counts, used or not.
TEST_P(QuotePaths, AQuoteOrAControlCharacterInAnyArgumentIsRefused)
{
    const QuoteCase& c = GetParam();
    ProjectSettings s;
    setProjectDefaults(s);
    // With this kind neither picture is used, so the cases with a bad background or enter path
    // prove that unused ones are refused too.
    s.WelcomeKind = "none";
    s.BackgroundPath = "C:\\b.jpg";
    c.change(s);
    EXPECT_EQ(pathBreakingArguments(s, c.program), c.refused);
}

// The cases mark the border of the control characters: 1F, tab and the line break are refused, 7F
// passes. The byte E9 passes as well; held in a signed char it is negative, so a bare comparison
// with 20 hex would wrongly refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotePaths,
    testing::Values(
        QuoteCase{"none", [](ProjectSettings& s) { s.IconPath = "C:\\&^()!\x7F\xE9.ico"; }, "C:\\q\\qlby.exe",
                  std::nullopt},
        QuoteCase{"iconCommand",
                  [](ProjectSettings& s) { s.IconPath = "C:\\x\" & echo hacked> \"C:\\hacked.txt\" & \""; },
                  "C:\\q\\qlby.exe", "C:\\x\" & echo hacked> \"C:\\hacked.txt\" & \""},
        QuoteCase{"unusedEnter", [](ProjectSettings& s) { s.EnterPath = "C:\\e\".jpg"; }, "C:\\q\\qlby.exe",
                  "C:\\e\".jpg"},
        QuoteCase{"rootWithTab", [](ProjectSettings& s) { s.CDRootPath = "C:\\CD\t1\\"; }, "C:\\q\\qlby.exe",
                  "C:\\CD\t1\\"},
        QuoteCase{"backgroundWithLineBreak", [](ProjectSettings& s) { s.BackgroundPath = "C:\\b\r\n.jpg"; },
                  "C:\\q\\qlby.exe", "C:\\b\r\n.jpg"},
        QuoteCase{"unitSeparator", [](ProjectSettings& s) { s.EnterPath = "C:\\e\x1F.jpg"; }, "C:\\q\\qlby.exe",
                  "C:\\e\x1F.jpg"},
        QuoteCase{"program", [](ProjectSettings&) {}, "C:\\q\"\\qlby.exe", "C:\\q\"\\qlby.exe"},
        // The first in the arguments' order is named: the icon before the root.
        QuoteCase{"firstNamed",
                  [](ProjectSettings& s) {
                      s.CDRootPath = "C:\\\"CD\\";
                      s.IconPath = "C:\\\"i.ico";
                  },
                  "C:\\q\\qlby.exe", "C:\\\"i.ico"}),
    [](const testing::TestParamInfo<QuoteCase>& info) { return std::string(info.param.name); });

// Checks the wording first, then the order of the checks: a root with several kinds of bad
// characters loses one kind at each step, and the message must change from quote to wildcard to
// percent to none.
TEST(CdFolderFiles, TheRefusalNamesThePathInBothLanguagesQuotesFirst)
{
    const std::string text = percentMessage("C:\\50%\\");
    // Position 0 means the message begins with the German part.
    EXPECT_EQ(text.find("Der Pfad\nC:\\50%\\\n"), 0u);
    // The two line feeds in front pin the blank line between the languages; the position itself is
    // left open.
    EXPECT_NE(text.find("\n\nThe path\nC:\\50%\\\n"), std::string::npos);
    EXPECT_NE(text.find("percent sign (%)"), std::string::npos);
    EXPECT_NE(wildcardMessage("C:\\*\\").find("\n\nThe path\nC:\\*\\\ncontains an asterisk or question mark (* ?)"),
              std::string::npos);
    const std::string quote = quoteMessage("C:\\\"\\");
    EXPECT_EQ(quote.find("Der Pfad\nC:\\\"\\\n"), 0u);
    EXPECT_NE(quote.find("\n\nThe path\nC:\\\"\\\ncontains a double quote (\") or a control character"),
              std::string::npos);
    ProjectSettings s;
    setProjectDefaults(s);
    // Holds both a percent sign and quotes, and the quotes win. The root counts whatever is
    // copied, so the copy choice can stay empty.
    s.CDRootPath = "C:\\50% \"CD\"\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), quoteMessage(s.CDRootPath));
    // The quotes are gone; of the percent sign and the question mark, the question mark is named.
    s.CDRootPath = "C:\\50% CD?\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), wildcardMessage(s.CDRootPath));
    s.CDRootPath = "C:\\50%\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), percentMessage(s.CDRootPath));
    s.CDRootPath = "C:\\CD\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), std::nullopt);
}

} // namespace
