// When the CD folder may become a disc image, and what the command says and
// proposes.
#include <gtest/gtest.h>

#include "create/disc_image_rules.h"

#include <string>

namespace {

using qlby::FinishCopies;
using qlby::ImageReadiness;

// Starts from the defaults so that fields not set below have known values too.
qlby::ProjectSettings composition()
{
    qlby::ProjectSettings s;
    qlby::setProjectDefaults(s);
    s.CDRootPath = "C:\\CD\\Ferien\\";
    s.WelcomeKind = "click";
    s.DelayText = "3";
    s.EnterX = 214;
    s.EnterY = 171;
    s.StartsFD = "open me.cmd";
    s.BackgroundPath = "D:\\Bilder\\bg.jpg";
    s.EnterPath = "D:\\Bilder\\enter.jpg";
    s.IconPath = "D:\\Bilder\\cd.ico";
    return s;
}

// The same composition read back from its folder: the copies in _QLBY.
qlby::FolderReadBack readBack(const qlby::ProjectSettings& s)
{
    qlby::FolderReadBack f;
    f.opens = true;
    f.programThere = true;
    // Copied whole and then corrected: the root and the three picture paths are the fields in
    // which a matching folder may still differ from the settings.
    f.composition = s;
    f.composition.CDRootPath = "c:\\cd\\FERIEN\\"; // the file system's case does not count
    f.composition.BackgroundPath = s.CDRootPath + "_QLBY\\Welcome.jpg";
    f.composition.EnterPath = s.CDRootPath + "_QLBY\\Enter.jpg";
    f.composition.IconPath = s.CDRootPath + "_QLBY\\Autorun.ico";
    return f;
}

// The last flag is finishEnabled; the others say which pictures are to be copied.
constexpr qlby::ReviewCopies allCopies{true, true, true, true};

// The copies hold the chosen files when their names pair up as here.
bool sameAsChosen(const std::string& chosen, const std::string& copy)
{
    // No file is read; the endings alone decide. D:\Bilder\bg2.jpeg does not end in bg.jpg, so a
    // newly chosen background counts as different from Welcome.jpg. An empty path on either side
    // matches nothing.
    return (chosen.ends_with("bg.jpg") && copy.ends_with("Welcome.jpg")) ||
           (chosen.ends_with("enter.jpg") && copy.ends_with("Enter.jpg")) ||
           (chosen.ends_with("cd.ico") && copy.ends_with("Autorun.ico"));
}

TEST(DiscImageReadBack, AFolderThatHoldsTheCompositionReadsBackAsIt)
{
    const qlby::ProjectSettings s = composition();
    EXPECT_TRUE(qlby::readsBackAs(s, allCopies, readBack(s), sameAsChosen));
}

// The table's lambdas convert to a plain function pointer, so they must not capture. The name
// becomes part of the test's name and has to be unique and made of letters, digits or underscores.
struct Change {
    const char* name;
    void (*apply)(qlby::ProjectSettings& settings, qlby::ReviewCopies& copies, qlby::FolderReadBack& folder);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Change.
void PrintTo(const Change& c, std::ostream* out)
{
    *out << c.name;
}

class DiscImageMismatch : public testing::TestWithParam<Change> {};

TEST_P(DiscImageMismatch, MakesTheFolderIncomplete)
{
    qlby::ProjectSettings s = composition();
    qlby::ReviewCopies copies = allCopies;
    // Built before the change is applied, with its own copy of the composition, so a change to s
    // reaches only the settings. Built afterwards, the folder would take over a delay of "5" as
    // well and match again.
    qlby::FolderReadBack folder = readBack(s);
    GetParam().apply(s, copies, folder);
    EXPECT_FALSE(qlby::readsBackAs(s, copies, folder, sameAsChosen));
}

// Each row departs from the matching setup in one point, so a failing row names the comparison
// that is not made. The target row differs only in the case of one letter: unlike the root folder,
// the target is compared exactly.
INSTANTIATE_TEST_SUITE_P(
    EachPart, DiscImageMismatch,
    testing::Values(
        Change{"doesNotOpen", [](auto&, auto&, auto& f) { f.opens = false; }},
        Change{"delayNotInList", [](auto&, auto&, auto& f) { f.delayInList = false; }},
        Change{"noProgram", [](auto&, auto&, auto& f) { f.programThere = false; }},
        Change{"finishRefused", [](auto&, auto& c, auto&) { c.finishEnabled = false; }},
        Change{"otherRoot", [](auto& s, auto&, auto&) { s.CDRootPath = "C:\\CD\\Ferien2\\"; }},
        Change{"kind", [](auto& s, auto&, auto&) { s.WelcomeKind = "time"; }},
        Change{"delay", [](auto& s, auto&, auto&) { s.DelayText = "5"; }},
        Change{"enterX", [](auto& s, auto&, auto&) { s.EnterX = 215; }},
        Change{"enterY", [](auto& s, auto&, auto&) { s.EnterY = 170; }},
        Change{"target", [](auto& s, auto&, auto&) { s.StartsFD = "Open me.cmd"; }},
        Change{"otherBackground", [](auto& s, auto&, auto&) { s.BackgroundPath = "D:\\Bilder\\bg2.jpeg"; }},
        Change{"otherEnter", [](auto& s, auto&, auto&) { s.EnterPath = "D:\\Bilder\\enter2.jpeg"; }},
        Change{"otherIcon", [](auto& s, auto&, auto&) { s.IconPath = "D:\\Bilder\\cd2.icon"; }},
        // The folder plays a copy the review leaves out, or lacks one it calls for.
        Change{"iconNoLongerChosen", [](auto&, auto& c, auto&) { c.icon = false; }},
        Change{"backgroundNoLongerUsed", [](auto&, auto& c, auto&) { c.background = false; }},
        Change{"iconNotInFolder", [](auto&, auto&, auto& f) { f.composition.IconPath.clear(); }},
        Change{"enterNotInFolder", [](auto&, auto&, auto& f) { f.composition.EnterPath.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiscImageReadBack, ACopyTheReviewLeavesOutNeedsNoFileInTheFolder)
{
    // Kind "none": no pictures, the program's own icon.
    qlby::ProjectSettings s = composition();
    s.WelcomeKind = "none";
    s.IconPath.clear();
    qlby::FolderReadBack folder = readBack(s);
    // readBack fills in all three copies whatever the kind, so they are emptied by hand. A path
    // left here would be a copy the review leaves out, which the iconNoLongerChosen row shows to
    // be a mismatch.
    folder.composition.BackgroundPath.clear();
    folder.composition.EnterPath.clear();
    folder.composition.IconPath.clear();
    // The settings keep picture paths the kind does not use.
    EXPECT_TRUE(qlby::readsBackAs(s, {false, false, false, true}, folder, sameAsChosen));
}

TEST(DiscImageReadiness, FollowsTheLastFinishThenTheFolder)
{
    struct Case {
        FinishCopies finish;
        bool readsBack;
        ImageReadiness expected;
    };
    // All four finish states with both read-back results. A false result means finishFirst when
    // Finish has not run and changedSinceFinish after it succeeded; while copies run or after one
    // failed, the result makes no difference.
    const Case cases[] = {
        {FinishCopies::notRun, true, ImageReadiness::ready},
        {FinishCopies::notRun, false, ImageReadiness::finishFirst},
        {FinishCopies::running, true, ImageReadiness::copiesRunning},
        {FinishCopies::running, false, ImageReadiness::copiesRunning},
        {FinishCopies::failed, true, ImageReadiness::copyFailed},
        {FinishCopies::failed, false, ImageReadiness::copyFailed},
        {FinishCopies::succeeded, true, ImageReadiness::ready},
        {FinishCopies::succeeded, false, ImageReadiness::changedSinceFinish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qlby::imageReadiness(c.finish, c.readsBack), c.expected)
            << static_cast<int>(c.finish) << " " << c.readsBack;
}

TEST(DiscImageReadiness, EachRefusalNamesTheFolderAndWhatIsMissingInBothLanguages)
{
    const std::string root = "C:\\CD\\Ferien\\";
    EXPECT_EQ(qlby::readinessMessage(ImageReadiness::ready, root), std::nullopt);
    struct Case {
        ImageReadiness readiness;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {ImageReadiness::finishFirst, "zuerst", "press \"Finish\" in \"Create CD-Quillbay\" first"},
        {ImageReadiness::copiesRunning, "läuft noch", "still running"},
        {ImageReadiness::copyFailed, "fehlgeschlagen", "a copy of \"Finish\" failed"},
        {ImageReadiness::changedSinceFinish, "geändert", "changed since \"Finish\""},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = qlby::readinessMessage(c.readiness, root);
        // Stops before an empty optional could be dereferenced.
        ASSERT_TRUE(text);
        const std::size_t split = text->find("\n\n");
        ASSERT_NE(split, std::string::npos) << *text;
        // German stands before the blank line and English after it; + 2 skips the two line breaks.
        // Searching each half by itself keeps a root named only once from satisfying both checks.
        const std::string german = text->substr(0, split), english = text->substr(split + 2);
        EXPECT_NE(german.find(root), std::string::npos) << german;
        EXPECT_NE(english.find(root), std::string::npos) << english;
        EXPECT_NE(german.find(c.german), std::string::npos) << german;
        EXPECT_NE(english.find(c.english), std::string::npos) << english;
    }
}

TEST(DiscImagePlace, TheImageIsProposedBesideTheRootFolderOrInTheDocumentsForADrive)
{
    const std::string docs = "C:\\Users\\Ana\\Documents";
    EXPECT_EQ(qlby::proposedImagePath("C:\\CD\\Ferien 2024\\", docs), "C:\\CD\\Ferien 2024.iso");
    // Every trailing backslash has to go before .iso is added, or the image would land inside the
    // folder it is made from.
    EXPECT_EQ(qlby::proposedImagePath("C:\\Ferien\\\\", docs), "C:\\Ferien.iso");
    // A drive root has no folder name to borrow, so the name is CDROM.iso. A backslash already
    // ending the documents folder is not doubled, and an empty documents folder leaves the bare
    // name.
    EXPECT_EQ(qlby::proposedImagePath("E:\\", docs), "C:\\Users\\Ana\\Documents\\CDROM.iso");
    EXPECT_EQ(qlby::proposedImagePath("E:\\", docs + "\\"), "C:\\Users\\Ana\\Documents\\CDROM.iso");
    EXPECT_EQ(qlby::proposedImagePath("E:\\", ""), "CDROM.iso");
    EXPECT_EQ(qlby::imageFolderOf("C:\\CD\\Ferien\\"), "C:\\CD\\Ferien");
    // The drive keeps its backslash: on Windows, E: alone means the current directory of that
    // drive, not its root.
    EXPECT_EQ(qlby::imageFolderOf("E:\\"), "E:\\");
}

TEST(DiscImageTexts, TheEndNamesTheImageAndItsSize)
{
    // 5459968 / 1048576 is about 5.207, shown as 5.2, so an MB here is 1024 x 1024 bytes; with a
    // million bytes it would be 5.5.
    const std::string text = qlby::imageDoneQuestion("C:\\CD\\Ferien.iso", 5459968);
    const std::size_t split = text.find("\n\n");
    ASSERT_NE(split, std::string::npos);
    EXPECT_NE(text.find("C:\\CD\\Ferien.iso\n5.2 MB (5,459,968 Bytes)"), std::string::npos) << text;
    // The search starts at the split, so path and size must appear again in the English half.
    EXPECT_NE(text.find("C:\\CD\\Ferien.iso\n5.2 MB (5,459,968 bytes)\nShow it in the Explorer?", split),
              std::string::npos)
        << text;
    const std::string refusal = qlby::imageRefusal("C:\\CD\\x: the name is 104 characters long");
    EXPECT_EQ(refusal, "Es wurde kein CD-Abbild geschrieben:\nC:\\CD\\x: the name is 104 characters long\n\n"
                       "No disc image was written:\nC:\\CD\\x: the name is 104 characters long");
    // The list ends with its own line break, so one more makes the blank line before each
    // question.
    const std::string warnings = qlby::warningsQuestion("first\nsecond\n");
    EXPECT_NE(warnings.find("first\nsecond\n\nTrotzdem"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("first\nsecond\n\nWrite it all the same?"), std::string::npos) << warnings;
}

} // namespace
