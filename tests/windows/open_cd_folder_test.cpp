// A CD folder made before, opened in the editor on real windows by a drop
// from the shell (a WM_DROPFILES of the folder, its Autorun.inf or its
// _QLBY\qlby.ini): the composition taken whole into the settings, the
// preview, the dialogs and the review; refused while a window opened from
// the menu is up; and each bad folder refused with one message naming every
// fault, nothing of the composition changed.
#include <gtest/gtest.h>

#include "desktop.h"
#include "file_tree.h"
#include "window_checks.h"
#include "create/review_rules.h"
#include "create/unit_Editor_CreateQB.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/unit_Editor.h"
#include "editor/unit_Editor_tutorial.h"
#include "kit/file.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using desk::folderEntry;
using desk::Tree;

// The colours tell the pictures apart on the screen: grey where no picture lies, red for the small
// enter picture, blue for the 600 x 450 background, green for the full-size enter picture.
constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// The icon is the program's own, which the editor holds as an empty IconPath; the next text names
// a copied icon file, which it holds as that file's path.
const std::string ownIconInf = "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n";
const std::string iconCopyInf = "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\Autorun.ico\"\r\n";

// The whole picture file as a string, so that it can stand as the content of a tree entry.
std::string fixtureBytes(const char* name)
{
    return desk::readBytes(desk::fixture(name));
}

// A CD folder as Finish leaves it: Autorun.inf, _QLBY with qlby.ini, the
// copies and the program.
Tree cdTree(const std::string& ini, const std::string& autorun, const char* enter, const char* background,
            const char* icon)
{
    // A name ending in a backslash is a folder. The program is just two bytes, since these tests
    // need the file to be there and do not run it.
    Tree tree{{"Autorun.inf", autorun}, {"_QLBY\\", folderEntry}, {"_QLBY\\qlby.ini", ini},
              {"_QLBY\\qlby.exe", "MZ"}};
    // A null name leaves the file out of the folder altogether, here and for the two below.
    if (enter)
        tree["_QLBY\\Enter.jpg"] = fixtureBytes(enter);
    if (background)
        tree["_QLBY\\Welcome.jpg"] = fixtureBytes(background);
    if (icon)
        tree["_QLBY\\Autorun.ico"] = fixtureBytes(icon);
    return tree;
}

// A click CD with everything: the enter picture at 214, 171.
Tree clickCd()
{
    return cdTree("click\r\n3\r\n214\r\n171\r\n..\\open me.cmd\r\n", iconCopyInf, "enter_150x40.jpg",
                  "bg_600x450.jpg", "icon_32.ico");
}

// Gives each test a folder of its own under the temporary folder, lays out CDs in it and drops
// them on the editor the way the shell does.
struct OpenFolderTest : EditorFixture {
    std::string work; // this test's own folder

    OpenFolderTest()
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test is named like Test/Case and keeps what follows the slash. Without a
        // slash rfind gives npos, npos + 1 wraps to 0, and the whole name is used.
        work = kit::temporaryFolder() + "qlby-open\\" + name.substr(name.rfind('/') + 1) + "\\";
        // Whatever an earlier run left here would otherwise mix with the new tree, and the "no
        // such folder" case needs the folder to be absent.
        desk::removeTree(work);
        // CreateDirectoryA makes one level at a time, so the parent comes first. That it may exist
        // already does not matter.
        CreateDirectoryA((kit::temporaryFolder() + "qlby-open\\").c_str(), nullptr);
        CreateDirectoryA(work.c_str(), nullptr);
    }
    // A folder of this test laid out as the tree says; its path with the backslash.
    std::string folder(const std::string& name, const Tree& tree)
    {
        const std::string root = work + name + "\\";
        CreateDirectoryA(root.c_str(), nullptr);
        desk::writeTree(root, tree);
        return root;
    }
    // Each char becomes one wide character with no code page in between, which is right for ASCII
    // paths.
    static std::wstring wide(const std::string& ansi) { return std::wstring(ansi.begin(), ansi.end()); }
    // The shell's drop of these paths on the editor, handled; the message
    // box it brings up (if any) answered with OK and given back.
    std::optional<desk::MessageBoxSeen> drop(const std::vector<std::string>& paths, int boxWaitMs = 800)
    {
        // Set up before the drop is posted: a message box runs its own loop, and the pump below
        // would not come back until somebody answered it. Tests that expect a box pass 5000 ms;
        // those that expect none keep 800 or pass 300.
        desk::BoxAnswerer answerer(0, boxWaitMs);
        std::vector<std::wstring> wides;
        for (const std::string& path : paths)
            wides.push_back(wide(path));
        desk::postFileDrop(editor->handle(), wides);
        desk::pump(200);
        std::optional<desk::MessageBoxSeen> box = answerer.seen();
        // Lets the editor finish what it does after the box has closed.
        desk::pump(100);
        return box;
    }
    // The point is given in the editor's client area, not on the screen.
    testing::AssertionResult shows(int x, int y, COLORREF colour) const
    {
        return desk::shows(editor->handle(), x, y, colour);
    }
    // This style is what DragAcceptFiles sets and what the shell looks at during a drag. A posted
    // WM_DROPFILES arrives without it, so the tests check the flag and the handling of the message
    // separately.
    bool acceptsDrops() const
    {
        return (GetWindowLongPtrA(editor->handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    }
};

// Every field of the record, to compare before and after.
std::vector<std::string> fieldsOf(const qlby::ProjectSettings& s)
{
    // The expected lists in the tests follow this order. A field added to the record has to be
    // added here too, or a change to it would go unnoticed. DelayIndex is the place in the delay
    // list, DelayText the seconds: 3 seconds stand at index 2.
    return {s.BackgroundPath, s.EnterPath,      s.IconPath,  s.CDRootPath,
            std::to_string(s.EnterX), std::to_string(s.EnterY), s.WelcomeKind,
            std::to_string(s.DelayIndex), s.StartsFD, s.DelayText, s.IsEnglish ? "English" : "German"};
}

struct WayIn {
    const char* name;
    const char* dropped; // under the CD root; "" the folder itself
};

// googletest finds this by the type of its argument and prints the case by its name instead of by
// its raw bytes.
void PrintTo(const WayIn& w, std::ostream* out)
{
    *out << w.name;
}

class DropOfACd : public OpenFolderTest, public testing::WithParamInterface<WayIn> {};

TEST_P(DropOfACd, TakesTheWholeCompositionIntoTheSettingsAndThePreview)
{
    // The editor starts in English, so a folder that reset the language would show in the fields
    // below.
    editor->mnu_SpracheClick(); // German, which the folder leaves as it is
    const std::string root = folder("My CD", clickCd());
    // The four cases give the root, a file in it, a file in _QLBY and the folder _QLBY. The first
    // and the last end in a backslash and lose it below.
    std::string dropped = root + GetParam().dropped;
    if (dropped.back() == '\\')
        dropped.pop_back(); // the shell names a folder without its backslash
    EXPECT_FALSE(drop({dropped})) << "a good folder opens without a word";
    EXPECT_EQ(fieldsOf(editor->ProjectSettings),
              (std::vector<std::string>{root + "_QLBY\\Welcome.jpg", root + "_QLBY\\Enter.jpg",
                                        root + "_QLBY\\Autorun.ico", root, "214", "171", "click", "2",
                                        "open me.cmd", "3", "German"}));
    // The enter picture lies where the folder puts it and does not hang on the cursor.
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    // The position comes from qlby.ini, the size from the picture. It covers x 214 to 363 and y
    // 171 to 210; the red points below are two opposite corners and the middle, 214 + 75 = 289 and
    // 171 + 20 = 191.
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{214, 171, 150, 40}));
    // The preview shows the CD: the enter picture over the background.
    for (const POINT p : {POINT{216, 173}, POINT{361, 208}, POINT{289, 191}})
        EXPECT_TRUE(shows(p.x, p.y, red)) << p.x << "," << p.y;
    // The first two points are near the corners of the background. The others lie just left of,
    // right of and below the enter picture, so one drawn too large or shifted would be caught.
    for (const POINT p : {POINT{5, 5}, POINT{594, 444}, POINT{211, 191}, POINT{367, 191}, POINT{289, 214}})
        EXPECT_TRUE(shows(p.x, p.y, blue)) << p.x << "," << p.y;
    // The background ends at y 449 while the client area goes on to 467.
    EXPECT_TRUE(shows(300, 460, grey)) << "the band below the background";
}

INSTANTIATE_TEST_SUITE_P(Ways, DropOfACd,
                         testing::Values(WayIn{"TheFolder", ""}, WayIn{"ItsAutorunInf", "Autorun.inf"},
                                         WayIn{"ItsSettingsFile", "_QLBY\\qlby.ini"},
                                         WayIn{"ItsProgramFolder", "_QLBY\\"}),
                         [](const testing::TestParamInfo<WayIn>& info) { return std::string(info.param.name); });

// Three folders are opened one after the other in the same editor, so each also has to clear what
// the one before it left behind.
TEST_F(OpenFolderTest, EachKindShowsThePicturesItUses)
{
    // "time": the background alone; the enter picture is no part of it.
    const std::string time = folder("time", cdTree("time\r\n15\r\n100\r\n50\r\n..\\\r\n", ownIconInf,
                                                   "enter_150x40.jpg", "quad_800x600.jpg", nullptr));
    // Nothing is said about Enter.jpg, which lies in the folder though this kind does not use it.
    EXPECT_FALSE(drop({time}));
    EXPECT_EQ(fieldsOf(editor->ProjectSettings),
              (std::vector<std::string>{time + "_QLBY\\Welcome.jpg", "", "", time, "100", "50", "time", "6", "",
                                        "15", "English"}));
    // The area moves to its position but has no size, as there is no picture to give it one.
    EXPECT_EQ(editor->img_button.bounds(), (kit::Rect{100, 50, 0, 0}));
    // 800 x 600 fitted into 600 x 450: its quadrants.
    EXPECT_TRUE(shows(150, 110, red));
    // The scale is 600 / 800 = 0.75, so each quadrant is 300 x 225: x 450 is in the right half,
    // and y 340 in the lower one.
    EXPECT_TRUE(shows(450, 110, green));
    EXPECT_TRUE(shows(150, 340, blue));

    // "click" with a full-size enter picture: no background, an old copy left alone.
    const std::string full = folder("full", cdTree("click\r\n3\r\n0\r\n0\r\n..\\-\r\n", ownIconInf,
                                                   "enter_600x450.jpg", "not_a_jpeg.jpg", nullptr));
    // Welcome.jpg here is no JPEG at all. That no message comes shows it is not loaded when the
    // enter picture fills the whole screen.
    EXPECT_FALSE(drop({full}));
    EXPECT_EQ(fieldsOf(editor->ProjectSettings),
              (std::vector<std::string>{"", full + "_QLBY\\Enter.jpg", "", full, "0", "0", "click", "2", "-", "3",
                                        "English"}));
    // The folder opened before had a background, so an empty image here is the result of clearing
    // it.
    EXPECT_EQ(editor->img_Background.image().width(), 0) << "the preview's background is cleared";
    EXPECT_TRUE(shows(300, 225, green));

    // "none": nothing in the preview.
    const std::string none = folder("none", cdTree("none\r\n1\r\n7\r\n8\r\n..\\Docs\r\n", iconCopyInf, nullptr,
                                                   nullptr, "icon_32.ico"));
    EXPECT_FALSE(drop({none}));
    // Position, delay and target are taken over even though nothing is shown, and so is the icon,
    // which does not depend on the kind.
    EXPECT_EQ(fieldsOf(editor->ProjectSettings),
              (std::vector<std::string>{"", "", none + "_QLBY\\Autorun.ico", none, "7", "8", "none", "0", "Docs",
                                        "1", "English"}));
    // This point was green a moment ago, from the full-size enter picture.
    EXPECT_TRUE(shows(300, 225, grey));
    EXPECT_TRUE(shows(10, 10, grey));
}

TEST_F(OpenFolderTest, TheDialogsAndTheReviewShowTheOpenedCD)
{
    const std::string root = folder("My CD", clickCd());
    // An assertion, because the rest of the test reads what this drop put into the settings.
    ASSERT_FALSE(drop({root}));

    desk::pressCtrlKey('W');
    // The pointer is tested first: the form may not have been created yet when the wait begins.
    ASSERT_TRUE(desk::waitUntil([] { return form_Editor_ws && form_Editor_ws->visible(); }));
    Tform_Editor_ws& ws = *form_Editor_ws;
    EXPECT_EQ(ws.tbx_BackgroundPath.text(), root + "_QLBY\\Welcome.jpg");
    EXPECT_EQ(ws.tbx_EnterPath.text(), root + "_QLBY\\Enter.jpg");
    EXPECT_EQ(ws.tbx_XPos.text(), "214");
    EXPECT_EQ(ws.tbx_YPos.text(), "171");
    EXPECT_EQ(ws.hsb_EnterXPos.position(), 214);
    // The largest position that still keeps the picture on the screen: 600 - 150 = 450 across, and
    // 450 - 40 = 410 down.
    EXPECT_EQ(ws.hsb_EnterXPos.max(), 450);
    EXPECT_EQ(ws.vsb_EnterYPos.position(), 171);
    EXPECT_EQ(ws.vsb_EnterYPos.max(), 410);
    EXPECT_TRUE(ws.rbtn_DoShow.checked());
    EXPECT_TRUE(ws.rbtn_TillClick.checked());
    EXPECT_EQ(ws.cobx_Delay.text(), "3");
    EXPECT_FALSE(acceptsDrops()) << "no drop while the dialog is up";
    ws.btn_cancelClick();
    desk::pump(100);
    // Closing the dialog has to give the drop back, or the editor would take no further folder.
    EXPECT_TRUE(acceptsDrops());

    desk::pressCtrlKey('A');
    ASSERT_TRUE(desk::waitUntil([] { return form_Editor_as && form_Editor_as->visible(); }));
    Tform_Editor_as& as = *form_Editor_as;
    EXPECT_EQ(as.tbx_IconPath.text(), root + "_QLBY\\Autorun.ico");
    EXPECT_TRUE(as.img_Icon.visible());
    // The width comes from the decoded icon, so a path that was merely filled in would not pass.
    EXPECT_EQ(as.img_Icon.image().width(), 32) << "the icon loaded";
    EXPECT_EQ(as.tbx_CDRootPath.text(), root);
    EXPECT_EQ(as.tbx_StartsFD.text(), "open me.cmd");
    EXPECT_FALSE(as.tbx_Warnings.visible());
    as.btn_cancelClick();
    desk::pump(100);

    // The review is created directly instead of through the menu; it reads the same settings.
    application.createForm(form_editor_CreateQB).show();
    desk::pump(150);
    const Tform_editor_CreateQB& review = *form_editor_CreateQB;
    std::vector<std::string> cells;
    // Column 1 holds the values, and the rows are read from 1, leaving out row 0.
    for (int row = 1; row <= 10; ++row)
        cells.push_back(review.FinalSettings.cell(1, row));
    // The delay of 3 seconds from qlby.ini is not among the cells: on a click CD the ninth one
    // holds the marker for a value not used.
    EXPECT_EQ(cells, (std::vector<std::string>{root + "_QLBY\\Welcome.jpg", root + "_QLBY\\Enter.jpg",
                                               root + "_QLBY\\Autorun.ico", root, "", "214", "171", "click",
                                               qlby::markerNotUsed, "open me.cmd"}));
    EXPECT_TRUE(review.btn_Finish.enabled());
    // Leaves the review by its own button, so that no window is still up when the test ends.
    form_editor_CreateQB->btn_BackClick();
}

TEST_F(OpenFolderTest, ADelayTheListLacksTakesTheNearestAndSaysSo)
{
    const std::string root =
        folder("CD", cdTree("time\r\n4\r\n0\r\n0\r\n..\\\r\n", ownIconInf, nullptr, "bg_600x450.jpg", nullptr));
    // A message comes although the folder is opened: it reports what was changed on the way in and
    // does not refuse anything.
    const auto box = drop({root}, 5000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Die Verzögerung von 4 Sekunden steht nicht in der Liste.\n"
                         "Genommen wurde der kürzere der beiden nächsten Einträge: 3 Sekunden.\n\n"
                         "A delay of 4 seconds is not in the list.\n"
                         "The shorter of the two nearest entries was taken: 3 seconds.");
    EXPECT_EQ(editor->ProjectSettings.WelcomeKind, "time");
    // The index and the text both have to follow the entry taken. If one of them still stood for 4
    // seconds, the record would contradict itself.
    EXPECT_EQ(editor->ProjectSettings.DelayIndex, 2);
    EXPECT_EQ(editor->ProjectSettings.DelayText, "3");
}

TEST_F(OpenFolderTest, ADropInTheMiddleOfADragIsNotTaken)
{
    const std::string root = folder("My CD", clickCd());
    // A click on the enter area picks it up: the drag goes on, the cursor confined.
    const POINT p = desk::clientToScreen(editor->handle(), 20, 20);
    desk::click(p.x, p.y);
    desk::pump(100);
    // Without a drag under way the refusal below would prove nothing, so the test stops here if
    // the click did not start one.
    ASSERT_EQ(editor->DragState, qlby::dsPressed);
    EXPECT_FALSE(drop({root}, 300));
    // The root the editor starts with, so nothing of the folder was taken.
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, "C:\\NewCD\\");
    EXPECT_EQ(editor->DragState, qlby::dsPressed);
    // The clipping belongs to the whole desktop and not to the editor, so it is lifted before the
    // tests that follow move the cursor.
    ClipCursor(nullptr);
}

// One window that locks the editor, with the way to open and to close it. Both are functions
// because the form does not exist until open has run.
struct Locker {
    const char* name;
    std::function<void(kit::Application&)> open;
    std::function<void()> close;
};

void PrintTo(const Locker& l, std::ostream* out)
{
    *out << l.name;
}

class DropWhileLocked : public OpenFolderTest, public testing::WithParamInterface<Locker> {};

TEST_P(DropWhileLocked, IsRefusedUntilTheWindowCloses)
{
    const std::string root = folder("My CD", clickCd());
    const std::vector<std::string> before = fieldsOf(editor->ProjectSettings);
    GetParam().open(application);
    desk::pump(150);
    EXPECT_FALSE(acceptsDrops()) << "the shell shows the drag cannot end on the editor";
    // The message is posted directly, past the style checked above, so the editor's own handling
    // has to refuse it as well.
    EXPECT_FALSE(drop({root}, 300)) << "no message either";
    EXPECT_EQ(fieldsOf(editor->ProjectSettings), before);
    EXPECT_TRUE(editor->img_Background.image().empty()) << "the preview as it was";
    GetParam().close();
    desk::pump(100);
    EXPECT_TRUE(acceptsDrops());
    EXPECT_FALSE(drop({root}));
    // The same folder opens once the window is gone, so the refusal came from the lock and not
    // from the folder.
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, root);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DropWhileLocked,
    testing::Values(Locker{"Tutorial", [](kit::Application& a) { a.createForm(form_editor_tutorial).show(); },
                           [] { form_editor_tutorial->close(); }},
                    Locker{"WelcomeScreenSettings", [](kit::Application& a) { a.createForm(form_Editor_ws).show(); },
                           [] { form_Editor_ws->btn_cancelClick(); }},
                    Locker{"Review", [](kit::Application& a) { a.createForm(form_editor_CreateQB).show(); },
                           [] { form_editor_CreateQB->btn_BackClick(); }}),
    [](const testing::TestParamInfo<Locker>& info) { return std::string(info.param.name); });

// One way to spoil a good CD, and the faults the message has to name, in the order it lists them.
struct BadCase {
    const char* name;
    std::function<void(Tree&)> spoil; // of a good click CD; nullptr: no folder at all
    std::vector<std::string> faults;  // the English lines after the heading
};

void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadFolder : public OpenFolderTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadFolder, IsRefusedWithEveryFaultNamedAndNothingChanges)
{
    // A composition in the editor first: the CD opened before.
    const std::string good = folder("Good CD", cdTree("time\r\n20\r\n9\r\n9\r\n..\\x\r\n", iconCopyInf, nullptr,
                                                      "quad_800x600.jpg", "icon_32.ico"));
    // The opened CD differs from the spoiled one in kind, position and pictures, so anything taken
    // over by mistake would show.
    ASSERT_FALSE(drop({good}));
    const std::vector<std::string> before = fieldsOf(editor->ProjectSettings);
    const kit::Rect enterBefore = editor->img_button.bounds();

    // The name is set even if no folder is made. The fixture has emptied the test's folder, so the
    // path then leads nowhere.
    std::string root = work + "Bad CD\\";
    if (GetParam().spoil) {
        Tree tree = clickCd();
        // Each case changes its own fresh tree, so no fault carries over into the next case.
        GetParam().spoil(tree);
        root = folder("Bad CD", tree);
    }
    // Dropped without the closing backslash, as the shell names a folder; the message shows it
    // with one.
    const auto box = drop({root.substr(0, root.size() - 1)}, 5000);
    ASSERT_TRUE(box) << "a message";
    // The English half, which ends the message. It is built in full, so a fault too many, one
    // missing or a different order would all fail the comparison.
    std::string expected = "\n\nThe folder\n" + root + "\nwas not opened, nothing has changed:";
    for (const std::string& fault : GetParam().faults)
        expected += "\n- " + fault;
    // Without this check a shorter text would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(box->text.size(), expected.size());
    EXPECT_EQ(box->text.substr(box->text.size() - expected.size()), expected) << box->text;
    // Found at 0 means the text begins with it. The literal is split after \xF6 because the f that
    // follows would be read as another hex digit.
    EXPECT_EQ(box->text.find("Der Ordner\n" + root + "\nwurde nicht ge\xF6" "ffnet"), 0u) << "German first";
    EXPECT_EQ(fieldsOf(editor->ProjectSettings), before);
    EXPECT_EQ(editor->img_button.bounds(), enterBefore);
    // Red at this point comes from the first CD's four-coloured picture; the background of the
    // spoiled CD would be blue here.
    EXPECT_TRUE(shows(150, 110, red)) << "the preview as it was";
    EXPECT_TRUE(shows(150, 340, blue));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFolder,
    testing::Values(
        BadCase{"NoFolder", nullptr, {"there is no such folder, or it cannot be read"}},
        BadCase{"NoSettingsFile", [](Tree& t) { t.erase("_QLBY\\qlby.ini"); },
                {"_QLBY\\qlby.ini is missing: the folder holds no CD made by CD-Quillbay"}},
        // No _QLBY at all: the system says "path not found", which is as missing.
        BadCase{"NoProgramFolder",
                [](Tree& t) { std::erase_if(t, [](const auto& entry) { return entry.first.starts_with("_QLBY"); }); },
                {"_QLBY\\qlby.ini is missing: the folder holds no CD made by CD-Quillbay"}},
        BadCase{"ABinarySettingsFile",
                [](Tree& t) { t["_QLBY\\qlby.ini"] = std::string("\0\x01\x02\xFF\x10\r\n\x7F\0\x05", 10); },
                {"_QLBY\\qlby.ini, line 1: the kind \"\\x00\\x01\\x02\xFF\\x10\" is unknown (known are click, time and none)",
                 "_QLBY\\qlby.ini, line 2: the delay \"\\x7F\\x00\\x05\" is not a whole number",
                 "_QLBY\\qlby.ini, line 3: the X position \"\" is not a whole number",
                 "_QLBY\\qlby.ini, line 4: the Y position \"\" is not a whole number",
                 "_QLBY\\qlby.ini, line 5: the target \"\" does not start with ..\\"}},
        BadCase{"AUtf16SettingsFile",
                [](Tree& t) { t["_QLBY\\qlby.ini"] = std::string("\xFF\xFE" "c\0l\0i\0c\0k\0\r\0\n\0" "3\0\r\0\n\0", 22); },
                {"_QLBY\\qlby.ini, line 1: the kind \"\xFF\xFE" "c\\x00l\\x00i\\x00c\\x00k\\x00\\x00\" is unknown (known "
                 "are click, time and none)",
                 "_QLBY\\qlby.ini, line 2: the delay \"\\x003\\x00\\x00\" is not a whole number",
                 "_QLBY\\qlby.ini, line 3: the X position \"\\x00\" is not a whole number",
                 "_QLBY\\qlby.ini, line 4: the Y position \"\" is not a whole number",
                 "_QLBY\\qlby.ini, line 5: the target \"\" does not start with ..\\"}},
        // Exactly 40 characters are shown whole, 41 are cut.
        BadCase{"ValuesOfFortyAndFortyOneCharacters",
                [](Tree& t) {
                    t["_QLBY\\qlby.ini"] = "click\r\n" + std::string(40, 'd') + "\r\n0\r\n0\r\n" + std::string(41, 't') + "\r\n";
                },
                {"_QLBY\\qlby.ini, line 2: the delay \"" + std::string(40, 'd') + "\" is not a whole number",
                 "_QLBY\\qlby.ini, line 5: the target \"" + std::string(40, 't') + "...\" does not start with ..\\"}},
        BadCase{"ASettingsFileThatCannotBeRead",
                [](Tree& t) {
                    t.erase("_QLBY\\qlby.ini");
                    // A folder under the file's name: it exists, so it is not missing, but opening
                    // it as a file is denied. The file's entry goes first because both cannot have
                    // the same name.
                    t["_QLBY\\qlby.ini\\"] = folderEntry;
                },
                {"_QLBY\\qlby.ini cannot be read: File access denied"}},
        BadCase{"AnAutorunInfThatCannotBeRead",
                [](Tree& t) {
                    t.erase("Autorun.inf");
                    t["Autorun.inf\\"] = folderEntry;
                },
                {"Autorun.inf cannot be read: File access denied"}},
        BadCase{"AnUnknownKind", [](Tree& t) { t["_QLBY\\qlby.ini"] = "Click\r\n3\r\n0\r\n0\r\n..\\\r\n"; },
                {"_QLBY\\qlby.ini, line 1: the kind \"Click\" is unknown (known are click, time and none)"}},
        BadCase{"PlacesDelayAndTargetWrongAtOnce",
                [](Tree& t) { t["_QLBY\\qlby.ini"] = "click\r\nthree\r\n1.5\r\n-\r\nopen me.cmd\r\n"; },
                {"_QLBY\\qlby.ini, line 2: the delay \"three\" is not a whole number",
                 "_QLBY\\qlby.ini, line 3: the X position \"1.5\" is not a whole number",
                 "_QLBY\\qlby.ini, line 4: the Y position \"-\" is not a whole number",
                 "_QLBY\\qlby.ini, line 5: the target \"open me.cmd\" does not start with ..\\"}},
        BadCase{"PicturesMissing",
                [](Tree& t) {
                    t.erase("_QLBY\\Enter.jpg");
                    // The icon counts as missing because Autorun.inf still names it.
                    t.erase("_QLBY\\Autorun.ico");
                },
                {"_QLBY\\Enter.jpg (the enter picture) is missing", "_QLBY\\Autorun.ico (the icon) is missing"}},
        BadCase{"PicturesThatDoNotDecode",
                [](Tree& t) {
                    // Three different failures, each with its own error text: a file that is no
                    // JPEG, an empty file, and text in place of an icon.
                    t["_QLBY\\Enter.jpg"] = fixtureBytes("not_a_jpeg.jpg");
                    t["_QLBY\\Welcome.jpg"] = "";
                    t["_QLBY\\Autorun.ico"] = "not an icon";
                },
                {"_QLBY\\Enter.jpg (the enter picture) cannot be loaded: JPEG error #53",
                 "_QLBY\\Welcome.jpg (the background picture) cannot be loaded: JPEG error #42",
                 "_QLBY\\Autorun.ico (the icon) cannot be loaded: Invalid icon image"}},
        BadCase{"AnEnterPictureLargerThanTheScreen",
                [](Tree& t) { t["_QLBY\\Enter.jpg"] = fixtureBytes("enter_601x40.jpg"); },
                {"_QLBY\\Enter.jpg (the enter picture) is 601 x 40 pixels, larger than the welcome screen (600 x "
                 "450)"}},
        BadCase{"TimeWithoutItsBackground",
                [](Tree& t) {
                    // The background is the one picture this kind uses. The enter picture is still
                    // in the folder and is not mentioned.
                    t["_QLBY\\qlby.ini"] = "time\r\n3\r\n0\r\n0\r\n..\\\r\n";
                    t.erase("_QLBY\\Welcome.jpg");
                },
                {"_QLBY\\Welcome.jpg (the background picture) is missing"}}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(OpenFolderTest, ADropOfAnotherFileOrOfSeveralIsRefused)
{
    const std::string root = folder("My CD", clickCd());
    // The file lies inside a good CD folder and is refused all the same: being under the root is
    // not enough.
    desk::writeBytes(root + "readme.txt", "hello");
    const auto other = drop({root + "readme.txt"}, 5000);
    ASSERT_TRUE(other);
    // The message names the file in both languages; this looks for the English half after the
    // blank line.
    EXPECT_NE(other->text.find("\n\nThe file\n" + root + "readme.txt\nis no part of a CD folder. Drop a CD folder, "
                               "its Autorun.inf or its _QLBY\\qlby.ini."),
              std::string::npos)
        << other->text;
    // Both paths belong to the same CD, and still two are refused: it is the number of paths that
    // counts.
    const auto several = drop({root, root + "Autorun.inf"}, 5000);
    ASSERT_TRUE(several);
    EXPECT_EQ(several->text, "Bitte nur einen CD-Ordner auf einmal ablegen.\n\nPlease drop one CD folder at a time.");
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, "C:\\NewCD\\") << "nothing taken";
}

TEST_F(OpenFolderTest, AFolderTheAnsiCallsCannotNameIsRefusedPlainly)
{
    // No such folder and so no short name: nothing names it in ANSI.
    const std::wstring path = wide(work) + L"\u0141ukasz CD";
    // The drop helper takes narrow strings, which cannot hold this letter, so the answerer and the
    // wide path are set up by hand here.
    desk::BoxAnswerer answerer(0, 5000);
    desk::postFileDrop(editor->handle(), {path});
    desk::pump(200);
    const auto box = answerer.seen();
    // Needed before the text is read, since without a box there is none.
    ASSERT_TRUE(box);
    // Shown with a "?" for the letter, not a look-alike that names another folder.
    EXPECT_EQ(box->text.find("Der Pfad\n" + work + "?ukasz CD\nkann nicht verwendet werden"), 0u) << box->text;
    EXPECT_NE(box->text.find("\n\nThe path\n" + work + "?ukasz CD\ncannot be used"), std::string::npos);
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, "C:\\NewCD\\");
}

// The same name as in the test before, but this time the folder exists and so can have a short
// name.
TEST_F(OpenFolderTest, AFolderNamedBeyondTheAnsiCodePageOpensByItsShortName)
{
    const std::wstring path = wide(work) + L"\u0141ukasz CD";
    // The ANSI calls that tidy the test's folder away cannot name this one.
    const auto shortRoot = [&] {
        wchar_t shortPath[MAX_PATH] = {};
        const DWORD n = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
        // The call gives 0 on failure, as when the folder does not exist, and the size it needs
        // when the buffer is too small. Both become an empty string; otherwise the path gets its
        // closing backslash.
        return n > 0 && n < MAX_PATH ? std::string(shortPath, shortPath + n) + "\\" : std::string();
    };
    const auto remove = [&] {
        // An empty result means there is no such folder to tidy, and an empty path must not reach
        // removeTree.
        if (!shortRoot().empty())
            desk::removeTree(shortRoot());
        // Takes the folder itself by its wide name if it is still there; RemoveDirectoryW removes
        // nothing but an empty folder.
        RemoveDirectoryW(path.c_str());
    };
    // An earlier run may have left the folder behind, and CreateDirectoryW fails on one that
    // exists.
    remove();
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    // Written through its short name, which the program will hold as well.
    const std::string root = shortRoot();
    ASSERT_FALSE(root.empty());
    desk::writeTree(root, clickCd());
    desk::BoxAnswerer none(0, 800);
    desk::postFileDrop(editor->handle(), {path});
    desk::pump(300);
    EXPECT_FALSE(none.seen());
    // The settings hold the short path, since that is the name the ANSI calls can open; the red
    // point below shows that the picture was loaded through it.
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, root);
    EXPECT_EQ(editor->ProjectSettings.EnterPath, root + "_QLBY\\Enter.jpg");
    EXPECT_TRUE(shows(289, 191, red));
    remove();
}

// Autorun.inf as Windows reads it: the icon with its index, saved as
// UTF-16, or lying elsewhere on the CD, is the CD's icon; lines Finish does
// not write again are named once the folder is open.
std::string utf16Of(const std::string& text, bool little)
{
    // The mark at the start tells a reader the byte order. Each character then gets a zero byte,
    // after it for little endian and before it for big endian: "[" becomes 5B 00 or 00 5B. This
    // holds for ASCII text. The braces make a string of two characters, where parentheses would
    // mean a count and a character.
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : text)
        bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

// One form of Autorun.inf, where its icon lies, and what the editor has to say about it, if
// anything.
struct IconCase {
    const char* name;
    std::string autorun;
    const char* iconAt; // where the icon file lies under the root
    const char* note;   // the English half of the message after opening, if any
};

void PrintTo(const IconCase& c, std::ostream* out)
{
    *out << c.name;
}

class CdsIcon : public OpenFolderTest, public testing::WithParamInterface<IconCase> {};

TEST_P(CdsIcon, IsTakenAsWindowsShowsIt)
{
    const IconCase& c = GetParam();
    Tree tree = cdTree("none\r\n3\r\n0\r\n0\r\n..\\\r\n", c.autorun, nullptr, nullptr, nullptr);
    if (c.iconAt) {
        // Made in each case with an icon, though just one case puts the file there; the empty
        // folder does not disturb the others.
        tree["icons\\"] = folderEntry;
        tree[c.iconAt] = fixtureBytes("icon_32.ico");
    }
    const std::string root = folder("CD", tree);
    // Waits long for a message that must come and briefly for one that must not.
    const auto box = drop({root}, c.note ? 5000 : 800);
    if (c.note) {
        ASSERT_TRUE(box);
        EXPECT_NE(box->text.find(c.note), std::string::npos) << box->text;
        EXPECT_NE(box->text.find("Autorun.inf hat Zeilen"), std::string::npos) << "German too: " << box->text;
    } else {
        // The text after the check is read only if the check fails, and then there is a box to
        // read it from.
        EXPECT_FALSE(box) << box->text;
    }
    // Holds with and without a message: the lines it names do not keep the folder from being
    // opened.
    EXPECT_EQ(editor->ProjectSettings.WelcomeKind, "none") << "taken";
    // The plain path of the file, without the quotes or the index that stood in Autorun.inf.
    EXPECT_EQ(editor->ProjectSettings.IconPath, c.iconAt ? root + c.iconAt : "");
}

// Written without quotes and with an icon index after the comma, a form Windows accepts as well.
const std::string indexInf = "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon=_QLBY\\Autorun.ico,0\r\n";

// The first four cases open without a word. The label is the one line beyond Open and Icon, so it
// alone is named in the message.
INSTANTIATE_TEST_SUITE_P(
    Forms, CdsIcon,
    testing::Values(IconCase{"WithTheIndexZero", indexInf, "_QLBY\\Autorun.ico", nullptr},
                    IconCase{"SavedAsUtf16", utf16Of(iconCopyInf, true), "_QLBY\\Autorun.ico", nullptr},
                    IconCase{"SavedAsUtf16BigEndian", utf16Of(indexInf, false), "_QLBY\\Autorun.ico", nullptr},
                    IconCase{"ElsewhereOnTheCd",
                             "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"icons\\cd.ico\"\r\n",
                             "icons\\cd.ico", nullptr},
                    IconCase{"WithAHandAddedLabel", iconCopyInf + "Label=Holidays 2024\r\n", "_QLBY\\Autorun.ico",
                             "Autorun.inf has lines that \"Finish\" does not write again:\n  \"Label=Holidays 2024\""}),
    [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

} // namespace
