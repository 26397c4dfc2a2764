// The whole job as a user does it, against qlby.exe started as its own
// process: the pictures loaded through the welcome-screen dialog and the
// system's open dialog, the enter picture moved by scroll bars and a real
// drag, the kind and delay chosen; the icon, the CD root (through the
// directory chooser, a new folder made with its input box) and the target
// set in the autorun dialog; Finish in the final review; the finished folder
// opened again in a new run ("qlby.exe editor FOLDER"), where the dialogs,
// the preview and the review show the same CD and Finish without a change
// leaves every file as it was, and for "click" a change (a drag, a new
// target) touches only qlby.ini; then the folder burnt onto the CD-ROM drive
// and played as autorun plays it.
#include <gtest/gtest.h>

#include "cd_folder.h"
#include "desktop.h"
#include "editor_driver.h"
#include "file_tree.h"
#include "qlby_process.h"
#include "window_checks.h"
#include "create/review_captions.h"
#include "dialogs/dialog_captions.h"
#include "kit/folder_path.h"
#include "startup/program_caption.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using e2e::QlbyProcess;
using desk::folderEntry;
using desk::Tree;

constexpr const char* editorCaption = "CD-Quillbay - Editor";
constexpr const char* target = "open me.cmd";
constexpr const char* newTarget = "new target.cmd"; // typed after the CD was opened again
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

struct JobCase {
    const char* name;
    const char* kind;         // the welcome kind chosen
    bool german;              // the language switched before anything else
    int delayIndex;           // the delay list's item chosen, -1: the default stays
    const char* delayText;    // the delay qlby.ini then holds
    bool icon;                // an icon of its own, else the program's
    const wchar_t* newFolder; // made in the chooser under the test's folder;
                              // nullptr: an existing folder full of files is chosen
    bool bothPictures;        // both pictures chosen, also one the kind does not
                              // use (which the CD then does not hold)
};

void PrintTo(const JobCase& c, std::ostream* out)
{
    *out << c.name;
}

namespace ws = e2e::ws;
namespace as = e2e::as;
namespace chooser = e2e::chooser;
constexpr POINT finish = e2e::review::finish;

// The editor's preview, and the rows 4 to 10 of the review's grid (those
// that name no picture), as the screen shows them.
constexpr RECT previewArea{0, 0, 600, 450};
constexpr int gridRow = 18 + 1; // a row and the line under it

bool checkedButton(HWND button)
{
    return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string temporaryFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return temp;
}

long long fileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// What differs between two trees, one line per path.
std::string differences(const Tree& expected, const Tree& actual)
{
    std::string lines;
    for (const auto& [path, bytes] : expected) {
        const auto found = actual.find(path);
        if (found == actual.end())
            lines += "  missing: " + path + "\n";
        else if (found->second != bytes)
            lines += "  changed: " + path + " (" + std::to_string(found->second.size()) + " bytes instead of " +
                     std::to_string(bytes.size()) + ")\n";
    }
    for (const auto& [path, bytes] : actual)
        if (!expected.count(path))
            lines += "  unexpected: " + path + "\n";
    return lines;
}

testing::AssertionResult noMessageBox(const QlbyProcess& qlby, const char* step)
{
    if (const auto box = desk::findMessageBox(qlby.id()))
        return testing::AssertionFailure() << "after " << step << " a message box: \"" << box->text << "\"";
    return testing::AssertionSuccess();
}

// The contents of a folder the user has filled before choosing it as the
// CD root: it must come out of Finish as it went in, but for the files
// Finish makes.
Tree existingContents()
{
    return {{"readme.txt", "Read me first.\r\n"},
            {"docs\\", folderEntry},
            {"docs\\manual.txt", "How to use the CD.\r\n"},
            {"docs\\pictures\\", folderEntry},
            {"docs\\pictures\\photo.jpg", e2e::readFile(desk::fixture("quad_300x300.jpg"))},
            {"Autorun.inf", "[Autorun]\r\nOpen=old.exe\r\n"},
            {"_QLBY\\", folderEntry},
            {"_QLBY\\notes.txt", "kept\r\n"}};
}

class WholeJob : public testing::TestWithParam<JobCase> {
protected:
    std::string drive; // "Q:", of type CD-ROM
    std::string disc;  // the disc's files, as a path the test can write
    std::string base;   // the user's own folder, where the CD folder is made
    std::string marker; // left by the target when it is opened
    std::unique_ptr<QlbyProcess> qlby;
    HWND editor = nullptr;

    void SetUp() override
    {
        const e2e::SessionCd cd = e2e::sessionCd();
        ASSERT_FALSE(cd.drive.empty()) << "tools/test sets up the CD-ROM drive (QLBY_CD_DRIVE, QLBY_CD_DIR)";
        drive = cd.drive;
        disc = cd.disc;
        ASSERT_EQ(GetDriveTypeA((drive + "\\").c_str()), static_cast<UINT>(DRIVE_CDROM));
        // The folder is what the drive shows, so emptying it takes out the
        // old disc and nothing else.
        const std::string probe = "qlby-disc-probe.txt";
        e2e::writeFile(disc + probe, "probe");
        const bool same = e2e::fileExists(drive + "\\" + probe);
        DeleteFileA((disc + probe).c_str());
        ASSERT_TRUE(same) << disc << " is not the disc in " << drive;
    }

    void TearDown() override
    {
        // A drag that a failure cut short leaves neither the cursor caught nor a button down.
        ClipCursor(nullptr);
        desk::mouseUp(0, 0);
        qlby.reset();
        // What a passed case made goes; a failed one's stays to be looked at.
        if (HasFailure())
            return;
        // The target's command interpreter may still be letting go of the marker.
        for (const std::string& folder : {base, marker.substr(0, marker.find_last_of('\\') + 1)}) {
            if (folder.empty())
                continue; // never the working folder
            desk::waitUntil(
                [&] {
                    desk::removeTree(folder);
                    return RemoveDirectoryA(folder.c_str()) || GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
                },
                3000);
        }
        desk::removeTree(disc);
    }

    HWND control(HWND form, POINT place, const char* className = "") const
    {
        return e2e::controlAt(form, place.x, place.y, className);
    }

    HWND waitForForm(const std::string& caption) { return qlby->waitForWindowCaption(caption, 10000); }

    // A form's control clicked; the control must exist.
    testing::AssertionResult clickControl(HWND form, POINT place, const char* className = "")
    {
        const HWND c = control(form, place, className);
        if (!c)
            return testing::AssertionFailure() << "no control at " << place.x << "," << place.y << " of \""
                                               << desk::windowText(form) << "\"";
        e2e::clickOn(c);
        return testing::AssertionSuccess();
    }

    // A Browse button clicked and the open dialog filled in.
    testing::AssertionResult browse(HWND form, POINT button, const std::string& path)
    {
        auto clicked = clickControl(form, button, "Button");
        if (!clicked)
            return clicked;
        if (!e2e::chooseFile(*qlby, path))
            return testing::AssertionFailure() << "the open dialog did not take " << path;
        return testing::AssertionSuccess();
    }

    // An edit box of a form shows the text (it may take a moment to arrive).
    testing::AssertionResult showsText(HWND form, POINT place, const std::string& text)
    {
        const HWND box = control(form, place, "Edit");
        std::string shown;
        desk::waitUntil([&] { return (shown = e2e::controlText(box)) == text; }, 3000);
        if (shown == text)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "\"" << shown << "\" instead of \"" << text << "\"";
    }

    // The review opened from the editor's menu, and its grid rows 4 to 10.
    HWND openReview(const std::string& caption)
    {
        e2e::runMenuBarItem(editor, 3); // "  Create CD-Quillbay  "
        const HWND review = waitForForm(caption);
        desk::pump(200);
        return review;
    }
    desk::Pixels lowerRows(HWND review) const
    {
        const HWND grid = control(review, e2e::review::grid);
        RECT client{};
        GetClientRect(grid, &client);
        return desk::clientPixels(grid, {0, 4 * gridRow, client.right, 11 * gridRow});
    }
    // Finish pressed in the review, and the batch waited for until it has
    // gone from the temporary folder.
    testing::AssertionResult finishAndWait(HWND review, const std::vector<std::string>& batchesBefore)
    {
        const HWND button = control(review, finish, "Button");
        if (!button || !IsWindowEnabled(button))
            return testing::AssertionFailure() << "Finish is not there or disabled";
        e2e::clickOn(button);
        if (!desk::waitUntil([&] { return !IsWindowVisible(review); }, 10000))
            return testing::AssertionFailure() << "the review stays";
        if (!desk::waitUntil([&] { return desk::filesMatching(temporaryFolder(), "qlby*.bat") == batchesBefore; },
                             30000))
            return testing::AssertionFailure() << "the batch did not finish and go";
        return testing::AssertionSuccess();
    }

    // The editor's enter picture pressed, moved in small steps as a hand
    // moves, and released: the editor's own drag.
    void drag(POINT from, POINT to)
    {
        const POINT start = desk::clientToScreen(editor, from.x, from.y);
        desk::mouseDown(start.x, start.y);
        for (int step = 1; step <= 10; ++step) {
            const POINT p = desk::clientToScreen(editor, from.x + (to.x - from.x) * step / 10,
                                                 from.y + (to.y - from.y) * step / 10);
            desk::moveCursor(p.x, p.y);
            desk::pump(20);
        }
        desk::pump(100);
        const POINT end = desk::clientToScreen(editor, to.x, to.y);
        desk::mouseUp(end.x, end.y);
        desk::pump(100);
    }
};

TEST_P(WholeJob, FromTheEditorToThePlayedCD)
{
    const JobCase& job = GetParam();
    const auto& wsText = job.german ? qlby::welcomeDialogGerman : qlby::welcomeDialogEnglish;
    const auto& asText = job.german ? qlby::autorunDialogGerman : qlby::autorunDialogEnglish;
    const auto& dirText = job.german ? qlby::browseDirGerman : qlby::browseDirEnglish;
    const auto& reviewText = job.german ? qlby::reviewCaptionsGerman : qlby::reviewCaptionsEnglish;
    const std::string kind = job.kind;
    const bool click = kind == "click", time = kind == "time";

    // The user's own folder on drive C, where the CD folder is made.
    base = e2e::newFolder(std::string("job-") + job.name);
    std::string root = job.newFolder ? base + e2e::ansiText(job.newFolder) + "\\" : base + "My CD\\";
    if (!job.newFolder) {
        CreateDirectoryA(root.c_str(), nullptr);
        desk::writeTree(root, existingContents());
    }
    marker = e2e::newFolder(std::string("job-") + job.name + "-marker") + "opened.txt";
    const std::string background = desk::fixture("bg_600x450.jpg");
    const std::string enter = desk::fixture("enter_150x40.jpg");
    const std::string icon = desk::fixture("icon_32.ico");

    qlby = std::make_unique<QlbyProcess>("editor");
    editor = waitForForm(editorCaption);
    ASSERT_NE(editor, nullptr);
    desk::pump(300);
    if (job.german)
        e2e::runMenuBarItem(editor, 7); // "  -> Deutsch  "

    // 1. The welcome screen: both pictures, their place, the kind.
    ASSERT_TRUE(e2e::activate(editor));
    desk::pressCtrlKey('W');
    const HWND welcome = waitForForm(wsText.window);
    ASSERT_NE(welcome, nullptr) << "no \"" << wsText.window << "\" dialog";
    desk::pump(200);
    const bool chooseBackground = job.bothPictures || kind != "none";
    const bool chooseEnter = job.bothPictures || click;
    if (chooseBackground) {
        ASSERT_TRUE(browse(welcome, ws::browseBackground, background));
        EXPECT_TRUE(showsText(welcome, ws::backgroundPath, background));
    }
    if (chooseEnter) {
        ASSERT_TRUE(browse(welcome, ws::browseEnter, enter));
        EXPECT_TRUE(showsText(welcome, ws::enterPath, enter));
    }
    ASSERT_TRUE(noMessageBox(*qlby, "loading the pictures"));
    desk::pump(200);
    // The editor's corner beside the dialog: the enter picture over the background.
    if (chooseEnter) {
        EXPECT_TRUE(desk::shows(editor, 5, 5, red));
    }
    if (chooseBackground) {
        EXPECT_TRUE(desk::shows(editor, 5, 300, blue));
    }

    POINT place{0, 0}; // where the enter picture ends up
    if (click) {
        // Three steps right by the arrow, one page down.
        const HWND xBar = control(welcome, ws::xBar, "ScrollBar");
        const HWND yBar = control(welcome, ws::yBar, "ScrollBar");
        ASSERT_TRUE(xBar && yBar);
        RECT r{};
        GetWindowRect(xBar, &r);
        for (int i = 1; i <= 3; ++i) {
            desk::clickInOneGo(r.right - 5, (r.top + r.bottom) / 2);
            ASSERT_TRUE(showsText(welcome, ws::xBox, std::to_string(i)));
        }
        GetWindowRect(yBar, &r);
        desk::clickInOneGo((r.left + r.right) / 2, r.bottom - 30);
        ASSERT_TRUE(showsText(welcome, ws::yBox, "10"));
        place = {3, 10};
    } else if (time) {
        ASSERT_TRUE(clickControl(welcome, ws::tillTime, "Button"));
        const HWND delay = control(welcome, ws::delay, "ComboBox");
        ASSERT_NE(delay, nullptr);
        EXPECT_TRUE(desk::waitUntil([&] { return IsWindowEnabled(delay) != FALSE; }, 2000)) << "the delay list";
        if (job.delayIndex >= 0) {
            ASSERT_TRUE(e2e::pickComboItem(*qlby, delay, job.delayIndex));
        }
        EXPECT_EQ(e2e::controlText(delay), job.delayText);
    } else {
        ASSERT_TRUE(clickControl(welcome, ws::notShow, "Button"));
        EXPECT_TRUE(desk::waitUntil([&] { return !IsWindowEnabled(control(welcome, ws::browseEnter, "Button")); }, 2000))
            << "\"don't show\" disables the pictures";
    }
    ASSERT_TRUE(clickControl(welcome, ws::apply, "Button"));
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(welcome); }));
    ASSERT_TRUE(noMessageBox(*qlby, "Apply"));

    if (click) {
        // Grabbed inside, moved 214 right and 171 down.
        drag({place.x + 40, place.y + 20}, {place.x + 40 + 214, place.y + 20 + 171});
        place = {place.x + 214, place.y + 171};
        EXPECT_TRUE(desk::shows(editor, place.x + 75, place.y + 20, red)) << "the preview after the drag";
        EXPECT_TRUE(desk::shows(editor, 20, 20, blue)) << "nothing left at the old place";
    }

    // 2. Autorun: the icon, the root through the chooser, the target.
    ASSERT_TRUE(e2e::activate(editor));
    desk::pressCtrlKey('A');
    const HWND autorun = waitForForm(asText.window);
    ASSERT_NE(autorun, nullptr) << "no \"" << asText.window << "\" dialog";
    desk::pump(200);
    if (job.icon) {
        ASSERT_TRUE(browse(autorun, as::browseIcon, icon));
        EXPECT_TRUE(showsText(autorun, as::iconPath, icon));
        ASSERT_TRUE(noMessageBox(*qlby, "choosing the icon"));
    }
    ASSERT_TRUE(clickControl(autorun, as::browseRoot, "Button"));
    const HWND dirs = waitForForm(dirText.window);
    ASSERT_NE(dirs, nullptr) << "no \"" << dirText.window << "\" window";
    desk::pump(200);
    const HWND list = control(dirs, chooser::list, "ListBox");
    const HWND pathBox = control(dirs, chooser::path, "Edit");
    ASSERT_TRUE(list && pathBox);
    ASSERT_TRUE(e2e::enterFolder(list, pathBox, job.newFolder ? base : root))
        << "the folder list stopped at " << e2e::controlText(pathBox);
    if (job.newFolder) {
        ASSERT_TRUE(clickControl(dirs, chooser::newDir, "Button"));
        ASSERT_TRUE(e2e::answerInputBox(*qlby, dirText.inputCaption, job.newFolder));
        EXPECT_TRUE(desk::waitUntil([&] { return kit::equalIgnoringCase(e2e::controlText(pathBox), kit::withoutTrailingBackslash(root)); }, 3000))
            << "the chooser is at " << e2e::controlText(pathBox);
        ASSERT_NE(GetFileAttributesA(root.c_str()), INVALID_FILE_ATTRIBUTES) << "the new folder was made";
    }
    ASSERT_TRUE(clickControl(dirs, chooser::apply, "Button"));
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(dirs); }));
    const std::string chosen = e2e::controlText(control(autorun, as::rootPath, "Edit"));
    ASSERT_TRUE(kit::equalIgnoringCase(chosen, kit::withoutTrailingBackslash(root))) << chosen;
    root = chosen + "\\"; // as the file system spells it
    ASSERT_TRUE(clickControl(autorun, as::startsFD, "Edit"));
    desk::typeText(e2e::wideText(target));
    EXPECT_TRUE(showsText(autorun, as::startsFD, target));
    // The file the CD opens, put beside the other CD files.
    e2e::markerTarget(root, target, marker);
    ASSERT_TRUE(clickControl(autorun, as::apply, "Button"));
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(autorun); }));
    ASSERT_TRUE(noMessageBox(*qlby, "the autorun settings"));

    // 3. The final review and Finish.
    const Tree before = desk::readTree(root);
    const std::string temp = temporaryFolder();
    const std::vector<std::string> batchesBefore = desk::filesMatching(temp, "qlby*.bat");
    ASSERT_TRUE(e2e::activate(editor));
    desk::pump(200);
    const desk::Pixels preview = desk::clientPixels(editor, previewArea);
    const HWND review = openReview(reviewText.window);
    ASSERT_NE(review, nullptr) << "no \"" << reviewText.window << "\" window";
    const desk::Pixels reviewRows = lowerRows(review);
    const HWND finishButton = control(review, finish, "Button");
    ASSERT_NE(finishButton, nullptr);
    ASSERT_TRUE(IsWindowEnabled(finishButton)) << "the composition is complete";
    e2e::clickOn(finishButton);
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(review); }, 10000));

    // The copies the batch makes, and from where.
    std::vector<std::pair<std::string, std::string>> copies{{"_QLBY\\qlby.exe", e2e::qlbyExe()}};
    if (job.icon)
        copies.push_back({"_QLBY\\Autorun.ico", icon});
    if (click || time)
        copies.push_back({"_QLBY\\Welcome.jpg", background});
    if (click)
        copies.push_back({"_QLBY\\Enter.jpg", enter});
    const bool copied = desk::waitUntil(
        [&] {
            for (const auto& [copy, source] : copies)
                if (fileSize(root + copy) != fileSize(source))
                    return false;
            return desk::filesMatching(temp, "qlby*.bat") == batchesBefore;
        },
        30000);
    EXPECT_TRUE(copied) << "the batch did not finish its copies and go";
    ASSERT_TRUE(noMessageBox(*qlby, "Finish"));

    // Nothing the folder held is lost or changed; only Finish's own files are new.
    Tree expected = before;
    expected["Autorun.inf"] = std::string("[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\") +
                              (job.icon ? "Autorun.ico" : "qlby.exe") + "\"\r\n";
    expected["_QLBY\\"] = folderEntry;
    expected["_QLBY\\qlby.ini"] = kind + "\r\n" + job.delayText + "\r\n" + std::to_string(place.x) + "\r\n" +
                                  std::to_string(place.y) + "\r\n..\\" + target + "\r\n";
    for (const auto& [copy, source] : copies)
        expected[copy] = e2e::readFile(source);
    const Tree after = desk::readTree(root);
    EXPECT_EQ(differences(expected, after), "");
    if (after.count("_QLBY\\qlby.ini")) {
        EXPECT_EQ(after.at("_QLBY\\qlby.ini"), expected["_QLBY\\qlby.ini"]);
    }

    // The editor is done with; closing it ends the program.
    PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(qlby->waitForExit());

    // 4. Opened again in a new run, by the folder on the command line.
    qlby = std::make_unique<QlbyProcess>("editor \"" + root + "\"");
    editor = waitForForm(editorCaption);
    ASSERT_NE(editor, nullptr);
    desk::pump(300);
    ASSERT_TRUE(noMessageBox(*qlby, "opening the folder"));
    if (job.german)
        e2e::runMenuBarItem(editor, 7); // the language is the run's own, not the folder's
    ASSERT_TRUE(e2e::activate(editor));
    desk::pump(200);
    // The preview shows the CD as it plays: what the first run showed,
    // unless a picture was chosen there that the kind does not use.
    const desk::Pixels previewOpened = desk::clientPixels(editor, previewArea);
    if (click || !job.bothPictures) {
        EXPECT_TRUE(desk::samePixels(previewOpened, preview)) << "the preview";
    } else {
        for (const POINT p : {POINT{5, 5}, POINT{75, 20}, POINT{300, 225}, POINT{594, 444}})
            EXPECT_TRUE(desk::shows(editor, p.x, p.y, time ? blue : RGB(192, 192, 192))) << "the CD as it plays";
    }
    // The dialogs: the copies in _QLBY where the kind uses them, the rest as composed.
    const std::string inQlby = root + "_QLBY\\";
    desk::pressCtrlKey('W');
    const HWND welcomeAgain = waitForForm(wsText.window);
    ASSERT_NE(welcomeAgain, nullptr);
    desk::pump(200);
    EXPECT_TRUE(showsText(welcomeAgain, ws::backgroundPath, click || time ? inQlby + "Welcome.jpg" : ""));
    EXPECT_TRUE(showsText(welcomeAgain, ws::enterPath, click ? inQlby + "Enter.jpg" : ""));
    EXPECT_TRUE(showsText(welcomeAgain, ws::xBox, std::to_string(place.x)));
    EXPECT_TRUE(showsText(welcomeAgain, ws::yBox, std::to_string(place.y)));
    EXPECT_EQ(checkedButton(control(welcomeAgain, ws::notShow, "Button")), kind == "none");
    EXPECT_EQ(checkedButton(control(welcomeAgain, ws::doShow, "Button")), kind != "none");
    EXPECT_EQ(checkedButton(control(welcomeAgain, ws::tillTime, "Button")), time);
    EXPECT_EQ(e2e::controlText(control(welcomeAgain, ws::delay, "ComboBox")), job.delayText);
    ASSERT_TRUE(clickControl(welcomeAgain, ws::cancel, "Button"));
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(welcomeAgain); }));
    ASSERT_TRUE(e2e::activate(editor));
    desk::pressCtrlKey('A');
    const HWND autorunAgain = waitForForm(asText.window);
    ASSERT_NE(autorunAgain, nullptr);
    desk::pump(200);
    EXPECT_TRUE(showsText(autorunAgain, as::iconPath, job.icon ? inQlby + "Autorun.ico" : ""));
    EXPECT_TRUE(showsText(autorunAgain, as::rootPath, root));
    EXPECT_TRUE(showsText(autorunAgain, as::startsFD, target));
    ASSERT_TRUE(noMessageBox(*qlby, "the autorun settings of the opened CD"));
    ASSERT_TRUE(clickControl(autorunAgain, as::cancel, "Button"));
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(autorunAgain); }));
    // The review: the same rows but for the pictures' paths; Finish without
    // a change leaves every file as it was.
    const Tree made = desk::readTree(root);
    const HWND reviewAgain = openReview(reviewText.window);
    ASSERT_NE(reviewAgain, nullptr);
    EXPECT_TRUE(desk::samePixels(lowerRows(reviewAgain), reviewRows)) << "the review's rows 4 to 10";
    EXPECT_TRUE(finishAndWait(reviewAgain, batchesBefore));
    ASSERT_TRUE(noMessageBox(*qlby, "Finish on the opened CD"));
    EXPECT_EQ(differences(made, desk::readTree(root)), "") << "Finish without a change";

    // 5. A change after opening: the enter picture dragged on, a new target typed.
    std::string played = marker; // the marker of the target the played CD opens
    if (click) {
        drag({place.x + 40, place.y + 20}, {place.x + 40 - 100, place.y + 20 + 50});
        place = {place.x - 100, place.y + 50};
        played = marker.substr(0, marker.find_last_of('\\') + 1) + "new opened.txt";
        e2e::markerTarget(root, newTarget, played);
        ASSERT_TRUE(e2e::activate(editor));
        desk::pressCtrlKey('A');
        const HWND autorunChange = waitForForm(asText.window);
        ASSERT_NE(autorunChange, nullptr);
        desk::pump(200);
        ASSERT_TRUE(clickControl(autorunChange, as::startsFD, "Edit"));
        desk::pressKey(VK_END);
        e2e::pressKeys(VK_BACK, static_cast<int>(std::string(target).size()));
        desk::typeText(e2e::wideText(newTarget));
        EXPECT_TRUE(showsText(autorunChange, as::startsFD, newTarget));
        ASSERT_TRUE(clickControl(autorunChange, as::apply, "Button"));
        ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(autorunChange); }));
        const Tree beforeChange = desk::readTree(root);
        const HWND reviewChange = openReview(reviewText.window);
        ASSERT_NE(reviewChange, nullptr);
        EXPECT_TRUE(finishAndWait(reviewChange, batchesBefore));
        ASSERT_TRUE(noMessageBox(*qlby, "Finish after the change"));
        Tree changed = beforeChange;
        changed["_QLBY\\qlby.ini"] = kind + "\r\n" + job.delayText + "\r\n" + std::to_string(place.x) + "\r\n" +
                                     std::to_string(place.y) + "\r\n..\\" + newTarget + "\r\n";
        EXPECT_EQ(differences(changed, desk::readTree(root)), "") << "only qlby.ini changes";
        EXPECT_EQ(desk::readBytes(root + "_QLBY\\qlby.ini"), changed["_QLBY\\qlby.ini"]);
    }
    PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(qlby->waitForExit());

    // 6. Burnt onto the disc and played as autorun plays it: the program
    // from the disc with the disc's root as the current folder.
    desk::emptyFolder(disc);
    desk::copyTree(root, disc);
    const std::string cdRoot = drive + "\\";
    QlbyProcess cd("welcome", cdRoot, cdRoot + "_QLBY\\qlby.exe");
    const auto opened = [&] { return e2e::fileExists(played); };
    if (kind == "none") {
        EXPECT_FALSE(cd.showedAnyWindowUntilExit(15000)) << "no welcome screen";
        EXPECT_TRUE(desk::waitUntil(opened, 10000)) << "the target opened at once";
        EXPECT_FALSE(cd.running());
        return;
    }
    const HWND screen = cd.waitForWindowCaption(programCaption);
    ASSERT_NE(screen, nullptr) << "no welcome screen";
    const auto shown = std::chrono::steady_clock::now();
    desk::pump(400);
    EXPECT_TRUE(noMessageBox(cd, "the start from the disc"));
    EXPECT_TRUE(desk::hasFrame(screen, {600, 450, desk::TitleBar::closeBox, true}));
    for (const POINT p : {POINT{2, 2}, POINT{597, 2}, POINT{2, 447}, POINT{597, 447}})
        EXPECT_TRUE(desk::shows(screen, p.x, p.y, blue)) << "the background";
    if (click) {
        const int x = place.x, y = place.y;
        for (const POINT p : {POINT{x + 2, y + 2}, POINT{x + 147, y + 2}, POINT{x + 2, y + 37},
                              POINT{x + 147, y + 37}, POINT{x + 75, y + 20}})
            EXPECT_TRUE(desk::shows(screen, p.x, p.y, red)) << "the enter picture at " << x << "," << y;
        for (const POINT p : {POINT{x - 3, y + 20}, POINT{x + 153, y + 20}, POINT{x + 75, y - 3},
                              POINT{x + 75, y + 43}})
            EXPECT_TRUE(desk::shows(screen, p.x, p.y, blue)) << "around the enter picture";
        desk::pump(300);
        EXPECT_FALSE(opened()) << "nothing opens before the click";
        const POINT p = desk::clientToScreen(screen, x + 75, y + 20);
        desk::click(p.x, p.y);
        EXPECT_TRUE(desk::waitUntil(opened, 10000)) << "the click opened the target";
        EXPECT_FALSE(e2e::fileExists(marker)) << "the new target, not the old one";
    } else {
        // The enter picture is not used: not where it lay in the editor, not anywhere.
        for (const POINT p : {POINT{75, 20}, POINT{300, 225}})
            EXPECT_TRUE(desk::shows(screen, p.x, p.y, blue)) << "the background alone";
        desk::pump(700);
        EXPECT_FALSE(opened()) << "nothing opens before the delay";
        EXPECT_TRUE(IsWindowVisible(screen));
        const int delayMs = std::atoi(job.delayText) * 1000;
        EXPECT_TRUE(desk::waitUntil(opened, delayMs + 10000)) << "the delay opened the target";
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shown).count();
        EXPECT_GE(waited, delayMs - 300) << "opened before the delay ran out";
    }
    EXPECT_TRUE(cd.waitForExit()) << "the welcome screen ends after the launch";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeJob,
    testing::Values(JobCase{"ClickInEnglish", "click", false, -1, "3", true, L"New CD", true},
                    JobCase{"TimeInGerman", "time", true, 1, "2", true, L"Neue CD \u00e4", true},
                    JobCase{"NoneInEnglish", "none", false, -1, "3", true, L"Plain CD", true},
                    JobCase{"ClickIntoAFullFolderInGerman", "click", true, -1, "3", false, nullptr, true},
                    JobCase{"TimeInEnglish", "time", false, 3, "5", false, L"Time CD", false},
                    JobCase{"NoneInGerman", "none", true, -1, "3", true, L"Ohne Bild", false}),
    [](const testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

// A CD changed from its own folder, as users do: the editor started from the
// folder's own _QLBY\qlby.exe, the pictures and the icon chosen from that
// _QLBY, the pictures swapped, Finish on the same folder. Every copy gets the
// file chosen for it, the program and the icon stay in place, and the batch
// runs through without a failure; Finish again keeps it so.
class RemadeJob : public WholeJob {};

TEST_F(RemadeJob, FromItsOwnFolderWithThePicturesSwapped)
{
    base = e2e::newFolder("job-remade");
    const std::string root = base + "My CD\\";
    const std::string program = root + "_QLBY\\";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA(program.c_str(), nullptr);
    const std::string background = e2e::readFile(desk::fixture("bg_600x450.jpg"));
    const std::string enter = e2e::readFile(desk::fixture("enter_150x40.jpg"));
    const std::string icon = e2e::readFile(desk::fixture("icon_32.ico"));
    const std::string self = e2e::readFile(e2e::qlbyExe());
    desk::writeTree(root, {{"Autorun.inf", "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\Autorun.ico\"\r\n"},
                           {"_QLBY\\qlby.exe", self},
                           {"_QLBY\\qlby.ini", "click\r\n3\r\n225\r\n380\r\n..\\\r\n"},
                           {"_QLBY\\Welcome.jpg", background},
                           {"_QLBY\\Enter.jpg", enter},
                           {"_QLBY\\Autorun.ico", icon}});
    const std::string temp = temporaryFolder();
    const std::vector<std::string> batchesBefore = desk::filesMatching(temp, "qlby*.bat");

    qlby = std::make_unique<QlbyProcess>("editor", "", program + "qlby.exe");
    editor = waitForForm(editorCaption);
    ASSERT_NE(editor, nullptr);
    desk::pump(300);
    ASSERT_TRUE(e2e::activate(editor));
    desk::pressCtrlKey('W');
    const HWND welcome = waitForForm(qlby::welcomeDialogEnglish.window);
    ASSERT_NE(welcome, nullptr);
    desk::pump(200);
    // Swapped: the old enter picture as the background, the old background
    // (600 x 450, so it covers the screen) as the enter picture.
    ASSERT_TRUE(browse(welcome, ws::browseBackground, program + "Enter.jpg"));
    ASSERT_TRUE(browse(welcome, ws::browseEnter, program + "Welcome.jpg"));
    EXPECT_TRUE(showsText(welcome, ws::enterPath, program + "Welcome.jpg"));
    ASSERT_TRUE(noMessageBox(*qlby, "loading the pictures"));
    ASSERT_TRUE(clickControl(welcome, ws::apply, "Button"));
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(welcome); }));

    ASSERT_TRUE(e2e::activate(editor));
    desk::pressCtrlKey('A');
    const HWND autorun = waitForForm(qlby::autorunDialogEnglish.window);
    ASSERT_NE(autorun, nullptr);
    desk::pump(200);
    ASSERT_TRUE(browse(autorun, as::browseIcon, program + "Autorun.ico"));
    ASSERT_TRUE(clickControl(autorun, as::rootPath, "Edit"));
    desk::pressCtrlKey('A');
    desk::typeText(e2e::wideText(root));
    EXPECT_TRUE(showsText(autorun, as::rootPath, root));
    ASSERT_TRUE(clickControl(autorun, as::apply, "Button"));
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(autorun); }));
    ASSERT_TRUE(noMessageBox(*qlby, "the autorun settings"));

    e2e::runMenuBarItem(editor, 3); // "  Create CD-Quillbay  "
    const HWND review = waitForForm(qlby::reviewCaptionsEnglish.window);
    ASSERT_NE(review, nullptr);
    desk::pump(200);
    const HWND finishButton = control(review, finish, "Button");
    ASSERT_TRUE(finishButton && IsWindowEnabled(finishButton));
    e2e::clickOn(finishButton);
    ASSERT_TRUE(desk::waitUntil([&] { return !IsWindowVisible(review); }, 10000));
    EXPECT_TRUE(desk::waitUntil([&] { return desk::filesMatching(temp, "qlby*.bat") == batchesBefore; }, 30000))
        << "the batch ran to its end and deleted itself";
    EXPECT_TRUE(desk::waitUntil([&] { return !FindWindowA("WineConsoleClass", nullptr); }, 5000))
        << "no copy failed: the console closed by itself";
    ASSERT_TRUE(noMessageBox(*qlby, "Finish"));
    const Tree after = desk::readTree(root);
    EXPECT_EQ(after.at("_QLBY\\Welcome.jpg"), enter) << "the picture chosen as background";
    EXPECT_EQ(after.at("_QLBY\\Enter.jpg"), background) << "the picture chosen as enter picture";
    EXPECT_EQ(after.at("_QLBY\\Autorun.ico"), icon);
    EXPECT_EQ(after.at("_QLBY\\qlby.exe"), self);
    EXPECT_EQ(after.at("_QLBY\\qlby.ini"), "click\r\n3\r\n0\r\n0\r\n..\\\r\n");
    EXPECT_EQ(desk::filesMatching(temp, "qlby*.tmp"), std::vector<std::string>{}) << "nothing set aside is left";

    // Finish again in the same run: the composition now names the CD's own
    // copies, so nothing is swapped back.
    const HWND reviewAgain = openReview(qlby::reviewCaptionsEnglish.window);
    ASSERT_NE(reviewAgain, nullptr);
    EXPECT_TRUE(finishAndWait(reviewAgain, batchesBefore));
    EXPECT_TRUE(desk::waitUntil([&] { return !FindWindowA("WineConsoleClass", nullptr); }, 5000))
        << "no copy failed: the console closed by itself";
    ASSERT_TRUE(noMessageBox(*qlby, "Finish again"));
    EXPECT_EQ(desk::readTree(root), after) << "the second Finish keeps what the first made";
    PostMessageA(editor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(qlby->waitForExit());
}

} // namespace
