// What "Finish" writes, as text: from a composition through the review's
// cells to the copies, Autorun.inf and the batch byte for byte; the eight
// arguments; the root's folder chain; the batch names; the paths refused.
#include <gtest/gtest.h>

#include "create/cd_folder_files.h"
#include "create/review_rules.h"

#include <algorithm>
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

const std::string header = crlf({"Rem This File was built by CD-Quillbay",
                                 "Rem It is not needed anymore you can delete it", "Rem",
                                 "Rem Diese Datei wurde von CD-Quillbay erzeugt",
                                 "Rem Sie wird nicht mehr gebraucht und kann geloescht werden",
                                 "Rem ###############################################", "Rem", "Rem",
                                 "set qlbyCopyFailed=", "set qlbyCode=0"});
const std::string ending = crlf({"if defined qlbyCopyFailed echo Nicht alle Dateien wurden kopiert / Not all files were copied",
                                 "if defined qlbyCopyFailed pause",
                                 "del \"%~sf0\" & exit %qlbyCode%"});

// One copy as the batch makes and checks it: the command, its error level,
// the destination there and of the source's size, and the copy's bit of
// the exit code.
std::string copyBlock(const std::string& source, const std::string& destination, const char* bit)
{
    return crlf({"set qlbyNotMade="}) + "Copy " + source + " " + destination + "\r\n" +
           "if errorlevel 1 set qlbyNotMade=1\r\n" + "if not exist " + destination + " set qlbyNotMade=1\r\n" +
           "for %%s in (" + source + ") do for %%d in (" + destination +
           ") do if not \"%%~zs\"==\"%%~zd\" set qlbyNotMade=1\r\n" + "if defined qlbyNotMade set /a qlbyCode+=" +
           bit + "\r\n" + "if defined qlbyNotMade set qlbyCopyFailed=1\r\n";
}

// The plain copies, named by their lines "Copy %n %m".
std::string copies(std::initializer_list<const char*> copyLines)
{
    std::string text;
    for (const std::string line : copyLines) {
        const std::string source = line.substr(5, 2), destination = line.substr(8, 2);
        const char* bit = source == "%1" ? "1" : source == "%3" ? "2" : source == "%5" ? "4" : "8";
        text += copyBlock(source, destination, bit);
    }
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

TEST(CdFolderFiles, ABatchSetsAsideFirstCopiesFromThereAndDeletesWhatItSetAsideOnlyOnceItsCopyIsMade)
{
    CopyPlan plan;
    plan.copy = {false, true, true, false};
    plan.setAside = {false, true, true, false};
    const std::string aside3 = "\"%~dpns0-3.tmp\"", aside5 = "\"%~dpns0-5.tmp\"";
    EXPECT_EQ(batchText(plan),
              header + crlf({"set qlbyAsideFailed=", "Copy %3 \"%~dpns0-3.tmp\"", "if errorlevel 1 set qlbyAsideFailed=1",
                             "for %%s in (%3) do for %%d in (\"%~dpns0-3.tmp\") do if not \"%%~zs\"==\"%%~zd\" set "
                             "qlbyAsideFailed=1",
                             "Copy %5 \"%~dpns0-5.tmp\"", "if errorlevel 1 set qlbyAsideFailed=1",
                             "for %%s in (%5) do for %%d in (\"%~dpns0-5.tmp\") do if not \"%%~zs\"==\"%%~zd\" set "
                             "qlbyAsideFailed=1",
                             // No source is overwritten unless every one is set aside.
                             "if defined qlbyAsideFailed goto qlbyNothingCopied"}) +
                  copyBlock(aside3, "%4", "2") +
                  crlf({"if defined qlbyNotMade echo Aufbewahrt in / Kept in: \"%~dpns0-3.tmp\"",
                        "if not defined qlbyNotMade del \"%~dpns0-3.tmp\""}) +
                  copyBlock(aside5, "%6", "4") +
                  crlf({"if defined qlbyNotMade echo Aufbewahrt in / Kept in: \"%~dpns0-5.tmp\"",
                        "if not defined qlbyNotMade del \"%~dpns0-5.tmp\"", "goto qlbyEnd", ":qlbyNothingCopied",
                        "if exist \"%~dpns0-3.tmp\" del \"%~dpns0-3.tmp\"",
                        "if exist \"%~dpns0-5.tmp\" del \"%~dpns0-5.tmp\"", "set qlbyCode=22",
                        "set qlbyCopyFailed=1", ":qlbyEnd"}) +
                  ending);
    CopyPlan nothing;
    EXPECT_EQ(batchText(nothing), header + ending);
}

// The exit code read back: one bit per copy not made (icon 1, background
// 2, enter picture 4, program 8), 16 when nothing was copied; any other
// code (the console closed) leaves it unknown.
struct OutcomeCase {
    const char* name;
    unsigned long code;
    std::array<bool, copyCount> notMade;
    bool known;
    bool nothingCopied;
    bool complete;
};

class CopyOutcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(CopyOutcomes, TheExitCodeTellsWhichPlannedCopiesWereNotMade)
{
    const OutcomeCase& c = GetParam();
    CopyPlan plan;
    plan.copy = {false, true, true, true}; // the icon is in place
    const CopyOutcome outcome = copyOutcome(plan, c.code);
    EXPECT_EQ(outcome.notMade, c.notMade);
    EXPECT_EQ(outcome.known, c.known);
    EXPECT_EQ(outcome.nothingCopied, c.nothingCopied);
    EXPECT_EQ(outcome.complete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CopyOutcomes,
    testing::Values(OutcomeCase{"allMade", 0, {false, false, false, false}, true, false, true},
                    OutcomeCase{"enterNotMade", 4, {false, false, true, false}, true, false, false},
                    OutcomeCase{"backgroundAndProgram", 10, {false, true, false, true}, true, false, false},
                    OutcomeCase{"nothingCopied", 16 + 14, {false, true, true, true}, true, true, false},
                    // The icon's bit for a copy not planned: not a code this batch gives.
                    OutcomeCase{"bitOfACopyNotPlanned", 1, {false, true, true, true}, false, false, false},
                    OutcomeCase{"consoleClosed", 0xC000013A, {false, true, true, true}, false, false, false}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST(CdFolderFiles, TheBitsOfTheCopiesAreDistinct)
{
    EXPECT_EQ(copyFailedBit(Copy::icon), 1u);
    EXPECT_EQ(copyFailedBit(Copy::background), 2u);
    EXPECT_EQ(copyFailedBit(Copy::enter), 4u);
    EXPECT_EQ(copyFailedBit(Copy::program), 8u);
    EXPECT_EQ(nothingCopiedBit, 16u);
}

// Where the composition points once the batch has ended. The pictures were
// swapped from the CD's own _QLBY, so both were set aside.
struct AfterCase {
    const char* name;
    unsigned long code;
    ChosenFiles after;
};

class FilesAfterBatch : public testing::TestWithParam<AfterCase> {};

TEST_P(FilesAfterBatch, EachChosenFileIsWhereItLiesNow)
{
    const ChosenFiles chosen{"C:\\i.ico", "D:\\CD\\_QLBY\\Enter.jpg", "D:\\CD\\_QLBY\\Welcome.jpg"};
    CopyPlan plan;
    plan.copy = {true, true, true, false};
    plan.setAside = {false, true, true, false};
    const std::array<std::string, copyCount> asides{"", "T:\\qlby-3.tmp", "T:\\qlby-5.tmp", ""};
    EXPECT_EQ(filesAfterBatch(chosen, {true, true, true}, plan, copyOutcome(plan, GetParam().code), "D:\\CD\\", asides),
              GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FilesAfterBatch,
    testing::Values(
        AfterCase{"allMade", 0, {"D:\\CD\\_QLBY\\Autorun.ico", "D:\\CD\\_QLBY\\Welcome.jpg", "D:\\CD\\_QLBY\\Enter.jpg"}},
        // Enter.jpg held open: the old Welcome.jpg lives on in what was set aside for it.
        AfterCase{"enterNotMade", 4, {"D:\\CD\\_QLBY\\Autorun.ico", "D:\\CD\\_QLBY\\Welcome.jpg", "T:\\qlby-5.tmp"}},
        // The icon was not set aside: its source is as it was.
        AfterCase{"iconNotMade", 1, {"C:\\i.ico", "D:\\CD\\_QLBY\\Welcome.jpg", "D:\\CD\\_QLBY\\Enter.jpg"}},
        // Nothing overwritten: every source holds what it held.
        AfterCase{"nothingCopied", 16 + 7, {"C:\\i.ico", "D:\\CD\\_QLBY\\Enter.jpg", "D:\\CD\\_QLBY\\Welcome.jpg"}},
        AfterCase{"unknown", 255, {"C:\\i.ico", "D:\\CD\\_QLBY\\Enter.jpg", "D:\\CD\\_QLBY\\Welcome.jpg"}}),
    [](const testing::TestParamInfo<AfterCase>& info) { return std::string(info.param.name); });

TEST(CdFolderFiles, FilesInPlaceBecomeTheCdsOwnAndUnusedOnesStay)
{
    // The background chosen by its short name is in place; the enter
    // picture is not used by "time"; the kept file has no name the program can use.
    const ChosenFiles chosen{"C:\\i.ico", "D:\\CD\\_QLBY\\WELCOM~1.JPG", "C:\\e.jpg"};
    CopyPlan plan;
    plan.copy = {true, false, false, true};
    plan.setAside = {true, false, false, false};
    EXPECT_EQ(filesAfterBatch(chosen, {true, true, false}, plan, copyOutcome(plan, 1), "D:\\CD\\", {}),
              (ChosenFiles{"C:\\i.ico", "D:\\CD\\_QLBY\\Welcome.jpg", "C:\\e.jpg"}));
}

TEST(CdFolderFiles, TheFailureMessageNamesEveryCopyNotMadeAndWhereItsFileIsKept)
{
    const std::string text =
        copiesFailedMessage({{"D:\\CD\\_QLBY\\Enter.jpg", "T:\\qlby-5.tmp"}, {"D:\\CD\\_QLBY\\qlby.exe", ""}});
    const std::size_t english = text.find("\n\nNot all files were copied. Missing:\nD:\\CD\\_QLBY\\Enter.jpg\n"
                                          "(the file chosen for it is kept in\nT:\\qlby-5.tmp)\nD:\\CD\\_QLBY\\qlby.exe\n");
    ASSERT_NE(english, std::string::npos) << text;
    EXPECT_EQ(text.find("Nicht alle Dateien wurden kopiert. Es fehlt:\nD:\\CD\\_QLBY\\Enter.jpg\n(das daf\xFCr gew\xE4hlte "
                        "Bild liegt jetzt in\nT:\\qlby-5.tmp)\nD:\\CD\\_QLBY\\qlby.exe\n"),
              0u)
        << "German first";
    EXPECT_NE(text.find("\\qlby.exe\nThe console window shows the details.", english), std::string::npos)
        << "the program's copy kept nothing";
}

// A root as long as `length` characters, ending in a backslash.
std::string rootOfLength(std::size_t length)
{
    return "D:\\" + std::string(length - 4, 'r') + "\\";
}

TEST(CdFolderFiles, APathPastTheLimitIsNamedTheFirstInTheOrderOfTheFiles)
{
    ProjectSettings s;
    setProjectDefaults(s);
    s.IconPath = "C:\\i.ico";
    s.BackgroundPath = "C:\\b.jpg";
    const CopyChoice iconAndBackground{true, true, false};
    // "_QLBY\Autorun.ico" and "_QLBY\Welcome.jpg" are the longest, 17 characters.
    s.CDRootPath = rootOfLength(longestPath - 17);
    EXPECT_EQ(pathPastLimit(s, iconAndBackground, "C:\\q.exe"), std::nullopt);
    s.CDRootPath = rootOfLength(longestPath - 16);
    EXPECT_EQ(pathPastLimit(s, iconAndBackground, "C:\\q.exe"), s.CDRootPath + "_QLBY\\Autorun.ico");
    EXPECT_EQ(pathPastLimit(s, {false, true, false}, "C:\\q.exe"), s.CDRootPath + "_QLBY\\Welcome.jpg");
    // Without them the longest is qlby.ini and qlby.exe, 14.
    EXPECT_EQ(pathPastLimit(s, {}, "C:\\q.exe"), std::nullopt);
    s.CDRootPath = rootOfLength(longestPath - 13);
    EXPECT_EQ(pathPastLimit(s, {}, "C:\\q.exe"), s.CDRootPath + "_QLBY\\qlby.ini");
    // A source past the limit, used or not.
    s.CDRootPath = "D:\\CD\\";
    const std::string longSource = "C:\\" + std::string(longestPath - 3, 'x');
    s.EnterPath = longSource;
    EXPECT_EQ(pathPastLimit(s, {true, true, false}, "C:\\q.exe"), std::nullopt);
    EXPECT_EQ(pathPastLimit(s, {false, false, true}, "C:\\q.exe"), std::nullopt) << "exactly at the limit";
    s.EnterPath = longSource + "x";
    EXPECT_EQ(pathPastLimit(s, {false, false, true}, "C:\\q.exe"), s.EnterPath);
    EXPECT_EQ(pathPastLimit(s, {}, longSource + "x"), longSource + "x") << "the program itself";
}

// A folder of the name of a file Finish writes, then a source that is a folder.
const std::vector<std::string>* foldersOnDisk = nullptr;
bool isFolderHere(const std::string& path)
{
    return std::find(foldersOnDisk->begin(), foldersOnDisk->end(), path) != foldersOnDisk->end();
}

TEST(CdFolderFiles, AFolderInTheWayOrAsASourceIsRefusedNamingIt)
{
    ProjectSettings s;
    setProjectDefaults(s);
    s.CDRootPath = "D:\\CD\\";
    s.IconPath = "C:\\icons\\";
    s.BackgroundPath = "C:\\b.jpg";
    s.EnterPath = "C:\\pics";
    struct Case {
        std::vector<std::string> folders;
        CopyChoice copies;
        std::optional<std::string> message;
    };
    for (const Case& c :
         {Case{{}, {false, true, false}, std::nullopt},
          Case{{"D:\\CD\\_QLBY\\Welcome.jpg"}, {false, true, false}, folderInTheWayMessage("D:\\CD\\_QLBY\\Welcome.jpg")},
          // Not written under this kind: no matter.
          Case{{"D:\\CD\\_QLBY\\Enter.jpg"}, {false, true, false}, std::nullopt},
          Case{{"D:\\CD\\_QLBY\\qlby.exe", "D:\\CD\\Autorun.inf"}, {}, folderInTheWayMessage("D:\\CD\\Autorun.inf")},
          Case{{"D:\\CD\\_QLBY\\qlby.ini"}, {}, folderInTheWayMessage("D:\\CD\\_QLBY\\qlby.ini")},
          Case{{"C:\\icons\\", "C:\\pics"}, {true, true, true}, folderAsSourceMessage("C:\\icons\\")},
          Case{{"C:\\icons\\", "C:\\pics"}, {false, true, true}, folderAsSourceMessage("C:\\pics")},
          // The destination first: nothing may be written into it.
          Case{{"C:\\pics", "D:\\CD\\_QLBY\\Enter.jpg"}, {false, true, true},
               folderInTheWayMessage("D:\\CD\\_QLBY\\Enter.jpg")},
          Case{{"C:\\q\\qlby.exe"}, {}, folderAsSourceMessage("C:\\q\\qlby.exe")}}) {
        foldersOnDisk = &c.folders;
        EXPECT_EQ(folderRefusal(s, c.copies, "C:\\q\\qlby.exe", isFolderHere), c.message)
            << (c.folders.empty() ? "" : c.folders.front());
    }
}

// Every refusal names the path in German first, then in English.
TEST(CdFolderFiles, EachRefusalNamesThePathGermanFirst)
{
    for (const auto make : {tooLongMessage, folderInTheWayMessage, folderAsSourceMessage, temporaryFolderMessage,
                            pictureChangedMessage}) {
        const std::string text = make("C:\\a b\\c");
        EXPECT_EQ(text.find("Der Pfad\nC:\\a b\\c\n"), 0u) << text;
        const std::size_t english = text.find("\n\nThe path\nC:\\a b\\c\n");
        EXPECT_NE(english, std::string::npos) << text;
        EXPECT_NE(text.find("Nothing was written.", english), std::string::npos) << text;
    }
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

TEST(CdFolderFiles, TheRefusalNamesThePathInBothLanguagesQuotesFirst)
{
    const std::string text = percentMessage("C:\\50%\\");
    EXPECT_EQ(text.find("Der Pfad\nC:\\50%\\\n"), 0u);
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
    s.CDRootPath = "C:\\50% \"CD\"\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), quoteMessage(s.CDRootPath));
    s.CDRootPath = "C:\\50% CD?\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), wildcardMessage(s.CDRootPath));
    // A quote and a wildcard: the quote is named.
    s.CDRootPath = "C:\\CD \"1\"?\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), quoteMessage(s.CDRootPath));
    s.CDRootPath = "C:\\50%\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), percentMessage(s.CDRootPath));
    s.CDRootPath = "C:\\CD\\";
    EXPECT_EQ(refusalMessage(s, {}, "C:\\q.exe"), std::nullopt);
}

} // namespace
