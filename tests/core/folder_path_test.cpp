// The pure parts of the folder list: levels of a path, the items shown, the
// order of names.
#include <gtest/gtest.h>

#include "kit/folder_path.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The first level is the root, either a drive with its backslash or the whole \\server\share pair
// without one. The levels after it are bare names, and empty ones from doubled or trailing
// backslashes are dropped.
TEST(FolderPath, LevelsRunFromTheRootDown)
{
    struct Row {
        std::string path;
        Strings levels;
    };
    const std::vector<Row> rows{
        {"C:\\", {"C:\\"}},
        {"C:", {"C:\\"}},
        {"C:\\Data", {"C:\\", "Data"}},
        {"c:\\Data\\Pics\\", {"c:\\", "Data", "Pics"}},
        {"Z:\\tmp\\a b\\Gr\xFC\xDF" "e", {"Z:\\", "tmp", "a b", "Gr\xFC\xDF" "e"}},
        {"C:\\Data\\\\Pics", {"C:\\", "Data", "Pics"}},
        {"\\\\server\\share", {"\\\\server\\share"}},
        {"\\\\server\\share\\cd\\sub", {"\\\\server\\share", "cd", "sub"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(kit::folderLevels(row.path), row.levels) << row.path;
}

TEST(FolderPath, TrailingBackslashesGoExceptARootsOwn)
{
    // A drive root keeps its backslash, and a bare "C:" even gains one, because without it the
    // path would mean the drive's current folder.
    EXPECT_EQ(kit::withoutTrailingBackslash("C:\\"), "C:\\");
    EXPECT_EQ(kit::withoutTrailingBackslash("C:"), "C:\\");
    EXPECT_EQ(kit::withoutTrailingBackslash("C:\\Data\\"), "C:\\Data");
    EXPECT_EQ(kit::withoutTrailingBackslash("C:\\Data\\\\"), "C:\\Data");
    EXPECT_EQ(kit::withoutTrailingBackslash("C:\\Data"), "C:\\Data");
    EXPECT_EQ(kit::withoutTrailingBackslash("\\\\server\\share\\"), "\\\\server\\share");
}

TEST(FolderPath, ChildPathsHaveOneBackslash)
{
    // The root already ends in a backslash, so none is added; any other parent gets one.
    EXPECT_EQ(kit::childPath("C:\\", "Data"), "C:\\Data");
    EXPECT_EQ(kit::childPath("C:\\Data", "Pics"), "C:\\Data\\Pics");
}

TEST(FolderPath, NamesSortWithoutRegardToCase)
{
    // "10" comes before "9" because characters are compared, not numbers. "_x" comes before "A"
    // because letters compare as lower case: '_' is 0x5F, 'a' is 0x61, but 'A' would be 0x41.
    Strings names{"c d", "b", "A", "\xC4pfel", "a", "Zebra", "\xE4rger", "_x", "10", "9"};
    kit::sortFolderNames(names);
    // Case folds (also of accented letters); equal names keep a fixed order;
    // accented letters come after Z by their code, as the bytes give it.
    EXPECT_EQ(names, (Strings{"10", "9", "_x", "A", "a", "b", "c d", "Zebra", "\xC4pfel", "\xE4rger"}));
    EXPECT_TRUE(kit::equalIgnoringCase("C:\\Daten\\\xC4RGER", "c:\\daten\\\xE4rger"));
    EXPECT_FALSE(kit::equalIgnoringCase("C:\\Daten", "C:\\Date"));
    // 0xD7 and 0xF7 differ by 0x20 just as 0xC4 and 0xE4 do, so folding by that bit alone would
    // wrongly make them equal.
    EXPECT_FALSE(kit::equalIgnoringCase("\xD7", "\xF7")) << "multiply and divide signs are not letters";
}

TEST(FolderPath, ItemsAreTheLevelsThenTheSortedSubFolders)
{
    // The sub-folders are given unsorted and the path with a trailing backslash, so both have to
    // be put right on the way.
    const kit::FolderItems shown = kit::folderItems("C:\\Temp\\tree\\", {"b", "A", "c d"});
    ASSERT_EQ(shown.items.size(), 6u);
    // Each level is indented by two more blanks than its parent, and the sub-folders sit one step
    // below the current folder. Only the text is indented; the path stays usable as it is.
    const Strings texts{"C:\\", "  Temp", "    tree", "      A", "      b", "      c d"};
    const Strings paths{"C:\\", "C:\\Temp", "C:\\Temp\\tree", "C:\\Temp\\tree\\A", "C:\\Temp\\tree\\b",
                        "C:\\Temp\\tree\\c d"};
    for (std::size_t i = 0; i < shown.items.size(); ++i) {
        EXPECT_EQ(shown.items[i].text, texts[i]);
        EXPECT_EQ(shown.items[i].path, paths[i]);
    }
    // The current item is the last level of the path: three levels give index 2, and the
    // sub-folders start at 3.
    EXPECT_EQ(shown.current, 2u);
}

TEST(FolderPath, AtARootTheRootIsCurrentAndItsFoldersFollow)
{
    const kit::FolderItems shown = kit::folderItems("Z:\\", {"usr", "tmp"});
    ASSERT_EQ(shown.items.size(), 3u);
    EXPECT_EQ(shown.items[0].text, "Z:\\");
    EXPECT_EQ(shown.items[1].text, "  tmp");
    EXPECT_EQ(shown.items[1].path, "Z:\\tmp");
    EXPECT_EQ(shown.items[2].path, "Z:\\usr");
    EXPECT_EQ(shown.current, 0u);
    // A folder without sub-folders still shows its own levels.
    EXPECT_TRUE(kit::folderItems("Z:\\", {}).items.size() == 1);
}

} // namespace
