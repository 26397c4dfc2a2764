// Folder lists and drive boxes on a real form, over a folder tree made for
// the test: the items shown, entering folders by double clicks and Enter,
// the working folder following, drives and their own current folders.
#include <gtest/gtest.h>

#include "desktop.h"
#include "kit/drive_box.h"
#include "kit/code_page.h"
#include "kit/file.h"
#include "kit/folder_list.h"
#include "test_form.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The process's working folder in the form the tests compare with folder(): a trailing backslash
// goes, except on a root. "C:\" has three characters and keeps its backslash, since "C:" alone
// would mean the current folder on that drive.
std::string workingFolder()
{
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof(buffer), buffer);
    std::string folder = buffer;
    if (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// A drive letter the machine does not have.
char missingDrive()
{
    // Bit 0 stands for A: and bit 25 for Z:, searched from Z: down. With A:, C: and Z: present the
    // result is 'Y'. With all 26 letters taken it is '\0'.
    const DWORD drives = GetLogicalDrives();
    for (int i = 25; i >= 0; --i)
        if (!(drives & (1u << i)))
            return static_cast<char>('A' + i);
    return '\0';
}

// Gives each test its own form and folder tree. The tests move the working folder of the whole
// process, so the fixture notes it before anything else and puts it back at the end.
struct FolderListTest : KitTest {
    TestForm* form = nullptr;
    // Read while the members are set up, ahead of the constructor's body and of any list that
    // could move the working folder.
    std::string savedFolder = workingFolder();
    std::string tree; // with the folders "b" (holding "inner"), "A" and "c d"
    Strings made;     // to remove, deepest last

    FolderListTest()
    {
        // The layout is handed over through a static member, so it has to be set before
        // createForm.
        TestForm::nextLayout = {360, 320, kit::Border::single, true, false, kit::buttonFace, "Folders", true};
        application.createForm(form);
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof(temp), temp);
        // GetTempPathA ends its path with a backslash, so none is added here. The process id and
        // the tick count keep the trees of different runs apart.
        tree = std::string(temp) + "qlby_folders_" + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(GetTickCount());
        // CreateDirectoryA makes one level at a time, so parents come before their children; ""
        // makes the tree itself.
        for (const char* sub : {"", "\\b", "\\b\\inner", "\\A", "\\c d"})
            makeFolder(tree + sub);
        // Windows keeps a drive's current folder in a hidden environment variable such as "=Z:".
        // Clearing it makes Z: a drive not entered yet, whatever the process inherited, which the
        // test of setDrive relies on.
        SetEnvironmentVariableA("=Z:", nullptr);
    }
    ~FolderListTest() override
    {
        // Leaving comes first, because Windows does not remove a folder that is a process's
        // working folder. RemoveDirectoryA also takes only empty folders, so the list is walked
        // backwards: "inner" goes before "b", and the tree itself goes last.
        SetCurrentDirectoryA(savedFolder.c_str());
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            RemoveDirectoryA(it->c_str());
    }
    void makeFolder(const std::string& path)
    {
        // A failed assertion returns from this method only, so a folder that could not be made is
        // not noted for removal.
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
        made.push_back(path);
    }
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
    // What a folder list shows for `folder` with these sub-folders.
    static Strings expectedItems(const std::string& folder, const Strings& subFolders)
    {
        // For "C:\Temp\x" the levels are "C:\", "Temp" and "x", indented by 0, 2 and 4 spaces, and
        // each sub-folder follows with 6. The sub-folders are taken in the order given, so the
        // caller has to pass them as the list would sort them.
        Strings items;
        std::string rest = folder;
        Strings levels;
        levels.push_back(rest.substr(0, 3)); // "C:\"
        rest = rest.size() > 3 ? rest.substr(3) : "";
        while (!rest.empty()) {
            const std::size_t end = rest.find('\\');
            // For the last level end is npos; substr then takes all that is left and the loop
            // ends.
            levels.push_back(rest.substr(0, end));
            rest = end == std::string::npos ? "" : rest.substr(end + 1);
        }
        for (std::size_t i = 0; i < levels.size(); ++i)
            items.push_back(std::string(2 * i, ' ') + levels[i]);
        for (const std::string& name : subFolders)
            items.push_back(std::string(2 * levels.size(), ' ') + name);
        return items;
    }
    // The number of items from the root down to the folder itself. "C:\" gives 1. "C:\Temp\x" has
    // one backslash after the root's, so count becomes 2 and the result 3. The folder's own item
    // is therefore at levelCount - 1, and its first sub-folder at levelCount.
    static std::size_t levelCount(const std::string& folder)
    {
        std::size_t count = 1;
        for (std::size_t i = 3; i < folder.size(); ++i)
            count += folder[i] == '\\';
        return folder.size() > 3 ? count + 1 : count;
    }
};

// Asks the window rather than the FolderList object, so the tests compare what is really shown,
// indents included.
Strings listItems(HWND list)
{
    Strings items;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the closing zero, which LB_GETTEXT writes as well, hence one
        // character more. The length LB_GETTEXT returns then cuts it off again.
        std::string text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        text.resize(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        items.push_back(text);
    }
    return items;
}

int selected(HWND list)
{
    return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
}

// A screen point 30 pixels in from the item's left edge and halfway down it. The item has to be
// scrolled into view: the rectangle of one that is not lies outside the list's client area, and a
// click would miss it.
POINT itemPoint(HWND list, int index)
{
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return desk::clientToScreen(list, r.left + 30, (r.top + r.bottom) / 2);
}

// The point is worked out once, so both clicks land on the same spot, as Windows requires for a
// double click. The pumping afterwards lets the list act on it before the test looks.
void doubleClick(HWND list, int index)
{
    const POINT p = itemPoint(list, index);
    desk::click(p.x, p.y);
    desk::click(p.x, p.y);
    desk::pump(150);
}

TEST_F(FolderListTest, ShowsTheLevelsThenTheSortedSubFoldersAndMovesTheWorkingFolder)
{
    kit::FolderList list(*form, {.bounds = {10, 10, 300, 280}, .tabOrder = 0});
    int calls = 0;
    list.onChange = [&] { ++calls; };
    list.setFolder(tree + "\\"); // before the window exists
    // The backslash passed at the end is dropped, and both the working folder and the one call of
    // onChange come without waiting for the window.
    EXPECT_EQ(list.folder(), tree);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(workingFolder(), tree);
    showForm();
    const HWND window = list.handle();
    // The folders were made in the order "b", "A", "c d", so this order has to come from sorting.
    EXPECT_EQ(listItems(window), expectedItems(tree, {"A", "b", "c d"}));
    EXPECT_EQ(selected(window), static_cast<int>(levelCount(tree)) - 1) << "the folder's own item";
    EXPECT_EQ(SendMessageA(window, LB_GETITEMHEIGHT, 0, 0), 16);
    list.setFolder(tree);
    EXPECT_EQ(calls, 1) << "the same folder";
    list.setFolder(tree + "\\b");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list.folder(), tree + "\\b");
    // "b" is now a level itself, so "inner" stands one step further in than "b" did as a
    // sub-folder.
    EXPECT_EQ(listItems(window), expectedItems(tree + "\\b", {"inner"}));
    EXPECT_EQ(workingFolder(), tree + "\\b");
}

TEST_F(FolderListTest, ADoubleClickOrEnterOnAnItemEntersItsFolder)
{
    kit::FolderList list(*form, {.bounds = {10, 10, 300, 280}, .tabOrder = 0});
    // Set before the handler is attached, so calls counts only what the user's clicks and keys
    // bring about.
    list.setFolder(tree);
    int calls = 0;
    list.onChange = [&] { ++calls; };
    showForm();
    const HWND window = list.handle();
    // The index of the tree's own item. Its sub-folders follow: "A" at current + 1, "b" at current
    // + 2 and "c d" at current + 3.
    const int current = static_cast<int>(levelCount(tree)) - 1;

    // One click only selects.
    const POINT a = itemPoint(window, current + 1);
    desk::click(a.x, a.y);
    desk::pump(600); // longer than a double click takes
    EXPECT_EQ(selected(window), current + 1);
    EXPECT_EQ(list.folder(), tree);
    EXPECT_EQ(calls, 0);

    doubleClick(window, current + 2); // "b"
    EXPECT_EQ(list.folder(), tree + "\\b");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(workingFolder(), tree + "\\b");
    EXPECT_EQ(listItems(window), expectedItems(tree + "\\b", {"inner"}));
    // The path has grown by one level, so the item of "b" moved from current + 2 to current + 1,
    // right below the tree's.
    EXPECT_EQ(selected(window), current + 1);

    doubleClick(window, current); // the level above: the tree itself
    EXPECT_EQ(list.folder(), tree);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(workingFolder(), tree);

    // The keys: down to "c d", Enter.
    SetFocus(window);
    // Going up left the selection on the tree's own item, so three steps lead past "A" and "b" to
    // "c d".
    for (int i = 0; i < 3; ++i)
        desk::pressKey(VK_DOWN);
    desk::pump(100);
    EXPECT_EQ(selected(window), current + 3);
    EXPECT_EQ(calls, 2) << "moving the selection enters nothing";
    desk::pressKey(VK_RETURN);
    desk::pump(150);
    EXPECT_EQ(list.folder(), tree + "\\c d");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(workingFolder(), tree + "\\c d");
    EXPECT_EQ(GetFocus(), window) << "Enter stays with the list";

    // Enter on the root's item goes up to the root.
    desk::pressKey(VK_HOME);
    desk::pressKey(VK_RETURN);
    desk::pump(150);
    // The first three characters of the tree are its root, which keeps its backslash. It is then
    // the only level, so its item is number 0.
    EXPECT_EQ(list.folder(), tree.substr(0, 3));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(selected(window), 0);
}

TEST_F(FolderListTest, AFolderThatIsNotThereLeavesItWhereItIsButReadsTheItemsAgain)
{
    kit::FolderList list(*form, {.bounds = {10, 10, 300, 280}, .tabOrder = 0});
    list.setFolder(tree);
    int calls = 0;
    list.onChange = [&] { ++calls; };
    showForm();
    // Made after the list was filled, so "new" can appear below only if the failed setFolder reads
    // the folder again.
    makeFolder(tree + "\\new");
    list.setFolder(tree + "\\no such folder");
    EXPECT_EQ(list.folder(), tree);
    EXPECT_EQ(workingFolder(), tree);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(listItems(list.handle()), expectedItems(tree, {"A", "b", "c d", "new"}));
    // A folder removed since it was listed: entering it just shows what is there.
    RemoveDirectoryA((tree + "\\new").c_str());
    // The folder is gone already, so the fixture must not try to remove it again.
    made.pop_back();
    // The list still shows "new" as the fourth sub-folder. With four levels in the tree its index
    // is 4 + 3 = 7.
    doubleClick(list.handle(), static_cast<int>(levelCount(tree)) + 3);
    EXPECT_EQ(list.folder(), tree);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(listItems(list.handle()), expectedItems(tree, {"A", "b", "c d"}));
}

TEST_F(FolderListTest, ADriveIsEnteredAtItsOwnCurrentFolder)
{
    // The expectations below need this path to lie on Z:.
    const std::string onZ = desk::windowsPath("/tmp");
    kit::FolderList list(*form, {.bounds = {10, 10, 300, 280}, .tabOrder = 0});
    showForm();
    list.setFolder(tree);
    list.setDrive('z');
    EXPECT_EQ(list.folder(), "Z:\\") << "a drive not entered yet: its root";
    // Visits a folder on Z: and leaves the drive again, so that the next setDrive has a current
    // folder to return to.
    list.setFolder(onZ);
    list.setFolder(tree);
    int calls = 0;
    list.onChange = [&] { ++calls; };
    list.setDrive('Z');
    EXPECT_EQ(list.folder(), onZ) << "where the list last was on Z:";
    EXPECT_EQ(workingFolder(), onZ);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listItems(list.handle())[0], "Z:\\");
    list.setDrive(static_cast<char>(tree[0]));
    EXPECT_EQ(list.folder(), tree);
    EXPECT_EQ(calls, 2);
    const char none = missingDrive();
    // Without a free letter the test stops here instead of passing '\0' to setDrive.
    ASSERT_NE(none, '\0');
    list.setDrive(none);
    EXPECT_EQ(list.folder(), tree) << "no drive " << none;
    EXPECT_EQ(workingFolder(), tree);
    EXPECT_EQ(calls, 2);
}

TEST_F(FolderListTest, TheDriveBoxListsTheDrivesAndSelectsTheWorkingFoldersDrive)
{
    // Comes before the box is made, because the box takes its first drive from the working folder.
    SetCurrentDirectoryA(tree.c_str());
    kit::DriveBox box(*form, {.bounds = {10, 10, 200, 21}, .tabOrder = 0});
    // Setting bit 0x20 makes the letter lower case, 'C' (0x43) becoming 'c' (0x63), since drive()
    // gives lower case while folder paths start with a capital.
    const char own = static_cast<char>(tree[0] | 0x20);
    EXPECT_EQ(box.drive(), own);
    bool c = false, z = false;
    for (const std::string& item : box.items()) {
        // rfind with position 0 tests only the start of the item, so text after the letter and
        // colon does not matter.
        c = c || item.rfind("c:", 0) == 0;
        z = z || item.rfind("z:", 0) == 0;
    }
    EXPECT_TRUE(c);
    EXPECT_TRUE(z);
    int calls = 0;
    box.onChange = [&] { ++calls; };
    showForm();
    char shown[64] = {};
    GetWindowTextA(box.handle(), shown, sizeof(shown));
    EXPECT_EQ(shown[0], own);
    EXPECT_EQ(shown[1], ':');

    struct Row {
        char set;
        char drive;
        int calls;
    };
    const char none = missingDrive();
    // Each row starts from the drive the row before it left. 'Z' changes the drive and calls once;
    // 'z' is the same drive and calls nothing; 'c' and 'C' repeat that for C:; the missing drive
    // leaves 'c' in place without a call.
    for (const Row& row : std::vector<Row>{{'Z', 'z', 1}, {'z', 'z', 0}, {'c', 'c', 1}, {'C', 'c', 0}, {none, 'c', 0}}) {
        SCOPED_TRACE(row.set);
        calls = 0;
        box.setDrive(row.set);
        EXPECT_EQ(box.drive(), row.drive);
        EXPECT_EQ(calls, row.calls);
    }

    // The user picks the next drive with the keys.
    const int index = box.selectedIndex();
    // The rows above end on C:, and there has to be an item below it for the Down key to reach and
    // for items() to be indexed with index + 1.
    ASSERT_LT(index + 1, static_cast<int>(box.items().size()));
    SetFocus(box.handle());
    calls = 0;
    desk::pressKey(VK_DOWN);
    desk::pump(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box.drive(), box.items()[static_cast<std::size_t>(index + 1)][0]);
    EXPECT_NE(box.drive(), 'c');
}

} // namespace

namespace {

// A folder named with letters the ANSI code page lacks is listed and entered
// by its short name, which reaches it; the working folder follows, and a
// list started inside it starts there.
TEST_F(FolderListTest, AFolderNamedOutsideTheCodePageGoesByItsShortName)
{
    const std::wstring wide = kit::wideFromAnsi(tree) + L"\\\u0141ukasz Dvo\u0159\u00E1k";
    ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
    wchar_t shortName[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(wide.c_str(), shortName, MAX_PATH), 0u);
    const std::string ansiShort = *kit::exactAnsi(shortName);
    const std::string leaf = ansiShort.substr(ansiShort.rfind('\\') + 1);
    // Conversion to the code page puts '?' for letters it lacks, and no file name can contain one,
    // so such a name would reach nothing.
    ASSERT_EQ(leaf.find('?'), std::string::npos) << leaf;
    {
        kit::FolderList list(*form, {.bounds = {10, 10, 300, 280}, .tabOrder = 0});
        list.setFolder(tree);
        showForm();
        const HWND window = list.handle();
        Strings names{"A", "b", "c d", leaf};
        // Where the short name sorts is not known beforehand, so the expected order is made with
        // the kit's own comparison and the position looked up. If leaf came last of the four, at
        // would be 3 and the double click would go to current + 4.
        std::sort(names.begin(), names.end(), kit::lessIgnoringCase);
        ASSERT_EQ(listItems(window), expectedItems(tree, names));
        const int current = static_cast<int>(levelCount(tree)) - 1;
        const auto at = std::find(names.begin(), names.end(), leaf) - names.begin();
        doubleClick(window, current + 1 + static_cast<int>(at));
        EXPECT_EQ(list.folder(), tree + "\\" + leaf);
        EXPECT_EQ(workingFolder(), tree + "\\" + leaf);
        EXPECT_EQ(kit::fileIdentity(workingFolder()), kit::fileIdentity(ansiShort)) << "the folder itself";
    }
    // The working folder there, as the open dialog leaves it: a new list
    // starts in it, by a name (all short, here) that reaches it.
    ASSERT_TRUE(SetCurrentDirectoryW(wide.c_str()));
    kit::FolderList second(*form, {.bounds = {10, 10, 300, 280}, .tabOrder = 1});
    EXPECT_EQ(second.folder().find('?'), std::string::npos) << second.folder();
    // Compared by identity, not by text: the levels above may be given by short names too, so the
    // path can be spelled differently from ansiShort and still be the same folder.
    EXPECT_EQ(kit::fileIdentity(second.folder()), kit::fileIdentity(ansiShort)) << second.folder();
    // The wide name is not in made, so it is removed here, after the working folder has left it.
    // Otherwise the fixture would find the tree not empty and could not remove it.
    SetCurrentDirectoryA(savedFolder.c_str());
    RemoveDirectoryW(wide.c_str());
}

} // namespace
