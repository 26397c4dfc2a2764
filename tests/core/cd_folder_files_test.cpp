// What "Finish" writes, as text: from a composition through the review's
// cells to the copies, Autorun.inf and the batch byte for byte; the eight
// arguments; the root's folder chain; the batch names; the paths refused.
#include <gtest/gtest.h>

#include "create/cd_folder_files.h"
#include "create/review_rules.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace qlby;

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
                                 "set qlbyCopyFailed="});
const std::string copyCheck = "if errorlevel 1 set qlbyCopyFailed=1\r\n";
const std::string ending = crlf({"if defined qlbyCopyFailed echo Nicht alle Dateien wurden kopiert / Not all files were copied",
                                 "if defined qlbyCopyFailed pause",
                                 "del \"C:\\Users\\Jos\x82\\Temp\\qlby.bat\"", "exit"});

std::string copies(std::initializer_list<const char*> copyLines)
{
    std::string text;
    for (const char* line : copyLines)
        text += std::string(line) + "\r\n" + copyCheck;
    return text;
}

const std::string ownIcon = "Icon= \"_QLBY\\qlby.exe\"\r\n";
const std::string chosenIcon = "Icon= \"_QLBY\\Autorun.ico\"\r\n";

struct FilesCase {
    const char* name;
    void (*change)(ProjectSettings&);
    bool enterCoversBackground;
    std::string iconLine;
    std::string copyLines;
};

class CdFolderFiles : public testing::TestWithParam<FilesCase> {};

TEST_P(CdFolderFiles, TheReviewCellsDecideAutorunInfAndTheBatchByteForByte)
{
    const FilesCase& c = GetParam();
    ProjectSettings s;
    setProjectDefaults(s);
    c.change(s);
    const ReviewValues cells = reviewValues(s, c.enterCoversBackground);
    ASSERT_TRUE(cells.finishEnabled);
    const CopyChoice choice = copyChoiceFor(cells.row[3], cells.row[1], cells.row[2]);
    EXPECT_EQ(autorunText(choice), "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\n" + c.iconLine);
    // The del line holds the batch's path as the console reads it (OEM é).
    EXPECT_EQ(batchText(choice, "C:\\Users\\Jos\x82\\Temp\\qlby.bat"), header + c.copyLines + ending);
}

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
                      s.BackgroundPath = "C:\\b.jpg";
                  },
                  false, chosenIcon, copies({"Copy %1 %2", "Copy %7 %8"})}),
    [](const testing::TestParamInfo<FilesCase>& info) { return std::string(info.param.name); });

TEST(CdFolderFiles, TheArgumentsAreTheEightQuotedPathsAlsoWhenUnused)
{
    ProjectSettings s;
    setProjectDefaults(s);
    s.WelcomeKind = "none";
    s.CDRootPath = "D:\\My CD (1) & more\\";
    s.BackgroundPath = "C:\\Pics\\b\xE9.jpg";
    EXPECT_EQ(batchArguments(s, "C:\\Program Files\\qlby.exe"),
              "\"\" \"D:\\My CD (1) & more\\_QLBY\\Autorun.ico\" "
              "\"C:\\Pics\\b\xE9.jpg\" \"D:\\My CD (1) & more\\_QLBY\\Welcome.jpg\" "
              "\"\" \"D:\\My CD (1) & more\\_QLBY\\Enter.jpg\" "
              "\"C:\\Program Files\\qlby.exe\" \"D:\\My CD (1) & more\\_QLBY\\qlby.exe\"");
}

TEST(CdFolderFiles, TheFolderChainStartsBelowTheDriveRootOutermostFirst)
{
    EXPECT_EQ(folderChain("C:\\"), std::vector<std::string>{});
    EXPECT_EQ(folderChain("C:\\a\\"), std::vector<std::string>{"C:\\a\\"});
    EXPECT_EQ(folderChain("D:\\one\\two two\\three\\"),
              (std::vector<std::string>{"D:\\one\\", "D:\\one\\two two\\", "D:\\one\\two two\\three\\"}));
    EXPECT_EQ(folderChain(""), std::vector<std::string>{});
}

TEST(CdFolderFiles, BatchNamesAndPathsInTheBatch)
{
    EXPECT_EQ(batchFileName(0), "qlby.bat");
    EXPECT_EQ(batchFileName(1), "qlby2.bat");
    EXPECT_EQ(batchFileName(9), "qlby10.bat");
    EXPECT_EQ(batchPathText("C:\\100%\\a%%b\\qlby.bat"), "C:\\100%%\\a%%%%b\\qlby.bat");
    EXPECT_EQ(batchPathText("C:\\&^()!\\qlby.bat"), "C:\\&^()!\\qlby.bat");
}

struct PercentCase {
    const char* name;
    void (*change)(ProjectSettings&);
    CopyChoice copies;
    const char* program;
    std::optional<std::string> refused;
};

class PercentPaths : public testing::TestWithParam<PercentCase> {};

TEST_P(PercentPaths, OnlyAPathTheBatchUsesIsRefused)
{
    const PercentCase& c = GetParam();
    ProjectSettings s;
    setProjectDefaults(s);
    s.IconPath = "C:\\i.ico";
    s.BackgroundPath = "C:\\b.jpg";
    s.EnterPath = "C:\\e.jpg";
    c.change(s);
    EXPECT_EQ(pathWithPercent(s, c.copies, c.program), c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentPaths,
    testing::Values(
        PercentCase{"none", [](ProjectSettings&) {}, {true, true, true}, "C:\\q\\qlby.exe", std::nullopt},
        PercentCase{"usedIcon", [](ProjectSettings& s) { s.IconPath = "C:\\100%\\i.ico"; }, {true, false, false},
                    "C:\\q\\qlby.exe", "C:\\100%\\i.ico"},
        PercentCase{"unusedBackground", [](ProjectSettings& s) { s.BackgroundPath = "C:\\%b%.jpg"; },
                    {false, false, true}, "C:\\q\\qlby.exe", std::nullopt},
        PercentCase{"usedEnter", [](ProjectSettings& s) { s.EnterPath = "C:\\%TEMP%.jpg"; }, {false, true, true},
                    "C:\\q\\qlby.exe", "C:\\%TEMP%.jpg"},
        PercentCase{"root", [](ProjectSettings& s) { s.CDRootPath = "C:\\CD 50%\\"; }, {false, false, false},
                    "C:\\q\\qlby.exe", "C:\\CD 50%\\"},
        PercentCase{"program", [](ProjectSettings&) {}, {false, false, false}, "C:\\100%\\qlby.exe",
                    "C:\\100%\\qlby.exe"}),
    [](const testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

TEST(CdFolderFiles, TheRefusalNamesThePathInBothLanguages)
{
    const std::string text = percentMessage("C:\\50%\\");
    EXPECT_EQ(text.find("Der Pfad\nC:\\50%\\\n"), 0u);
    EXPECT_NE(text.find("\n\nThe path\nC:\\50%\\\n"), std::string::npos);
    const std::string codePage = consoleCodePageMessage("C:\\T\x9C\\");
    EXPECT_EQ(codePage.find("Der Pfad\nC:\\T\x9C\\\n"), 0u);
    EXPECT_NE(codePage.find("\n\nThe path\nC:\\T\x9C\\\n"), std::string::npos);
}

} // namespace
