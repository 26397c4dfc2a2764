// The end of a test of the CD: the path the CD would open under its root
// folder, and the message that says so in either language.
#include "editor/test_cd_end.h"
#include "startup/settings_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PathCase {
    const char* root;
    const char* startsFD; // as the autorun dialog stores it
    std::optional<std::string> opened;
};

TEST(TestCdEnd, TheTargetLineOpensItsPathUnderTheCdRoot)
{
    const PathCase cases[] = {
        {"C:\\NewCD\\", "Noname\\Welcome.txt", "C:\\NewCD\\Noname\\Welcome.txt"},
        {"C:\\NewCD\\", "ReadMe.pdf", "C:\\NewCD\\ReadMe.pdf"},
        {"D:\\My CD\\", "Start\\setup.exe", "D:\\My CD\\Start\\setup.exe"},
        {"E:\\", "Readme.txt", "E:\\Readme.txt"},
        // Empty: the CD root itself, named as the user knows the folder.
        {"C:\\NewCD\\", "", "C:\\NewCD"},
        {"E:\\", "", "E:\\"},
        // A folder as target.
        {"C:\\NewCD\\", "Docs\\", "C:\\NewCD\\Docs\\"},
        {"C:\\NewCD\\", "-", std::nullopt},
    };
    for (const PathCase& c : cases) {
        // The line exactly as Finish writes it.
        const std::string line = qlby::settingsLinesFor("click", "5", 0, 0, c.startsFD).target;
        EXPECT_EQ(qlby::testCdOpenedPath(c.root, line), c.opened) << c.root << " + " << c.startsFD;
    }
    // A line without the way up is taken under the root as it stands.
    EXPECT_EQ(qlby::testCdOpenedPath("C:\\NewCD\\", "Readme.txt"), "C:\\NewCD\\Readme.txt");
    // Only the whole marker opens nothing.
    EXPECT_EQ(qlby::testCdOpenedPath("C:\\NewCD\\", "..\\--"), "C:\\NewCD\\--");
    EXPECT_EQ(qlby::testCdOpenedPath("C:\\NewCD\\", "..\\-\\x"), "C:\\NewCD\\-\\x");
}

struct MessageCase {
    bool english;
    std::optional<std::string> path;
    bool present;
    const char* text;
};

TEST(TestCdEnd, TheMessageSaysWhatTheCdWouldOpenWhetherItIsThereAndWhenItOpensNothing)
{
    const std::string path = "C:\\NewCD\\Noname\\Welcome.txt";
    const MessageCase cases[] = {
        {true, path, true, "The CD would now open C:\\NewCD\\Noname\\Welcome.txt."},
        {true, path, false,
         "The CD would now open C:\\NewCD\\Noname\\Welcome.txt.\n\n"
         "It is not there now: the CD would show \"could not execute file or open dir\"."},
        {true, std::nullopt, false, "The CD would now open nothing (its target is \"-\")."},
        {true, std::nullopt, true, "The CD would now open nothing (its target is \"-\")."},
        {false, path, true, "Die CD w\xFCrde jetzt C:\\NewCD\\Noname\\Welcome.txt \xF6" "ffnen."},
        {false, path, false,
         "Die CD w\xFCrde jetzt C:\\NewCD\\Noname\\Welcome.txt \xF6" "ffnen.\n\n"
         "Das ist dort jetzt nicht vorhanden: die CD w\xFCrde \"could not execute file or open dir\" zeigen."},
        {false, std::nullopt, false, "Die CD w\xFCrde jetzt nichts \xF6" "ffnen (ihr Ziel ist \"-\")."},
    };
    for (const MessageCase& c : cases)
        EXPECT_EQ(qlby::testCdEndMessage(c.english, c.path, c.present), c.text)
            << c.english << " " << c.path.value_or("-") << " " << c.present;
}

} // namespace
