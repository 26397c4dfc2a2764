// The system's open dialog as the kit shows it: typed names, Cancel, the
// filter, the working folder, the preview pane beside the list, no places
// bar, the program's other forms waiting. Another thread drives the dialog
// as a user would while this one is inside it.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "kit/code_page.h"
#include "kit/file.h"
#include "kit/open_dialog.h"
#include "test_form.h"

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Read with GetDlgItem, so it has to be a direct child of the dialog; placesBar is searched for
// through all descendants.
constexpr int fileTypeBox = 0x470;
constexpr int placesBar = 0x4A0;

// The description stands before the bar, its patterns after it with a semicolon between them. The
// fixture sets this filter for each test; two tests replace it before they run the dialog.
const std::string jpegFilter = "JPEG Image File (*.jpg)|*.jpg;*.jpeg";

// The driver thread's wait. The helper takes its limit as an int of milliseconds, hence the cast;
// callers take false to mean that the time ran out.
bool waitOnThisThread(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5000ms)
{
    return desk::waitWithoutMessages(condition, static_cast<int>(timeout.count()));
}

// The visible dialog (class #32770) of this process.
HWND openDialogWindow()
{
    // Message boxes have this class too, so run() keeps the handle it found first and later tells
    // other boxes from it by comparing handles.
    for (HWND window : desk::visibleWindows(0))
        if (desk::className(window) == "#32770")
            return window;
    // No dialog yet: run() polls again until its time is up.
    return nullptr;
}

// GetDlgItem sees direct children alone, while this looks at windows nested deeper as well.
HWND descendantWithId(HWND dialog, int id)
{
    return desk::descendantWhere(dialog, [id](HWND w) { return GetDlgCtrlID(w) == id; });
}

// Types a name into the name box and presses Open.
void chooseName(HWND dialog, const std::string& name)
{
    // Sent, not posted: the text is in the box before the button press below is even queued.
    SendMessageA(desk::fileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // Posted, so the driver does not hang in the call while the dialog closes or puts up a box of
    // its own.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// Ends the dialog from the driver thread. Posted like the press of Open, so the caller goes on at
// once and has to wait for the window to vanish.
void cancel(HWND dialog)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
}

// Null while the dialog has not yet made its list, which is why run() keeps asking.
HWND fileList(HWND dialog)
{
    return desk::descendantWhere(dialog, [](HWND w) { return desk::className(w) == "SysListView32"; });
}

// The file list's item of this name, or -1.
int listItem(HWND dialog, const std::string& name)
{
    // With LVFI_STRING alone the whole item text has to match, not just its beginning. Without a
    // list, SendMessage returns 0, which looks like the first item, so run() and clickFile() test
    // the list before they trust the index.
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = name.c_str();
    return static_cast<int>(SendMessageA(fileList(dialog), LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(&find)));
}

// Clicks a file of the list with the mouse.
bool clickFile(HWND dialog, const std::string& name)
{
    const HWND list = fileList(dialog);
    const int item = listItem(dialog, name);
    if (!list || item < 0)
        return false;
    // The item may be scrolled out of view, and a click at its place would then miss it. FALSE
    // asks for the whole item to be visible, not just a part.
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
    RECT r{};
    // LVM_GETITEMRECT reads left as the choice of rectangle before it overwrites the structure;
    // here that is the name's label, not the icon.
    r.left = LVIR_LABEL;
    if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r)))
        return false;
    // The rectangle is in the list's client coordinates, but the mouse works in screen
    // coordinates.
    const POINT p = desk::clientToScreen(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    desk::click(p.x, p.y);
    // True says that the click was made, not that the dialog has reacted; callers wait for the
    // preview with showsSoon().
    return true;
}

// The middle of the preview window in screen coordinates. Without a preview the rectangle stays
// zero and so does the point.
POINT previewCentre(HWND dialog)
{
    RECT r{};
    GetWindowRect(descendantWithId(dialog, kit::OpenDialog::previewId), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Waits until the screen shows the colour at the point.
bool showsSoon(POINT p, COLORREF colour)
{
    // The preview is drawn some time after the click, so the pixel is read again and again for up
    // to two seconds. JPEG is lossy, hence similar and not equal colours.
    return waitOnThisThread([&] { return desk::similar(desk::screenPixel(p.x, p.y), colour); }, 2000ms);
}

// The working folder belongs to the whole process, not to a thread or a test, so whoever changes
// it has to put it back.
std::string currentFolder()
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(folder), folder);
    return folder;
}

// Cuts the name off at the last backslash, so C:\data\bg_600x450.jpg gives C:\data without a
// trailing backslash.
std::string fixturesFolder()
{
    const std::string file = desk::fixture("bg_600x450.jpg");
    return file.substr(0, file.find_last_of('\\'));
}

// The test thread sits inside execute() while the driver thread works the dialog. Tests set the
// filter, folder and preview first, then call run() with the steps for the driver, and check what
// those steps recorded once run() is back.
struct OpenDialogTest : KitTest {
    TestForm* owner = nullptr;
    kit::OpenDialog dialog;
    // Filled before the constructor's body runs, thus before that body moves the working folder to
    // the temporary one.
    std::string folderBefore = currentFolder();
    std::atomic<bool> stuck = false;
    // Written by the driver and read by the test thread after join(), which orders the two; no
    // lock is needed.
    HWND seenDialog = nullptr;

    OpenDialogTest()
    {
        desk::moveCursor(5, 5); // this thread's window lets the process move the cursor
        // Fills owner, which the very next line uses.
        application.createForm(owner);
        owner->show();
        desk::waitUntil([&] { return owner->visible(); });
        char temp[MAX_PATH] = "";
        GetTempPathA(sizeof(temp), temp);
        // Start away from the fixtures folder, so a working folder found there after the dialog
        // can only have come from the choice.
        SetCurrentDirectoryA(temp);
        dialog.setFilter(jpegFilter);
        dialog.setInitialFolder(fixturesFolder());
    }
    // Later tests in this process would otherwise start in whatever folder the last choice left
    // behind.
    ~OpenDialogTest() override { SetCurrentDirectoryA(folderBefore.c_str()); }

    // Runs the dialog while another thread waits for it and then acts.
    std::optional<std::string> run(const std::function<void(HWND)>& act, const std::string& listed = "bg_600x450.jpg")
    {
        // The driver has to start first, because execute() does not return while the dialog is up.
        // It holds references to this function's locals, so it must be joined before they go.
        std::thread driver([&] {
            // After five seconds without a dialog the driver gives up and act never runs;
            // seenDialog is then still null and fails the check below.
            if (!waitOnThisThread([&] { return (seenDialog = openDialogWindow()) != nullptr; }))
                return;
            // The list fills after the dialog shows.
            waitOnThisThread([&] { return fileList(seenDialog) && listItem(seenDialog, listed) >= 0; });
            // The result of the wait above is not used: if the listed file never appears, act
            // still runs once the five seconds are over. A test whose filter hides the default
            // file must therefore pass another name.
            std::this_thread::sleep_for(200ms);
            act(seenDialog);
            // It is act's duty to end the dialog. Hidden counts as ended, as does a destroyed
            // window.
            if (!waitOnThisThread([&] { return !IsWindow(seenDialog) || !IsWindowVisible(seenDialog); }, 3000ms)) {
                // From here on the test has failed; the rest only closes the windows so that
                // execute() returns and the run can go on.
                stuck = true;
                // A box the dialog put up (a file not found, say) goes first.
                for (HWND window : desk::visibleWindows(0))
                    if (window != seenDialog && desk::className(window) == "#32770")
                        PostMessageA(window, WM_COMMAND, IDOK, 0);
                // The box needs a moment to close before the dialog behind it can take its Cancel.
                std::this_thread::sleep_for(300ms);
                cancel(seenDialog);
            }
        });
        std::optional<std::string> result;
        // An exception must not leave this function before join(): destroying a thread that is
        // still joinable ends the whole program.
        try {
            result = dialog.execute(*owner);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
        driver.join();
        EXPECT_NE(seenDialog, nullptr) << "no dialog came up";
        EXPECT_FALSE(stuck) << "the dialog did not end";
        // Empty after Cancel and also after an exception; the latter has already been recorded as
        // a failure.
        return result;
    }
};

TEST_F(OpenDialogTest, ATypedExistingFileIsChosenAndItsFolderBecomesTheWorkingFolder)
{
    const std::string file = desk::fixture("bg_600x450.jpg");
    const auto chosen = run([&](HWND d) { chooseName(d, file); });
    EXPECT_EQ(chosen, std::optional<std::string>(file));
    // Windows paths ignore case, so the folder may come back spelled differently.
    EXPECT_STRCASEEQ(currentFolder().c_str(), fixturesFolder().c_str());
}

TEST_F(OpenDialogTest, ATypedNameThatDoesNotExistIsChosenToo)
{
    // The folder exists and the file does not: the dialog must return the name unchanged rather
    // than complain.
    const std::string file = fixturesFolder() + "\\not there yet.jpg";
    const auto chosen = run([&](HWND d) { chooseName(d, file); });
    EXPECT_EQ(chosen, std::optional<std::string>(file));
}

// A folder whose name the ANSI code page lacks letters of: the file chosen
// in it, or a new name typed there, comes back by the folder's short name,
// which reaches the very same place; never with "?" for the letters.
TEST_F(OpenDialogTest, AFileInAFolderNamedOutsideTheCodePageComesBackByItsShortName)
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    // The process number keeps test programs running at the same time from using the same folder.
    const std::wstring folder = std::wstring(temp) + L"\u0141ukasz " + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring file = folder + L"\\Urlaub.jpg";
    // The fixture's path is ANSI and has to be widened for the wide copy. FALSE allows an existing
    // target to be overwritten.
    ASSERT_TRUE(CopyFileW(kit::wideFromAnsi(desk::fixture("bg_600x450.jpg")).c_str(), file.c_str(), FALSE));
    // Does what chooseName() does, but sets the text with the wide call; the ANSI one would lose
    // letters the code page lacks.
    const auto typeWide = [](HWND d, const std::wstring& name) {
        SendMessageW(desk::fileNameBox(d), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
    };
    const auto chosen = run([&](HWND d) { typeWide(d, file); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->find('?'), std::string::npos) << *chosen;
    // The short and the long path are different strings for one file, so the files' identities are
    // compared, not their names.
    EXPECT_EQ(kit::fileIdentity(*chosen), kit::fileIdentity(*kit::ansiPathOf(file))) << *chosen;
    // Two empty identities would be equal as well; this makes sure there is one.
    EXPECT_TRUE(kit::fileIdentity(*chosen)) << "it names the file";

    const auto typedNew = run([&](HWND d) { typeWide(d, folder + L"\\neu.jpg"); });
    ASSERT_TRUE(typedNew);
    EXPECT_EQ(typedNew->find('?'), std::string::npos) << *typedNew;
    // A file that does not exist has no identity to compare. The path is split at its last
    // backslash: the new name has to match as text, the folder before it by identity.
    EXPECT_EQ(typedNew->substr(typedNew->rfind('\\')), "\\neu.jpg");
    EXPECT_EQ(kit::fileIdentity(typedNew->substr(0, typedNew->rfind('\\'))),
              kit::fileIdentity(*kit::ansiPathOf(folder)));
    // A choice moves the working folder to the chosen file's folder, and Windows does not remove a
    // folder that is a process's working folder. Leave it first, then delete the file, since
    // RemoveDirectoryW wants the folder empty.
    SetCurrentDirectoryA(folderBefore.c_str());
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST_F(OpenDialogTest, CancelChoosesNothingEvenWithANameTyped)
{
    const auto chosen = run([](HWND d) {
        // A name that exists in the folder shown, so an empty result comes from Cancel and not
        // from a bad name.
        SendMessageA(desk::fileNameBox(d), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("bg_600x450.jpg"));
        cancel(d);
    });
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(OpenDialogTest, TheFilterShowsItsDescriptionsAndListsOnlyItsFiles)
{
    dialog.setFilter("JPEG Image File (*.jpg)|*.jpg;*.jpeg|Icon-File (*.ico)|*.ico");
    // The driver fills these locals and the test thread checks them after run(), when the driver
    // has been joined. They start with values that fail the test if the steps never run.
    std::string shown;
    std::vector<std::string> types;
    bool jpegListed = false;
    bool iconListed = true;
    run([&](HWND d) {
        const HWND box = GetDlgItem(d, fileTypeBox);
        shown = desk::windowText(box);
        const auto count = SendMessageA(box, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // CB_GETLBTEXT is not told the size of the buffer, so the buffer must hold the longest
            // description; here that is 23 characters.
            char text[256] = "";
            SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            types.emplace_back(text);
        }
        jpegListed = listItem(d, "enter_150x40.jpg") >= 0;
        iconListed = listItem(d, "icon_32.ico") >= 0;
        cancel(d);
    });
    EXPECT_EQ(shown, "JPEG Image File (*.jpg)");
    EXPECT_EQ(types, (std::vector<std::string>{"JPEG Image File (*.jpg)", "Icon-File (*.ico)"}));
    EXPECT_TRUE(jpegListed);
    EXPECT_FALSE(iconListed) << "the first file type is the one in force";
}

// A file clicked in the list and what the preview's centre shows then.
struct PreviewCase {
    const char* file;
    COLORREF centre;
};

TEST_F(OpenDialogTest, TheJpegPreviewBesideTheListShowsTheClickedPicture)
{
    dialog.setPreview(kit::jpegPreview());
    // What the bare preview area shows, and so what is expected for files that cannot be decoded.
    const COLORREF empty = GetSysColor(COLOR_BTNFACE);
    const PreviewCase cases[] = {
        {"bg_600x450.jpg", RGB(0, 0, 255)},
        {"enter_150x40.jpg", RGB(255, 0, 0)},
        {"not_a_jpeg.jpg", empty}, // no error box: an empty preview
        {"truncated.jpg", empty},
    };
    std::vector<std::string> problems;
    bool besideTheList = false;
    bool onScreen = false;
    bool quadrantsRight = false;
    bool noBox = true;
    run([&](HWND d) {
        const HWND preview = descendantWithId(d, kit::OpenDialog::previewId);
        const HWND list = fileList(d);
        if (!preview || !list) {
            problems.push_back("no preview area or no list");
            // Returning without this would leave the dialog up, and run() would report it as
            // stuck.
            cancel(d);
            return;
        }
        RECT p{}, l{};
        GetWindowRect(preview, &p);
        GetWindowRect(list, &l);
        // The preview must start at or after the list's right edge, measure at least 120 pixels
        // each way and overlap the list in height, so being below it does not count.
        besideTheList = IsWindowVisible(preview) && p.left >= l.right && p.right - p.left >= 120 &&
                        p.bottom - p.top >= 120 && p.top < l.bottom && p.bottom > l.top;
        const POINT centre = previewCentre(d);
        RECT whole{};
        GetWindowRect(d, &whole);
        onScreen = whole.left >= 0 && whole.top >= 0 && whole.right <= GetSystemMetrics(SM_CXSCREEN) &&
                   whole.bottom <= GetSystemMetrics(SM_CYSCREEN);
        for (const PreviewCase& c : cases) {
            if (!clickFile(d, c.file)) {
                problems.push_back(std::string("cannot click ") + c.file);
                continue;
            }
            if (!showsSoon(centre, c.centre))
                problems.push_back(std::string(c.file) + " shows " +
                                   desk::describe(desk::screenPixel(centre.x, centre.y)) + " instead of " +
                                   desk::describe(c.centre));
            // The open dialog itself may be found here because it shares the message box's class;
            // only another window is a complaint about the file.
            if (const auto box = desk::findMessageBox(); box && box->window != d)
                noBox = false;
        }
        // Red top left, green top right, blue bottom left: the picture fits
        // the area upright, 4:3 across its full width.
        if (clickFile(d, "quad_800x600.jpg")) {
            // A picture of 4:3 across a width of 160 is 160 x 120, so dx = 40 and dy = 30 lead to
            // the middles of its quadrants. The last probe goes 60 up, half the picture's height,
            // and wants the background: a picture stretched taller would be red there.
            const int dx = (p.right - p.left) / 4;
            const int dy = (p.right - p.left) * 3 / 16;
            quadrantsRight = showsSoon({centre.x - dx, centre.y - dy}, RGB(255, 0, 0)) &&
                             showsSoon({centre.x + dx, centre.y - dy}, RGB(0, 255, 0)) &&
                             showsSoon({centre.x - dx, centre.y + dy}, RGB(0, 0, 255)) &&
                             showsSoon({centre.x - dx, centre.y - 2 * dy}, GetSysColor(COLOR_BTNFACE));
        }
        cancel(d);
    });
    EXPECT_TRUE(besideTheList) << "a preview area of about 160 pixels to the right of the list";
    EXPECT_TRUE(onScreen) << "the dialog, grown by the preview, lies wholly on the screen";
    // Compared with an empty list, so that a failure prints the problems themselves.
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_TRUE(quadrantsRight) << "the picture is scaled to fit, upright and with its proportions";
    EXPECT_TRUE(noBox) << "a file that cannot be shown reports nothing";
}

TEST_F(OpenDialogTest, TheIconPreviewShowsTheClickedIconAtItsSize)
{
    dialog.setFilter("Icon-File (*.ico)|*.ico");
    dialog.setPreview(kit::iconPreview());
    // Stays like this, and fails the test, if the driver never gets to its steps.
    std::string problem = "not run";
    // The 32 pixel icon is centred and reaches 16 pixels each way from the middle: 9 away is still
    // inside it, 24 away is outside. The icon's name goes to run() as well, because this filter
    // hides the JPEG it waits for by default.
    run([&](HWND d) {
        const POINT c = previewCentre(d);
        if (!clickFile(d, "icon_32.ico"))
            problem = "cannot click the icon";
        else if (!showsSoon(c, RGB(255, 255, 255)))
            problem = "no white cross in the middle: " + desk::describe(desk::screenPixel(c.x, c.y));
        else if (!showsSoon({c.x - 9, c.y - 9}, RGB(0, 0, 255)))
            problem = "no blue square beside the cross: " + desk::describe(desk::screenPixel(c.x - 9, c.y - 9));
        else if (!showsSoon({c.x - 24, c.y - 24}, GetSysColor(COLOR_BTNFACE)))
            problem = "the icon is larger than its 32 pixels";
        else
            problem.clear();
        cancel(d);
    }, "icon_32.ico");
    EXPECT_EQ(problem, "");
}

TEST_F(OpenDialogTest, HasNoPlacesBar)
{
    bool placesBarShown = true;
    bool listShown = false;
    run([&](HWND d) {
        // All three must hold for a places bar; a hidden one, or another kind of control with the
        // same number, does not count.
        const HWND bar = descendantWithId(d, placesBar);
        placesBarShown = bar && IsWindowVisible(bar) && desk::className(bar) == "ToolbarWindow32";
        listShown = fileList(d) && IsWindowVisible(fileList(d));
        cancel(d);
    });
    EXPECT_TRUE(listShown);
    EXPECT_FALSE(placesBarShown);
}

TEST_F(OpenDialogTest, TheProgramsOtherFormsWaitWhileTheDialogIsUp)
{
    // Read when the next TestForm is made, so it has to be set before createForm().
    TestForm::nextLayout.caption = "Other form";
    TestForm* other = nullptr;
    application.createForm(other);
    other->show();
    desk::waitUntil([&] { return other->visible(); });
    bool otherEnabled = true;
    bool ownerEnabled = true;
    bool ownedByTheForm = false;
    run([&](HWND d) {
        // Asked while the dialog is up, since the forms are enabled again once execute() returns,
        // as the checks after run() require.
        otherEnabled = IsWindowEnabled(other->handle()) != FALSE;
        ownerEnabled = IsWindowEnabled(owner->handle()) != FALSE;
        // Windows keeps an owned window above its owner, so the dialog cannot slip behind the form
        // that opened it.
        ownedByTheForm = GetWindow(d, GW_OWNER) == owner->handle();
        cancel(d);
    });
    EXPECT_FALSE(otherEnabled);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(ownedByTheForm);
    EXPECT_TRUE(IsWindowEnabled(other->handle()));
    EXPECT_TRUE(IsWindowEnabled(owner->handle()));
    EXPECT_TRUE(IsWindowEnabled(application.handle()));
}

} // namespace
