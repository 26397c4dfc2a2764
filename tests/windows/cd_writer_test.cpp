// "Finish" on real windows: the review's Finish button pressed with the
// mouse writes the CD folder, the copy batch in the temporary folder runs
// through the shell (or a stand-in that records the call), and each failing
// step shows its message while the next steps still run.
#include <gtest/gtest.h>

#include "desktop.h"
#include "file_tree.h"
#include "window_checks.h"
#include "create/cd_folder_files.h"
#include "create/cd_folder_writer.h"
#include "create/unit_Editor_CreateQB.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/unit_Editor.h"
#include "kit/code_page.h"
#include "kit/file.h"
#include "kit/system_libraries.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace {

using desk::readBytes;
using desk::Tree;
using desk::writeBytes;

// The stand-in for the shell: what it was asked to open.
struct ShellCall {
    int calls = 0;
    std::wstring file;
    std::string parameters; // as the program's ANSI text
    std::string batchBytes; // the batch as it was when the shell got it
};
// Shared by recordShell, which fills it, and by the tests, which read it after finish(). The
// FinishTest constructor resets it, so calls counts from zero in a new test and a leftover path
// from an earlier test cannot satisfy an expectation.
ShellCall shellCall;

// Takes a wide path, so a batch in a folder whose name has no ANSI spelling can still be read. A
// file that cannot be opened gives the text "(missing)" instead of an error, which then shows up
// plainly in a failed comparison; an empty file gives "". The loop ends at the successful read of
// zero bytes that marks the end of the file.
std::string bytesOf(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(missing)";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// Takes the shell's place without starting anything: the batch stays unrun in the temporary folder
// and no picture is copied. It returns true so that the caller goes on as if the batch had been
// started. Tests that need a real batch run leave this function uninstalled.
bool recordShell(HWND, const std::wstring& file, const wchar_t* parameters)
{
    ++shellCall.calls;
    shellCall.file = file;
    shellCall.parameters = parameters ? *kit::exactAnsi(parameters) : "";
    // The bytes are taken during the call, while the batch is sure to be on disk, so a test can
    // compare them later whatever has become of the file.
    shellCall.batchBytes = bytesOf(file);
    return true;
}

// Gone, the folder itself too.
void removeFolder(const std::string& folder)
{
    // RemoveDirectoryA takes away an empty folder and nothing else, so the contents have to go
    // first. On a folder that does not exist it simply fails, and the result is ignored, which
    // lets the fixture call this before a first run.
    desk::removeTree(folder);
    RemoveDirectoryA(folder.c_str());
}

// The names keep the tree's order, in which capitals come before small letters and a folder,
// written with a backslash at its end, comes before what it holds. Expected lists must be written
// in that order, for example Autorun.ico, Enter.jpg, Welcome.jpg, qlby.exe, qlby.ini.
std::vector<std::string> namesOf(const Tree& tree)
{
    std::vector<std::string> names;
    for (const auto& entry : tree)
        names.push_back(entry.first);
    return names;
}

// The batch's console window, while it is open.
HWND consoleOf(const std::string& batchPath)
{
    // Both window classes are tried, Wine's and that of Windows, so the tests run on either. The
    // inner loop hands the last window found back to FindWindowExA to get the next top-level one.
    // A window counts when its title holds the batch's file name: "C:\t\qlby.bat" is cut to
    // "qlby.bat", and a bare "qlby.bat" stays whole, because rfind then gives npos and npos + 1 is
    // 0.
    for (const char* kind : {"WineConsoleClass", "ConsoleWindowClass"})
        for (HWND w = FindWindowExA(nullptr, nullptr, kind, nullptr); w; w = FindWindowExA(nullptr, w, kind, nullptr))
            if (IsWindowVisible(w) && desk::windowText(w).find(batchPath.substr(batchPath.rfind('\\') + 1)) !=
                                          std::string::npos)
                return w;
    return nullptr;
}

// Gives "" when the variable is unset, empty or too long. For a value that does not fit,
// GetEnvironmentVariableA returns the size it would need, which is why n is also checked against
// the buffer's size before the buffer is used.
std::string environment(const char* name)
{
    char value[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof(value));
    return n > 0 && n < sizeof(value) ? value : "";
}

// Answers the next message box of this process by its OK button's command,
// not by a click: the batch's console may lie over the box while it closes.
class BoxAnsweredByCommand {
public:
    // The wait starts in its own thread at construction, so the object must exist before the step
    // that brings up the box: a modal box holds the test's thread until somebody answers it.
    // Because the future comes from std::async, destroying the object waits for that thread, up to
    // timeoutMs if no box appears.
    explicit BoxAnsweredByCommand(int timeoutMs = 20000)
        : box_(std::async(std::launch::async, [timeoutMs] {
              auto seen = desk::waitForMessageBox(0, timeoutMs);
              // WM_COMMAND with the button's id, BN_CLICKED and the button's handle is what the
              // box receives from a real press of OK. It is posted, not sent, so this thread does
              // not wait for the box to deal with it.
              if (seen)
                  PostMessageA(seen->window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(seen->window, IDOK)));
              return seen;
          }))
    {
    }
    // Looks without waiting, so a test can poll it inside desk::waitUntil. seen() in contrast
    // blocks until the thread has finished, so it belongs after the box has been answered or after
    // done() has turned true.
    bool done() const { return box_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    std::optional<desk::MessageBoxSeen> seen() { return box_.get(); }

private:
    // A shared future lets seen() be called more than once; get() on a plain std::future would use
    // up the result at the first call.
    std::shared_future<std::optional<desk::MessageBoxSeen>> box_;
};

// Compared byte for byte, line ends included, so a change to the batch's opening lines has to be
// made here as well. The two set lines matter because a batch inherits the environment of the
// program that starts it: an empty value removes qlbyCopyFailed, so "if defined" is false until a
// copy fails, and qlbyCode starts its sum at 0.
const char* const batchHeader = "Rem This File was built by CD-Quillbay\r\n"
                                "Rem It is not needed anymore you can delete it\r\n"
                                "Rem\r\n"
                                "Rem Diese Datei wurde von CD-Quillbay erzeugt\r\n"
                                "Rem Sie wird nicht mehr gebraucht und kann geloescht werden\r\n"
                                "Rem ###############################################\r\n"
                                "Rem\r\n"
                                "Rem\r\n"
                                "set qlbyCopyFailed=\r\n"
                                "set qlbyCode=0\r\n";

// A copy as the batch makes it, checked: error level, the destination
// there, of the source's size; its bit of the exit code.
std::string checkedCopy(const std::string& source, const std::string& destination, const std::string& bit)
{
    // Three tests decide whether the copy was made, since Copy can report success without making
    // it: the error level, whether the destination exists, and whether both sizes agree. The sizes
    // stand in quotes so that an empty one still leaves a valid comparison. Each failed copy adds
    // its own bit, so the sum tells them apart: with bits 1 and 4 failed the batch ends with 5.
    // The doubled percent signs are how a loop variable is written in a batch file.
    return "set qlbyNotMade=\r\nCopy " + source + " " + destination + "\r\nif errorlevel 1 set qlbyNotMade=1\r\n" +
           "if not exist " + destination + " set qlbyNotMade=1\r\nfor %%s in (" + source + ") do for %%d in (" +
           destination + ") do if not \"%%~zs\"==\"%%~zd\" set qlbyNotMade=1\r\nif defined qlbyNotMade set /a qlbyCode+=" +
           bit + "\r\nif defined qlbyNotMade set qlbyCopyFailed=1\r\n";
}

// Gives a test its own folder tree and points the program's temporary folder into it, so that
// batches and set-aside files can be counted. The destructor puts back what is global to the
// process, the shell function and both environment variables, but leaves the folder on disk; it is
// cleared when a test of that name next starts.
struct FinishTest : EditorFixture {
    std::string work;      // this test's own folder
    std::string temporary; // the temporary folder the program sees
    std::string savedTmp, savedTemp;

    FinishTest()
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test is called "Test/Case", and the part after the last slash is taken,
        // so "…/English" works in "English"; a plain name has no slash and stays whole. This keeps
        // the paths short. Two suites may use the same case name, as picturesSwapped does, and
        // then share a folder, so the tests have to run one after another.
        work = kit::temporaryFolder() + "qlby-finish\\" + name.substr(name.rfind('/') + 1) + "\\";
        removeFolder(work);
        // CreateDirectoryA makes one level at a time, so the common parent comes before the test's
        // own folder. When the parent is already there the call fails, and that is ignored.
        CreateDirectoryA((kit::temporaryFolder() + "qlby-finish\\").c_str(), nullptr);
        CreateDirectoryA(work.c_str(), nullptr);
        // Must be read before useTemporaryFolder overwrites both variables, or the destructor
        // would put this test's folder back in place of the user's.
        savedTmp = environment("TMP");
        savedTemp = environment("TEMP");
        useTemporaryFolder(work + "tmp\\");
        CreateDirectoryA(temporary.c_str(), nullptr);
        CreateDirectoryA((work + "pics\\").c_str(), nullptr);
        shellCall = {};
    }
    ~FinishTest() override
    {
        kit::replaceShellOpenForTests(nullptr);
        SetEnvironmentVariableA("TMP", savedTmp.c_str());
        SetEnvironmentVariableA("TEMP", savedTemp.c_str());
    }
    void useTemporaryFolder(const std::string& folder)
    {
        // Both variables are set because Windows looks at TMP first and then at TEMP. The folder
        // is not created here, which the tests of an unusable temporary folder depend on. It must
        // end in a backslash, since file names are appended to it directly.
        temporary = folder;
        SetEnvironmentVariableA("TMP", folder.c_str());
        SetEnvironmentVariableA("TEMP", folder.c_str());
    }
    // A fixture copied into the test's picture folder.
    std::string picture(const char* fixtureName, const std::string& asName)
    {
        // asName may name a subfolder, as in "two\one.jpg", but that folder has to exist already.
        // A file of that name is overwritten. The path is returned without looking at whether the
        // copy worked.
        const std::string path = work + "pics\\" + asName;
        CopyFileA(desk::fixture(fixtureName).c_str(), path.c_str(), FALSE);
        return path;
    }
    // A composition of this kind; pictures and icon where given.
    void compose(const char* kind, const std::string& root, const std::string& icon, const std::string& background,
                 const std::string& enter)
    {
        // Fills the editor's settings directly, without its dialogs. The position and the start
        // file given here come back in the expected qlby.ini: 225, 380 and "..\open me.cmd", the
        // last one seen from _QLBY, one level below the root. An empty path means no picture or
        // icon of that sort.
        qlby::ProjectSettings& s = editor->ProjectSettings;
        s.WelcomeKind = kind;
        s.CDRootPath = root;
        s.IconPath = icon;
        s.BackgroundPath = background;
        s.EnterPath = enter;
        s.EnterX = 225;
        s.EnterY = 380;
        s.StartsFD = "open me.cmd";
        // The pictures are loaded as well as named, because Finish refuses a picture whose file no
        // longer matches what the editor shows. With the path alone, the comparison would have the
        // wrong picture to go by.
        if (!background.empty())
            editor->img_Background.loadJpegFile(background);
        if (!enter.empty())
            editor->img_button.loadJpegFile(enter);
    }
    void composeClick(const std::string& root)
    {
        compose("click", root, picture("icon_32.ico", "i.ico"), picture("bg_600x450.jpg", "b.jpg"),
                picture("enter_150x40.jpg", "e.jpg"));
    }
    // Opens the review and presses Finish with the mouse; gives the
    // review's window, gone once Finish has closed it.
    HWND finish()
    {
        application.createForm(form_editor_CreateQB).show();
        // The button's screen position is read further down, so the window has to be visible and
        // settled first; otherwise the click could land where the button no longer is.
        desk::waitUntil([] { return form_editor_CreateQB->visible(); });
        desk::pump(150);
        EXPECT_TRUE(form_editor_CreateQB->btn_Finish.enabled());
        RECT r{};
        GetWindowRect(form_editor_CreateQB->btn_Finish.handle(), &r);
        // The handle is kept before the click because a successful Finish destroys the window, and
        // callers use the handle afterwards to check just that with IsWindow.
        const HWND review = form_editor_CreateQB->handle();
        desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // The result is ignored on purpose: after a refusal the review stays open and the wait
        // runs its full three seconds. Callers decide for themselves whether the window should be
        // gone. A message box raised by Finish must already have an answerer waiting before
        // finish() is called.
        desk::waitUntil([&] { return !IsWindowVisible(review); }, 3000);
        desk::pump(100);
        return review;
    }
    // True for folders as well as files. It takes an ANSI path, so a file in a folder named
    // outside the ANSI code page has to be checked with GetFileAttributesW instead.
    static bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    // Waits until the editor knows the batch ended this way.
    bool lastFinishIs(qlby::FinishCopies state, int timeoutMs = 20000)
    {
        return desk::waitUntil([&] { return editor->LastFinish == state; }, timeoutMs);
    }
    // A key for the console's pause.
    static void pressKeyIn(HWND console)
    {
        // Posted to the window itself, so the console needs no keyboard focus. The last argument
        // follows the layout Windows gives key messages: repeat count 1 in the low word, scan code
        // 0x39 of the space bar above it, and for the release the two top bits that say the key
        // was down and is going up.
        PostMessageA(console, WM_KEYDOWN, VK_SPACE, 0x00390001);
        PostMessageA(console, WM_CHAR, ' ', 0x00390001);
        PostMessageA(console, WM_KEYUP, VK_SPACE, 0xC0390001);
    }
    // Back from a review that refused to finish.
    void leaveReview()
    {
        // A failed ASSERT in a helper leaves the helper and not the test, so the calling test
        // would still run on to its next line. The Back handler is called directly, without the
        // mouse.
        ASSERT_TRUE(form_editor_CreateQB && form_editor_CreateQB->visible());
        form_editor_CreateQB->btn_BackClick();
        desk::pump(200);
    }
    // A CD folder as a first Finish left it; the pictures told apart by their sizes.
    void madeBefore(const std::string& root)
    {
        // Holds just the three files a user can choose again, without qlby.ini, Autorun.inf or
        // qlby.exe. Welcome.jpg gets the 600x450 picture and Enter.jpg the 150x40 one, so after a
        // swap the bytes show which picture ended up where.
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA((root + "_QLBY\\").c_str(), nullptr);
        writeBytes(root + "_QLBY\\Autorun.ico", readBytes(desk::fixture("icon_32.ico")));
        writeBytes(root + "_QLBY\\Welcome.jpg", readBytes(desk::fixture("enter_600x450.jpg")));
        writeBytes(root + "_QLBY\\Enter.jpg", readBytes(desk::fixture("enter_150x40.jpg")));
    }
    // Waits until the batch has deleted itself (it does so last).
    bool batchRan(const std::string& batch, int timeoutMs = 20000)
    {
        // It sees only that the file is absent, which is also true when no batch was ever written.
        // Call it after finish(), and check the copies too where it matters that the batch did its
        // work.
        return desk::waitUntil([&] { return !exists(batch); }, timeoutMs);
    }
};

struct Language {
    // Names in these parameter tables become part of the gtest name, so they are limited to
    // letters, digits and underscores. They also name the test's work folder.
    const char* name;
    bool english;
};
class FinishLanguage : public FinishTest, public testing::WithParamInterface<Language> {};

TEST_P(FinishLanguage, ThreeMissingNestedFoldersAndTheFilesByteForByte)
{
    kit::replaceShellOpenForTests(recordShell);
    editor->ProjectSettings.IsEnglish = GetParam().english;
    const std::string root = work + "one\\two two\\three\\";
    composeClick(root);
    // Created before finish() so that an unexpected box is answered and does not stall the test.
    // seen() then waits out what is left of the 1.5 seconds and is empty if no box came.
    desk::BoxAnswerer none(0, 1500);
    const HWND review = finish();
    EXPECT_FALSE(none.seen()) << "no step failed";
    EXPECT_FALSE(IsWindow(review)) << "closed for good";
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    // The tree is read from "one\" down, so every folder made on the way is listed. No picture and
    // no qlby.exe appears in _QLBY, because copying those is the batch's work and the batch does
    // not run here.
    EXPECT_EQ(namesOf(desk::readTree(work + "one\\")),
              (std::vector<std::string>{"two two\\", "two two\\three\\", "two two\\three\\Autorun.inf",
                                        "two two\\three\\_QLBY\\", "two two\\three\\_QLBY\\qlby.ini"}));
    EXPECT_EQ(readBytes(root + "Autorun.inf"),
              "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\Autorun.ico\"\r\n");
    EXPECT_EQ(readBytes(root + "_QLBY\\qlby.ini"), "click\r\n3\r\n225\r\n380\r\n..\\open me.cmd\r\n");
    // As Windows reads it: the quotes around a value are dropped.
    char open[MAX_PATH] = {}, icon[MAX_PATH] = {};
    // The full path is needed: given a bare file name, GetPrivateProfileStringA looks in the
    // Windows folder. This reading shows that the quotes written around the values do no harm to
    // what is read back.
    GetPrivateProfileStringA("Autorun", "Open", "", open, MAX_PATH, (root + "Autorun.inf").c_str());
    GetPrivateProfileStringA("Autorun", "Icon", "", icon, MAX_PATH, (root + "Autorun.inf").c_str());
    EXPECT_STREQ(open, "_QLBY\\qlby.exe welcome");
    EXPECT_STREQ(icon, "_QLBY\\Autorun.ico");
    ASSERT_EQ(shellCall.calls, 1);
    EXPECT_EQ(shellCall.file, kit::wideFromAnsi(temporary + "qlby.bat"));
    // The four copies take the parameters in pairs, %1 to %2 for the icon up to %7 to %8 for the
    // program, with the bits 1, 2, 4 and 8. Deleting and leaving share the last line because the
    // interpreter reads a batch line by line: once the file is gone there is no next line to read,
    // so the exit command has to be known already.
    EXPECT_EQ(shellCall.batchBytes, std::string(batchHeader) + checkedCopy("%1", "%2", "1") +
                                        checkedCopy("%3", "%4", "2") + checkedCopy("%5", "%6", "4") +
                                        checkedCopy("%7", "%8", "8") +
                                        "if defined qlbyCopyFailed echo Nicht alle Dateien wurden kopiert / "
                                        "Not all files were copied\r\n"
                                        "if defined qlbyCopyFailed pause\r\n"
                                        "del \"%~sf0\" & exit %qlbyCode%\r\n");
    const std::string pics = work + "pics\\";
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    // Eight quoted paths, source before destination, in the order the batch numbers them. The
    // seventh is the running program itself, here the test's own executable, which becomes
    // qlby.exe on the CD.
    EXPECT_EQ(shellCall.parameters, "\"" + pics + "i.ico\" \"" + root + "_QLBY\\Autorun.ico\" \"" + pics +
                                        "b.jpg\" \"" + root + "_QLBY\\Welcome.jpg\" \"" + pics + "e.jpg\" \"" +
                                        root + "_QLBY\\Enter.jpg\" \"" + program + "\" \"" + root +
                                        "_QLBY\\qlby.exe\"");
    EXPECT_EQ(editor->ProjectSettings.CDRootPath, root) << "the settings stay";
}

INSTANTIATE_TEST_SUITE_P(Both, FinishLanguage,
                         testing::Values(Language{"English", true}, Language{"German", false}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

// A drive root cannot be created and already holds other things, so this checks that Finish adds
// its files there without trying to make the root or changing its neighbours. It needs a scratch
// drive named by the two environment variables.
TEST_F(FinishTest, ADriveRootAloneGetsTheFilesAtItsRootAndNoFolderMore)
{
    const char* drive = std::getenv("QLBY_SCRATCH_DRIVE");
    const char* folder = std::getenv("QLBY_SCRATCH_DIR");
    ASSERT_TRUE(drive && folder) << "tools/test sets up drive R: (QLBY_SCRATCH_DRIVE, QLBY_SCRATCH_DIR)";
    const std::string root = std::string(drive) + "\\";
    ASSERT_EQ(GetDriveTypeA(root.c_str()), static_cast<UINT>(DRIVE_FIXED));
    // Leftovers of an earlier run are removed before the first snapshot. If they stayed, they
    // would be part of "before", and the comparison after erasing the new entries would fail.
    removeFolder(root + "_QLBY\\");
    DeleteFileA((root + "Autorun.inf").c_str());
    const Tree before = desk::readTree(root);
    kit::replaceShellOpenForTests(recordShell);
    compose("none", root, "", "", "");
    finish();
    Tree after = desk::readTree(root);
    EXPECT_EQ(after["Autorun.inf"], "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n");
    EXPECT_EQ(after["_QLBY\\qlby.ini"], "none\r\n3\r\n225\r\n380\r\n..\\open me.cmd\r\n");
    // Takes the three entries Finish is expected to add, the folder's own entry among them, back
    // out of the second snapshot. What remains must equal the first one exactly, which also
    // catches an extra file or folder.
    after.erase("Autorun.inf");
    after.erase("_QLBY\\");
    after.erase("_QLBY\\qlby.ini");
    EXPECT_EQ(after, before);
    // The letter is written out here, so QLBY_SCRATCH_DRIVE has to name R: for this to pass.
    EXPECT_NE(shellCall.parameters.find("\"R:\\_QLBY\\qlby.exe\""), std::string::npos) << shellCall.parameters;
}

struct KindCase {
    const char* name;
    const char* kind;
    bool icon;
    std::vector<std::string> copies; // what _QLBY holds afterwards
};
class FinishRuns : public FinishTest, public testing::WithParamInterface<KindCase> {};

TEST_P(FinishRuns, TheBatchCopiesWhatTheKindNeedsClosesItsConsoleAndDeletesItself)
{
    const KindCase& c = GetParam();
    const std::string root = work + "CD\\";
    const std::string icon = c.icon ? picture("icon_32.ico", "i.ico") : "";
    compose(c.kind, root, icon, picture("bg_600x450.jpg", "b.jpg"), picture("enter_150x40.jpg", "e.jpg"));
    finish();
    const std::string batch = temporary + "qlby.bat";
    ASSERT_TRUE(batchRan(batch)) << "the batch deletes itself at its end";
    const Tree program = desk::readTree(root + "_QLBY\\");
    EXPECT_EQ(namesOf(program), c.copies);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // Pairs a copy with the file it came from. qlby.ini is left out because Finish writes it and
    // copies it from nowhere, and the loop passes over names without an entry. An empty icon path
    // does no harm: without an icon there is no Autorun.ico to look up.
    const std::map<std::string, std::string> sources{{"Autorun.ico", icon},
                                                     {"Welcome.jpg", work + "pics\\b.jpg"},
                                                     {"Enter.jpg", work + "pics\\e.jpg"},
                                                     {"qlby.exe", self}};
    for (const auto& [copy, bytes] : program) {
        if (sources.count(copy)) {
            EXPECT_EQ(bytes, readBytes(sources.at(copy))) << copy;
        }
    }
    // The batch deletes itself in the same line that ends it, so the file can be gone a moment
    // before its window. Hence another wait here and not a single look.
    EXPECT_TRUE(desk::waitUntil([&] { return !consoleOf(batch); })) << "all went well: the console closes";
}

// Without an icon of its own the CD gets no Autorun.ico. The program and qlby.ini are there for
// every kind, so "none" without an icon leaves just those two.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FinishRuns,
    testing::Values(KindCase{"clickWithIcon", "click", true, {"Autorun.ico", "Enter.jpg", "Welcome.jpg", "qlby.exe", "qlby.ini"}},
                    KindCase{"timeOwnIcon", "time", false, {"Welcome.jpg", "qlby.exe", "qlby.ini"}},
                    KindCase{"noneWithIcon", "none", true, {"Autorun.ico", "qlby.exe", "qlby.ini"}},
                    KindCase{"noneOwnIcon", "none", false, {"qlby.exe", "qlby.ini"}}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Starts from a folder with files of the user's own, an old Autorun.inf and an old Welcome.jpg,
// and checks over two runs that Finish replaces its own six files and leaves the rest as it was.
TEST_F(FinishTest, AnExistingRootKeepsEverythingElseAndNoExistingBatchIsTouched)
{
    const std::string root = work + "CD\\";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "Docs\\").c_str(), nullptr);
    CreateDirectoryA((root + "_QLBY\\").c_str(), nullptr);
    writeBytes(root + "Docs\\read me.txt", "mine");
    writeBytes(root + "open me.cmd", "@echo off\r\n");
    writeBytes(root + "Autorun.inf", "[Autorun]\r\nOpen=old.exe\r\n");
    writeBytes(root + "_QLBY\\notes.txt", "also mine");
    writeBytes(root + "_QLBY\\Welcome.jpg", "an earlier copy");
    // The temporary folder already has a qlby.bat, and a folder of the next name.
    writeBytes(temporary + "qlby.bat", "someone else's");
    CreateDirectoryA((temporary + "qlby2.bat").c_str(), nullptr);
    const Tree before = desk::readTree(root);
    composeClick(root);
    for (int run = 1; run <= 2; ++run) { // the second run copies over the first one's copies
        finish();
        ASSERT_TRUE(desk::waitUntil([&] { return exists(root + "_QLBY\\qlby.exe"); }, 20000)) << run;
        // qlby.bat and qlby2.bat are both taken, one by a file and one by a folder, so the batch
        // has to settle on qlby3.bat. The second run expects the same name again, which is free
        // because the first batch deleted itself.
        ASSERT_TRUE(batchRan(temporary + "qlby3.bat")) << run;
        EXPECT_EQ(desk::readTree(temporary), (Tree{{"qlby.bat", "someone else's"}, {"qlby2.bat\\", desk::folderEntry}})) << run;
        Tree after = desk::readTree(root);
        EXPECT_EQ(after["_QLBY\\Welcome.jpg"], readBytes(work + "pics\\b.jpg")) << run;
        EXPECT_NE(after["Autorun.inf"], before.at("Autorun.inf")) << run;
        // erase returns how many entries it removed, so 1 proves the file was there, and taking it
        // out prepares the comparison that follows. Two of the six, Autorun.inf and Welcome.jpg,
        // existed before and are therefore taken out of the earlier snapshot as well.
        for (const char* written : {"Autorun.inf", "_QLBY\\qlby.ini", "_QLBY\\Autorun.ico", "_QLBY\\Welcome.jpg",
                                    "_QLBY\\Enter.jpg", "_QLBY\\qlby.exe"})
            EXPECT_EQ(after.erase(written), 1u) << written;
        Tree untouched = before;
        untouched.erase("Autorun.inf");
        untouched.erase("_QLBY\\Welcome.jpg");
        EXPECT_EQ(after, untouched) << "nothing else changed, run " << run;
        EXPECT_TRUE(desk::waitUntil([&] { return !consoleOf("qlby3.bat"); })) << run;
    }
}

// Follows a failed copy from start to end: the remaining copies still run, the batch stops at its
// pause, a key lets it finish, and the editor then reports the loss. The icon is left out, so the
// background is the copy that fails and the program the one that works.
TEST_F(FinishTest, ACopyThatFailsKeepsTheConsoleOpenUntilAKeyIsPressed)
{
    const std::string root = work + "CD\\";
    compose("time", root, "", picture("bg_600x450.jpg", "b.jpg"), "");
    // The editor has loaded the picture already. A source that is gone does not stop Finish here;
    // it comes to light when the batch tries to copy it.
    DeleteFileA((work + "pics\\b.jpg").c_str()); // moved away after it was chosen
    finish();
    const std::string batch = temporary + "qlby.bat";
    HWND console = nullptr;
    ASSERT_TRUE(desk::waitUntil([&] { return (console = consoleOf(batch)) != nullptr; }, 20000));
    // The program is the last of the four copies. Finding it while Welcome.jpg is absent proves
    // that the failure before it did not end the batch.
    EXPECT_TRUE(desk::waitUntil([&] { return exists(root + "_QLBY\\qlby.exe"); }, 20000)) << "the other copies ran";
    // A console that was merely slow to close would be gone after a second; one that still stands
    // is held by the pause.
    desk::pump(1000);
    EXPECT_TRUE(IsWindowVisible(console)) << "the console waits with the error showing";
    EXPECT_TRUE(exists(batch));
    EXPECT_FALSE(exists(root + "_QLBY\\Welcome.jpg"));
    EXPECT_EQ(editor->LastFinish, qlby::FinishCopies::running);
    // Must be waiting before the key is pressed: the key ends the batch, the editor then puts up
    // its box, and that box would hold this thread.
    BoxAnsweredByCommand failed;
    pressKeyIn(console);
    EXPECT_TRUE(batchRan(batch)) << "a key ends the batch, which deletes itself";
    EXPECT_TRUE(desk::waitUntil([&] { return !consoleOf(batch); }));
    // The editor learns it and says what is missing, once.
    ASSERT_TRUE(desk::waitUntil([&] { return failed.done(); }, 20000));
    const auto box = failed.seen();
    ASSERT_TRUE(box);
    // The pair is the destination that was not made and the place where its source was kept. The
    // second part is empty because nothing had been set aside for this copy.
    EXPECT_EQ(box->text, qlby::copiesFailedMessage({{root + "_QLBY\\Welcome.jpg", ""}}));
    EXPECT_EQ(editor->LastFinish, qlby::FinishCopies::failed);
    EXPECT_EQ(editor->ProjectSettings.BackgroundPath, work + "pics\\b.jpg") << "not copied: still its source";
    // The first answerer has done its work, so a repeated message would be caught by this new one
    // within 1.5 seconds.
    desk::BoxAnswerer none(0, 1500);
    EXPECT_FALSE(none.seen()) << "said once";
}

struct FailureCase {
    const char* name;
    // A function and not a fixed path, because the work folder is known only once the test runs.
    // Lambdas that capture nothing convert to this plain pointer.
    std::string (*root)(const std::string& work); // the root for this test's folder
    std::vector<std::string> messages;
    int shellCalls; // a batch that was not written is not run
};
class FinishFailures : public FinishTest, public testing::WithParamInterface<FailureCase> {};

// The steps are independent: when Autorun.inf and qlby.ini cannot be written, both messages come
// in that order and the batch is still handed to the shell. It uses an answerer that takes several
// boxes, since one for a single box would leave the second unanswered.
TEST_P(FinishFailures, EachFailedStepShowsItsMessageInOrderAndTheDialogCloses)
{
    const FailureCase& c = GetParam();
    const std::string root = c.root(work);
    writeBytes(work + "a file", "not a folder");
    kit::replaceShellOpenForTests(recordShell);
    compose("none", root, "", "", "");
    desk::BoxesAnswerer answer;
    const HWND review = finish();
    std::vector<std::string> texts, captions;
    for (const desk::MessageBoxSeen& box : answer.seen()) {
        texts.push_back(box.text);
        captions.push_back(box.caption);
    }
    EXPECT_EQ(texts, c.messages);
    EXPECT_EQ(captions, std::vector<std::string>(c.messages.size(), "CD-Quillbay"));
    EXPECT_TRUE(desk::waitUntil([&] { return !IsWindow(review); }));
    EXPECT_EQ(editor->DragState, qlby::dsIdle);
    EXPECT_EQ(shellCall.calls, c.shellCalls);
    EXPECT_EQ(editor->LastFinish, qlby::FinishCopies::failed) << "the folder is not complete";
}

// Both cases fail at the same two steps for different reasons, and the one shell call shows that
// the batch in the temporary folder was still written. The first case needs a machine without a
// drive K:.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishFailures,
    testing::Values(
        FailureCase{"missingDrive", [](const std::string&) { return std::string("K:\\CD\\"); },
                    {qlby::autorunNotCreated, qlby::settingsNotCreated}, 1},
        // Nothing can be made inside a file: the root is as unwritable as a read-only disc.
        FailureCase{"unwritableRoot", [](const std::string& work) { return work + "a file\\CD\\"; },
                    {qlby::autorunNotCreated, qlby::settingsNotCreated}, 1}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(FinishTest, PathsWithBlanksAmpersandCaretBracketsBangAndAccentCopy)
{
    // Characters with a meaning of their own to the command interpreter: & parts commands, ^
    // escapes, brackets group and ! can expand variables. The byte E9 is an accented letter in the
    // ANSI code page and differs in the usual console pages. The percent sign is left out, since a
    // path holding one is refused.
    const std::string odd = " &^()!\xE9";
    const std::string root = work + "CD" + odd + "\\";
    CreateDirectoryA((work + "pics" + odd + "\\").c_str(), nullptr);
    const std::string pics = work + "pics" + odd + "\\";
    for (const auto& [fixture, name] : {std::pair{"icon_32.ico", "i.ico"}, std::pair{"bg_600x450.jpg", "b.jpg"},
                                        std::pair{"enter_150x40.jpg", "e.jpg"}})
        CopyFileA(desk::fixture(fixture).c_str(), (pics + name).c_str(), FALSE);
    compose("click", root, pics + "i.ico", pics + "b.jpg", pics + "e.jpg");
    finish();
    ASSERT_TRUE(batchRan(temporary + "qlby.bat"));
    EXPECT_EQ(readBytes(root + "_QLBY\\Autorun.ico"), readBytes(pics + "i.ico"));
    EXPECT_EQ(readBytes(root + "_QLBY\\Welcome.jpg"), readBytes(pics + "b.jpg"));
    EXPECT_EQ(readBytes(root + "_QLBY\\Enter.jpg"), readBytes(pics + "e.jpg"));
    EXPECT_TRUE(exists(root + "_QLBY\\qlby.exe"));
}

// A percent sign means a variable or parameter to the interpreter, so such a path could not be
// relied on to reach Copy unchanged. The refusal has to come before the first write: no root
// folder, an empty temporary folder and no call to the shell.
TEST_F(FinishTest, APercentSignInAPathTheBatchUsesIsRefusedBeforeAnythingIsWritten)
{
    kit::replaceShellOpenForTests(recordShell);
    const std::string root = work + "CD 100%\\";
    compose("none", root, "", "", "");
    desk::BoxAnswerer answer;
    finish();
    const auto box = answer.seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, qlby::percentMessage(root));
    EXPECT_FALSE(exists(root));
    EXPECT_EQ(desk::readTree(temporary), Tree{});
    EXPECT_EQ(shellCall.calls, 0);
    EXPECT_TRUE(form_editor_CreateQB->visible()) << "the review stays for Back";
}

// A CD folder made before, changed from its own copies: the pictures and the
// icon chosen from its _QLBY, as they were, swapped, or by other names of
// the same files. Every copy ends up with the file chosen for it, the batch
// runs through without a failure, and it leaves nothing behind.
struct RemakeCase {
    const char* name;
    // One case uses a name well beyond eight characters, so that the volume can give it a short
    // name that differs from the long one.
    const char* rootName;
    // The paths chosen, from the root and its _QLBY as the test spells them.
    std::string (*icon)(const std::string& root);
    std::string (*background)(const std::string& root);
    std::string (*enter)(const std::string& root);
    // The fixture each copy must hold afterwards.
    const char* iconAfter;
    const char* welcomeAfter;
    const char* enterAfter;
};
class FinishRemakes : public FinishTest, public testing::WithParamInterface<RemakeCase> {};

// The file has to exist, since Windows looks the short name up on disk. If that fails, or the
// result would not fit, the path comes back unchanged and the case then goes through with the
// ordinary name.
std::string shortPath(const std::string& path)
{
    char buffer[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : path;
}

// Swapping is the hard case. The background is Enter.jpg and the enter picture is Welcome.jpg, so
// the first copy overwrites the source of the second. Both pictures come out right only if the
// sources are set aside beforehand, and the last check makes sure those set-aside files are gone
// again.
TEST_P(FinishRemakes, EachCopyGetsTheFileChosenForItAndTheConsoleClosesByItself)
{
    const RemakeCase& c = GetParam();
    const std::string root = work + c.rootName + "\\";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "_QLBY\\").c_str(), nullptr);
    // As a first Finish left it: the pictures are told apart by their sizes.
    writeBytes(root + "_QLBY\\Autorun.ico", readBytes(desk::fixture("icon_32.ico")));
    writeBytes(root + "_QLBY\\Welcome.jpg", readBytes(desk::fixture("enter_600x450.jpg")));
    writeBytes(root + "_QLBY\\Enter.jpg", readBytes(desk::fixture("enter_150x40.jpg")));
    // The paths are worked out here and not earlier, because shortPath needs the files written
    // above to be on disk already.
    compose("click", root, c.icon(root), c.background(root), c.enter(root));
    desk::BoxAnswerer none(0, 1500);
    finish();
    EXPECT_FALSE(none.seen()) << "nothing refused, no step failed";
    ASSERT_TRUE(batchRan(temporary + "qlby.bat"));
    EXPECT_TRUE(desk::waitUntil([&] { return !consoleOf("qlby.bat"); })) << "no copy failed: the console closes";
    EXPECT_EQ(readBytes(root + "_QLBY\\Autorun.ico"), readBytes(desk::fixture(c.iconAfter)));
    EXPECT_EQ(readBytes(root + "_QLBY\\Welcome.jpg"), readBytes(desk::fixture(c.welcomeAfter)));
    EXPECT_EQ(readBytes(root + "_QLBY\\Enter.jpg"), readBytes(desk::fixture(c.enterAfter)));
    EXPECT_TRUE(exists(root + "_QLBY\\qlby.exe"));
    EXPECT_EQ(desk::readTree(temporary), Tree{}) << "nothing set aside is left behind";
}

// The first and third cases expect the same contents, since the third merely spells the same files
// differently; treating those spellings as other files would show up here. The second expects the
// two pictures to have changed places.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishRemakes,
    testing::Values(
        RemakeCase{"asTheyWere", "CD",
                   [](const std::string& r) { return r + "_QLBY\\Autorun.ico"; },
                   [](const std::string& r) { return r + "_QLBY\\Welcome.jpg"; },
                   [](const std::string& r) { return r + "_QLBY\\Enter.jpg"; }, "icon_32.ico", "enter_600x450.jpg",
                   "enter_150x40.jpg"},
        RemakeCase{"picturesSwapped", "CD",
                   [](const std::string& r) { return r + "_QLBY\\Autorun.ico"; },
                   [](const std::string& r) { return r + "_QLBY\\Enter.jpg"; },
                   [](const std::string& r) { return r + "_QLBY\\Welcome.jpg"; }, "icon_32.ico", "enter_150x40.jpg",
                   "enter_600x450.jpg"},
        // The same files by their short names, in other letters, through "." and "..".
        RemakeCase{"otherNamesOfTheSameFiles", "CD folder with a long name",
                   [](const std::string& r) { return shortPath(r + "_QLBY\\Autorun.ico"); },
                   [](const std::string& r) { return r + "_qlby\\WELCOME.JPG"; },
                   [](const std::string& r) { return r + "_QLBY\\.\\..\\_QLBY\\enter.jpg"; }, "icon_32.ico",
                   "enter_600x450.jpg", "enter_150x40.jpg"}),
    [](const testing::TestParamInfo<RemakeCase>& info) { return std::string(info.param.name); });

// Types into a box as a user does: a click in, everything selected, typed over.
void typeInto(HWND box, const std::wstring& text)
{
    // Keystrokes go to the window that has the focus, so the click in the middle must come first
    // and be processed before Ctrl+A. With everything selected, the typed text replaces the old
    // path and is not added to it.
    RECT r{};
    GetWindowRect(box, &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    desk::pump(100);
    desk::pressCtrlKey('A');
    desk::typeText(text);
    desk::pump(100);
}

// Clicks the middle of the button: edges at 100 and 180 give 140. The short pump does not promise
// that the dialog is closed, so callers wait for that themselves.
void clickButton(HWND button)
{
    RECT r{};
    GetWindowRect(button, &r);
    desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    desk::pump(100);
}

// The batch receives its paths in quotes, and a quote inside a path would end the quoted part
// early, leaving what follows an & to be read as a command. Finish has to refuse such a path
// before it makes anything.
TEST_F(FinishTest, AQuoteTypedIntoTheIconBoxIsRefusedBeforeAnythingIsMade)
{
    kit::replaceShellOpenForTests(recordShell);
    const std::string root = work + "CD\\";
    compose("none", root, "", "", "");
    editor->mnu_AutorunClick();
    ASSERT_TRUE(desk::waitUntil([] { return form_Editor_as && form_Editor_as->visible(); }));
    desk::pump(150);
    const std::wstring typed = L"C:\\x\" & echo hacked> \"C:\\hacked.txt\" & \"";
    typeInto(form_Editor_as->tbx_IconPath.handle(), typed);
    clickButton(form_Editor_as->btn_apply.handle());
    // Closing the dialog may clear the form pointer or just hide the window, so either counts as
    // closed.
    ASSERT_TRUE(desk::waitUntil([] { return !form_Editor_as || !form_Editor_as->visible(); }));
    // The dialog passes the text on unchanged. That makes Finish the place where the refusal
    // happens, and without this check a dialog that dropped the quote would let the test pass for
    // the wrong reason.
    ASSERT_EQ(editor->ProjectSettings.IconPath, "C:\\x\" & echo hacked> \"C:\\hacked.txt\" & \"");
    // Taken after the dialog is closed and right before Finish, so any difference found later was
    // made by Finish.
    const Tree before = desk::readTree(work);
    desk::BoxAnswerer answer;
    finish();
    const auto box = answer.seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, qlby::quoteMessage(editor->ProjectSettings.IconPath));
    EXPECT_EQ(desk::readTree(work), before) << "nothing made, no other file";
    EXPECT_FALSE(exists("C:\\hacked.txt"));
    EXPECT_EQ(shellCall.calls, 0);
    EXPECT_TRUE(form_editor_CreateQB->visible()) << "the review stays for Back";
}

// A picture path typed into the welcome-screen dialog that the batch cannot
// carry as it stands: refused at Finish with its message, nothing made. The
// wildcard would have the copy join both pictures of the folder into one.
struct TypedPictureCase {
    const char* name;
    const char* typed; // under the work folder
    std::string (*message)(std::string_view path);
};
class FinishTypedPictures : public FinishTest, public testing::WithParamInterface<TypedPictureCase> {};

TEST_P(FinishTypedPictures, AreRefusedBeforeAnythingIsMade)
{
    const std::string root = work + "CD\\";
    compose("time", root, "", picture("bg_600x450.jpg", "b.jpg"), "");
    // A second picture, so that "pics\*.jpg" and "pics\?.jpg" both match two files, b.jpg and
    // c.jpg. With a single match the wildcard would do no visible damage.
    picture("bg_600x450.jpg", "c.jpg");
    editor->mnu_WelcomeScreenClick();
    ASSERT_TRUE(desk::waitUntil([] { return form_Editor_ws && form_Editor_ws->visible(); }));
    desk::pump(150);
    const std::string typed = work + GetParam().typed;
    typeInto(form_Editor_ws->tbx_BackgroundPath.handle(), kit::wideFromAnsi(typed));
    clickButton(form_Editor_ws->btn_Apply.handle());
    ASSERT_TRUE(desk::waitUntil([] { return !form_Editor_ws || !form_Editor_ws->visible(); }));
    ASSERT_EQ(editor->ProjectSettings.BackgroundPath, typed);
    const Tree before = desk::readTree(work);
    desk::BoxAnswerer answer;
    finish();
    const auto box = answer.seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, GetParam().message(typed));
    desk::pump(500);
    EXPECT_EQ(desk::readTree(work), before) << "nothing made, no batch run";
    EXPECT_TRUE(form_editor_CreateQB->visible()) << "the review stays for Back";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FinishTypedPictures,
    testing::Values(TypedPictureCase{"Quote", "pics\\b\".jpg", qlby::quoteMessage},
                    TypedPictureCase{"Asterisk", "pics\\*.jpg", qlby::wildcardMessage},
                    TypedPictureCase{"QuestionMark", "pics\\?.jpg", qlby::wildcardMessage}),
    [](const testing::TestParamInfo<TypedPictureCase>& info) { return std::string(info.param.name); });

// Folders of users named outside the console's code page, or outside the
// ANSI one (made through the wide calls, as Windows makes them).
struct TemporaryCase {
    const char* name;
    const wchar_t* folder;
};
class FinishTemporaryFolders : public FinishTest, public testing::WithParamInterface<TemporaryCase> {};

// The user's temporary folder cannot be chosen freely, so names that would be refused for a CD
// root, such as one with a percent sign, have to work here. The batch must start, copy and delete
// itself whatever the folder is called.
TEST_P(FinishTemporaryFolders, AnyUsersTemporaryFolderRunsTheBatch)
{
    const std::wstring folder = kit::wideFromAnsi(work) + GetParam().folder + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    // Set through the wide call, because the ANSI one would lose letters outside its code page.
    // The fixture's temporary member still names the earlier folder, so the checks below use the
    // local wide path.
    SetEnvironmentVariableW(L"TMP", folder.c_str());
    SetEnvironmentVariableW(L"TEMP", folder.c_str());
    const std::string root = work + "CD\\";
    compose("time", root, picture("icon_32.ico", "i.ico"), picture("bg_600x450.jpg", "b.jpg"), "");
    desk::BoxAnswerer none(0, 1500);
    finish();
    EXPECT_FALSE(none.seen()) << "nothing refused, no step failed";
    const std::wstring batch = folder + L"qlby.bat";
    EXPECT_TRUE(desk::waitUntil([&] { return GetFileAttributesW(batch.c_str()) == INVALID_FILE_ATTRIBUTES; }, 20000))
        << "the batch deleted itself";
    EXPECT_EQ(readBytes(root + "_QLBY\\Welcome.jpg"), readBytes(work + "pics\\b.jpg"));
    EXPECT_EQ(readBytes(root + "_QLBY\\Autorun.ico"), readBytes(work + "pics\\i.ico"));
    EXPECT_TRUE(exists(root + "_QLBY\\qlby.exe"));
    // Searched by the file name alone, since the full path may have no ANSI spelling to pass on.
    EXPECT_TRUE(desk::waitUntil([&] { return !consoleOf("qlby.bat"); })) << "all went well: the console closes";
}

// The letters of the second folder exist in Windows-1252, while the third has two that do not, so
// its path cannot be passed on through ANSI calls at all.
INSTANTIATE_TEST_SUITE_P(
    Users, FinishTemporaryFolders,
    testing::Values(TemporaryCase{"percentAndAccent", L"tmp \u00E9%"},
                    TemporaryCase{"notInTheConsolesPage", L"Bj\u00F8rn Jo\u00E3o \u0152uvre"},
                    TemporaryCase{"notInTheAnsiPage", L"\u0141ukasz Dvo\u0159\u00E1k"}),
    [](const testing::TestParamInfo<TemporaryCase>& info) { return std::string(info.param.name); });

// Finish twice in one run, from the CD's own copies: the first Finish makes
// the folder, after which the composition names the CD's copies, so the
// second one copies nothing over them.
struct TwiceCase {
    const char* name;
    std::string (*background)(const std::string& root, const std::string& pics);
    std::string (*enter)(const std::string& root, const std::string& pics);
    const char* welcomeAfter;
    const char* enterAfter;
};
class FinishTwice : public FinishTest, public testing::WithParamInterface<TwiceCase> {};

// The first run may overwrite the very files the composition names. Repeating it with the old
// paths would swap the pictures back, so after each run the settings must name the CD's own
// copies, and the second run then has to leave all three files as they are.
TEST_P(FinishTwice, TheSecondFinishKeepsWhatTheFirstMadeByteForByte)
{
    const TwiceCase& c = GetParam();
    const std::string root = work + "CD\\";
    madeBefore(root);
    picture("enter_300x450.jpg", "new enter.jpg");
    const std::string pics = work + "pics\\";
    compose("click", root, root + "_QLBY\\Autorun.ico", c.background(root, pics), c.enter(root, pics));
    for (int run = 1; run <= 2; ++run) {
        // A new answerer for each run, since one watches for its 1.5 seconds from construction and
        // would be spent before the second Finish.
        desk::BoxAnswerer none(0, 1500);
        finish();
        ASSERT_TRUE(lastFinishIs(qlby::FinishCopies::succeeded)) << run;
        EXPECT_FALSE(none.seen()) << run;
        EXPECT_EQ(readBytes(root + "_QLBY\\Welcome.jpg"), readBytes(desk::fixture(c.welcomeAfter))) << run;
        EXPECT_EQ(readBytes(root + "_QLBY\\Enter.jpg"), readBytes(desk::fixture(c.enterAfter))) << run;
        EXPECT_EQ(readBytes(root + "_QLBY\\Autorun.ico"), readBytes(desk::fixture("icon_32.ico"))) << run;
        // The composition now names the CD's own copies.
        EXPECT_EQ(editor->ProjectSettings.BackgroundPath, root + "_QLBY\\Welcome.jpg") << run;
        EXPECT_EQ(editor->ProjectSettings.EnterPath, root + "_QLBY\\Enter.jpg") << run;
        EXPECT_EQ(editor->ProjectSettings.IconPath, root + "_QLBY\\Autorun.ico") << run;
        ASSERT_TRUE(batchRan(temporary + "qlby.bat")) << run;
        EXPECT_EQ(desk::readTree(temporary), Tree{}) << "nothing set aside is left behind, run " << run;
    }
    // The picture chosen from outside the CD is a source and must come through both runs
    // unchanged.
    EXPECT_EQ(readBytes(work + "pics\\new enter.jpg"), readBytes(desk::fixture("enter_300x450.jpg")));
}

// In the second case the old Enter.jpg becomes the background while a new picture takes its place:
// Welcome.jpg has to end as the 150x40 picture and Enter.jpg as the 300x450 one, although the
// former is read from the file the latter overwrites.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishTwice,
    testing::Values(TwiceCase{"picturesSwapped",
                              [](const std::string& r, const std::string&) { return r + "_QLBY\\Enter.jpg"; },
                              [](const std::string& r, const std::string&) { return r + "_QLBY\\Welcome.jpg"; },
                              "enter_150x40.jpg", "enter_600x450.jpg"},
                    TwiceCase{"oldEnterAsBackgroundAndANewEnter",
                              [](const std::string& r, const std::string&) { return r + "_QLBY\\Enter.jpg"; },
                              [](const std::string&, const std::string& p) { return p + "new enter.jpg"; },
                              "enter_150x40.jpg", "enter_300x450.jpg"}),
    [](const testing::TestParamInfo<TwiceCase>& info) { return std::string(info.param.name); });

// The pictures swapped while a viewer holds Enter.jpg open (others may read
// it, not write it): the copy onto it fails, the old Welcome.jpg lives on in
// what was set aside, a second Finish during the batch is refused, and
// Finish again once the viewer let go gives each file its picture.
TEST_F(FinishTest, AHeldFileLosesNoPictureAndFinishAgainMendsTheFolder)
{
    const std::string root = work + "CD\\";
    madeBefore(root);
    compose("click", root, root + "_QLBY\\Autorun.ico", root + "_QLBY\\Enter.jpg", root + "_QLBY\\Welcome.jpg");
    // Sharing for reading alone lets the batch set Enter.jpg aside but denies it the write, so the
    // copy onto Enter.jpg fails for as long as this handle is open.
    HANDLE viewer = CreateFileA((root + "_QLBY\\Enter.jpg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    finish();
    HWND console = nullptr;
    ASSERT_TRUE(desk::waitUntil([&] { return (console = consoleOf("qlby.bat")) != nullptr; }, 20000));
    // Welcome.jpg is copied before Enter.jpg, so once it holds the 150x40 picture the swap is half
    // done, and the old Welcome picture is no longer in the CD folder.
    ASSERT_TRUE(desk::waitUntil([&] { return readBytes(root + "_QLBY\\Welcome.jpg") ==
                                             readBytes(desk::fixture("enter_150x40.jpg")); }, 20000));
    desk::pump(1000);
    EXPECT_EQ(editor->LastFinish, qlby::FinishCopies::running);
    // The old Welcome.jpg, which only this CD held, is kept where the batch set it aside.
    const std::string kept = temporary + "qlby-5.tmp";
    EXPECT_EQ(readBytes(kept), readBytes(desk::fixture("enter_600x450.jpg")));
    EXPECT_FALSE(exists(temporary + "qlby-3.tmp")) << "its copy was made: not needed";
    {
        // The first batch still sits at its pause, and a second one could overwrite the picture
        // kept aside. Finish must refuse with its own message; the kept file is compared again
        // after this block to show it was left alone.
        BoxAnsweredByCommand refused;
        finish();
        const auto box = refused.seen();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, qlby::finishStillRunning);
        // The refusal leaves the review open, so it is closed here before the later Finish opens
        // it again.
        leaveReview();
    }
    EXPECT_EQ(readBytes(kept), readBytes(desk::fixture("enter_600x450.jpg"))) << "no second batch ran";
    BoxAnsweredByCommand failed;
    pressKeyIn(console);
    ASSERT_TRUE(lastFinishIs(qlby::FinishCopies::failed));
    const auto box = failed.seen();
    ASSERT_TRUE(box);
    // Here the second part of the pair is filled, in contrast to a failed copy with nothing set
    // aside: the message tells the user where the picture now lies.
    EXPECT_EQ(box->text, qlby::copiesFailedMessage({{root + "_QLBY\\Enter.jpg", kept}}));
    EXPECT_EQ(editor->ProjectSettings.BackgroundPath, root + "_QLBY\\Welcome.jpg");
    // The kept file is the last place that picture exists, so the setting has to follow it there.
    // The copy that did work already names the CD's own file. This is what lets the next Finish
    // complete the folder without the user choosing again.
    EXPECT_EQ(editor->ProjectSettings.EnterPath, kept);
    EXPECT_EQ(readBytes(kept), readBytes(desk::fixture("enter_600x450.jpg")));
    // The handle has to be closed before the next Finish, or the copy onto Enter.jpg would fail
    // once more.
    CloseHandle(viewer);
    desk::BoxAnswerer none(0, 1500);
    finish();
    ASSERT_TRUE(lastFinishIs(qlby::FinishCopies::succeeded));
    EXPECT_FALSE(none.seen());
    EXPECT_EQ(readBytes(root + "_QLBY\\Welcome.jpg"), readBytes(desk::fixture("enter_150x40.jpg")));
    EXPECT_EQ(readBytes(root + "_QLBY\\Enter.jpg"), readBytes(desk::fixture("enter_600x450.jpg")));
    EXPECT_EQ(editor->ProjectSettings.EnterPath, root + "_QLBY\\Enter.jpg");
    ASSERT_TRUE(batchRan(temporary + "qlby.bat"));
    // qlby-5.tmp served as the source of the third Finish. Once its copy is on the CD it must be
    // removed, though it came from an earlier batch.
    EXPECT_EQ(desk::readTree(temporary), Tree{}) << "what was kept is gone once copied";
}

// A folder where Finish writes a file, or chosen as a source: refused with
// its message before anything is written, the review left open.
struct InTheWayCase {
    const char* name;
    const char* kind;
    const char* folder;   // under the root, or "pics" for a source
    bool asBackground;    // the folder is the background picture's path
    std::string (*message)(std::string_view path);
};
class FinishFoldersInTheWay : public FinishTest, public testing::WithParamInterface<InTheWayCase> {};

// Copying onto a folder would put the file inside it, and copying from one would take its whole
// contents, so Finish has to notice both beforehand. The message names the folder without a
// backslash at its end.
TEST_P(FinishFoldersInTheWay, AreRefusedNamingThemAndNothingIsWritten)
{
    const InTheWayCase& c = GetParam();
    kit::replaceShellOpenForTests(recordShell);
    const std::string root = work + "CD\\";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "_QLBY\\").c_str(), nullptr);
    compose(c.kind, root, "", c.asBackground ? "" : picture("bg_600x450.jpg", "b.jpg"), "");
    std::string folder = root + c.folder;
    if (c.asBackground) {
        picture("bg_600x450.jpg", "b.jpg"); // the folder holds a picture
        folder = work + "pics";
        // The path is set after compose, which would otherwise try to load the folder as a
        // picture. The image itself comes from a real file, so the folder as a path is all there
        // is to object to.
        editor->ProjectSettings.BackgroundPath = folder;
        editor->img_Background.loadJpegFile(work + "pics\\b.jpg");
    } else {
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    const Tree before = desk::readTree(work);
    desk::BoxAnswerer answer;
    finish();
    const auto box = answer.seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, c.message(folder));
    EXPECT_EQ(desk::readTree(work), before) << "nothing written";
    EXPECT_EQ(shellCall.calls, 0);
    // A refusal is not a failed run: the state stays as it was before, with no batch started.
    EXPECT_EQ(editor->LastFinish, qlby::FinishCopies::notRun);
    leaveReview();
}

// The cases cover both ways a file gets onto the CD: Welcome.jpg and qlby.exe are made by the
// batch, Autorun.inf by Finish itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishFoldersInTheWay,
    testing::Values(InTheWayCase{"welcomeIsAFolder", "time", "_QLBY\\Welcome.jpg", false, qlby::folderInTheWayMessage},
                    InTheWayCase{"programIsAFolder", "none", "_QLBY\\qlby.exe", false, qlby::folderInTheWayMessage},
                    InTheWayCase{"autorunInfIsAFolder", "none", "Autorun.inf", false, qlby::folderInTheWayMessage},
                    InTheWayCase{"folderAsBackground", "time", "", true, qlby::folderAsSourceMessage}),
    [](const testing::TestParamInfo<InTheWayCase>& info) { return std::string(info.param.name); });

// Read-only, hidden and system files among those Finish replaces (a CD
// copied from a disc, an Autorun.inf some tool hid) are replaced; hidden and
// system are put back on the files Finish writes itself.
TEST_F(FinishTest, ReadOnlyHiddenAndSystemFilesAreReplaced)
{
    const std::string root = work + "CD\\";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "_QLBY\\").c_str(), nullptr);
    const std::vector<std::pair<std::string, DWORD>> files{
        {root + "Autorun.inf", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {root + "_QLBY\\qlby.ini", FILE_ATTRIBUTE_READONLY},
        {root + "_QLBY\\Welcome.jpg", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
        {root + "_QLBY\\qlby.exe", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM}};
    // The content is written before the attributes are set, because a read-only file could not be
    // written afterwards.
    for (const auto& [file, attributes] : files) {
        writeBytes(file, "old");
        ASSERT_TRUE(SetFileAttributesA(file.c_str(), attributes));
    }
    compose("time", root, "", picture("bg_600x450.jpg", "b.jpg"), "");
    desk::BoxAnswerer none(0, 1500);
    finish();
    ASSERT_TRUE(lastFinishIs(qlby::FinishCopies::succeeded));
    EXPECT_FALSE(none.seen());
    EXPECT_EQ(readBytes(root + "Autorun.inf"), "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n");
    EXPECT_EQ(readBytes(root + "_QLBY\\qlby.ini"), "time\r\n3\r\n225\r\n380\r\n..\\open me.cmd\r\n");
    EXPECT_EQ(readBytes(root + "_QLBY\\Welcome.jpg"), readBytes(work + "pics\\b.jpg"));
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    EXPECT_EQ(readBytes(root + "_QLBY\\qlby.exe"), readBytes(self));
    // GetFileAttributesA reports other flags too, such as the archive one, so the result is masked
    // down to the three this test is about.
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // Autorun.inf started with all three. Read-only had to go for the file to be replaced and
    // stays off; hidden and system come back, since Finish writes this file itself.
    EXPECT_EQ(GetFileAttributesA((root + "Autorun.inf").c_str()) & kept, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    // None of the three flags is left here. qlby.ini had just read-only, and Welcome.jpg and
    // qlby.exe come from the batch, which does not put back the hidden or system flag they had.
    for (const char* replaced : {"_QLBY\\qlby.ini", "_QLBY\\Welcome.jpg", "_QLBY\\qlby.exe"})
        EXPECT_EQ(GetFileAttributesA((root + replaced).c_str()) & kept, 0u) << replaced;
}

// A root so long that a copy would pass the path limit (Wine's interpreter
// then says "File name is too long." and reports success): refused before
// anything is written. One character less is made, and copies.
struct LimitCase {
    const char* name;
    // Windows' MAX_PATH of 260 counts the terminating zero, so 259 characters are the longest path
    // that fits and 260 is the first that does not.
    std::size_t iconPathLength; // of the root's _QLBY\Autorun.ico
    bool refused;
};
class FinishPathLimit : public FinishTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(FinishPathLimit, APathPastTheLimitIsRefusedOneAtTheLimitCopies)
{
    const LimitCase& c = GetParam();
    const std::string suffix = "_QLBY\\Autorun.ico";
    const std::size_t rootLength = c.iconPathLength - suffix.size();
    // Guards the unsigned subtraction in the next line, which would wrap to a huge count if the
    // work folder were already too long. It leaves room for at least two filler letters.
    ASSERT_GT(rootLength, work.size() + 2);
    // Pads the root to an exact length. The suffix has 17 characters, so for 259 the root needs
    // 242; with a work folder of 60 that makes 181 letters and the closing backslash: 60 + 181 + 1
    // = 242.
    const std::string root = work + std::string(rootLength - work.size() - 1, 'r') + "\\";
    ASSERT_EQ((root + suffix).size(), c.iconPathLength);
    compose("time", root, picture("icon_32.ico", "i.ico"), picture("bg_600x450.jpg", "b.jpg"), "");
    // The expected box gets ten seconds to appear, while its absence is judged after 1.5, which
    // keeps the good case quick.
    desk::BoxAnswerer answer(0, c.refused ? 10000 : 1500);
    finish();
    if (c.refused) {
        const auto box = answer.seen();
        ASSERT_TRUE(box);
        // Autorun.ico and Welcome.jpg are equally long, so both pass the limit here; the message
        // names the icon, the first of the copies.
        EXPECT_EQ(box->text, qlby::tooLongMessage(root + suffix));
        EXPECT_FALSE(exists(root));
        EXPECT_EQ(desk::readTree(temporary), Tree{});
        leaveReview();
        return;
    }
    ASSERT_TRUE(lastFinishIs(qlby::FinishCopies::succeeded));
    EXPECT_FALSE(answer.seen());
    EXPECT_EQ(readBytes(root + suffix), readBytes(work + "pics\\i.ico"));
    EXPECT_EQ(readBytes(root + "_QLBY\\Welcome.jpg"), readBytes(work + "pics\\b.jpg"));
    removeFolder(root);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishPathLimit,
                         testing::Values(LimitCase{"atTheLimit", 259, false}, LimitCase{"pastTheLimit", 260, true}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// A temporary folder that is not there, or is a file: the batch could not
// be made, so nothing is written and the message names the folder.
struct TemporaryFolderCase {
    const char* name;
    bool isAFile;
};
class FinishUnusableTemporaryFolder : public FinishTest, public testing::WithParamInterface<TemporaryFolderCase> {};

TEST_P(FinishUnusableTemporaryFolder, IsRefusedNamingItBeforeAnythingIsWritten)
{
    kit::replaceShellOpenForTests(recordShell);
    const std::string folder = work + "temporary";
    // Written without the closing backslash, so the file takes the very name that the next line
    // uses as a folder. In the other case nothing of that name exists at all.
    if (GetParam().isAFile)
        writeBytes(folder, "a file");
    useTemporaryFolder(folder + "\\");
    const std::string root = work + "CD\\";
    compose("none", root, "", "", "");
    // Includes the file standing in for the folder, so the later comparison also shows that Finish
    // did not replace it with a folder.
    const Tree before = desk::readTree(work);
    desk::BoxAnswerer answer;
    finish();
    const auto box = answer.seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, qlby::temporaryFolderMessage(folder + "\\"));
    EXPECT_EQ(desk::readTree(work), before) << "no folder, no Autorun.inf";
    EXPECT_EQ(shellCall.calls, 0);
    leaveReview();
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishUnusableTemporaryFolder,
                         testing::Values(TemporaryFolderCase{"missing", false}, TemporaryFolderCase{"aFile", true}),
                         [](const testing::TestParamInfo<TemporaryFolderCase>& info) { return std::string(info.param.name); });

// A picture file changed after it was chosen (by another program, or by a
// copy of an earlier Finish): what the editor shows is not what would be
// copied, so Finish refuses and says which file.
TEST_F(FinishTest, APictureChangedSinceItWasChosenIsRefused)
{
    kit::replaceShellOpenForTests(recordShell);
    const std::string root = work + "CD\\";
    compose("click", root, "", picture("bg_600x450.jpg", "b.jpg"), picture("enter_150x40.jpg", "e.jpg"));
    // The editor still shows the 150x40 button loaded by compose, while the file now holds a
    // picture of another size. Finish has to compare the two and not trust the path.
    CopyFileA(desk::fixture("enter_601x40.jpg").c_str(), (work + "pics\\e.jpg").c_str(), FALSE);
    desk::BoxAnswerer answer;
    finish();
    const auto box = answer.seen();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, qlby::pictureChangedMessage(work + "pics\\e.jpg"));
    EXPECT_FALSE(exists(root));
    EXPECT_EQ(shellCall.calls, 0);
    leaveReview();
}

// The batch on the real interpreter, started as Finish starts it: a copy
// that is not made shows in the exit code also where the interpreter itself
// reports success (a destination that is a folder, a source that is one, a
// path past the limit), and a source that cannot be set aside stops every
// copy before anything is overwritten.
struct BatchRunCase {
    const char* name;
    // Both arrays follow the batch's order of icon, background, enter picture and program, so the
    // second entry is worth 2 in the exit code and the fourth 8.
    std::array<bool, qlby::copyCount> copy;
    std::array<bool, qlby::copyCount> setAside;
    std::array<const char*, 8> arguments; // under the test's folder; "" for none
    unsigned long exitCode;
    std::vector<std::string> made;    // files there afterwards, each the copy of b.jpg
    std::vector<std::string> notMade; // files not there afterwards
};
class FinishBatchRuns : public FinishTest, public testing::WithParamInterface<BatchRunCase> {};

// Calls writeCopyBatch and kit::shellStart directly, without the review, so that plans and paths
// Finish would refuse can still be put to the batch. This tests the batch's own checks and not
// those made before it.
TEST_P(FinishBatchRuns, EveryCopyNotMadeShowsInTheExitCode)
{
    const BatchRunCase& c = GetParam();
    picture("bg_600x450.jpg", "b.jpg");
    // A folder with two pictures, so that using it as a source makes Copy join them into one file.
    // That looks like success to the interpreter and is caught by comparing the sizes.
    CreateDirectoryA((work + "pics\\two\\").c_str(), nullptr);
    picture("enter_150x40.jpg", "two\\one.jpg");
    picture("bg_600x450.jpg", "two\\two.jpg");
    CreateDirectoryA((work + "out\\").c_str(), nullptr);
    CreateDirectoryA((work + "out\\folder.jpg").c_str(), nullptr);
    qlby::CopyPlan plan;
    plan.copy = c.copy;
    plan.setAside = c.setAside;
    const auto batch = qlby::writeCopyBatch(kit::temporaryFolderW(), plan);
    ASSERT_TRUE(batch);
    std::string arguments;
    for (const char* argument : c.arguments) {
        // An unused path still becomes a pair of quotes, since dropping it would shift the later
        // parameters: for the Welcome.jpg copy the list must start with "" "" so that its source
        // arrives as %3. LONG is replaced by 300 letters, enough to pass the path limit wherever
        // the work folder lies.
        std::string path = *argument ? work + argument : "";
        if (path.find("LONG") != std::string::npos)
            path.replace(path.find("LONG"), 4, std::string(300, 'n'));
        arguments += (arguments.empty() ? "\"" : " \"") + path + "\"";
    }
    kit::ShellStart started = kit::shellStart(nullptr, batch->path, kit::wideFromAnsi(arguments));
    ASSERT_TRUE(started.started);
    ASSERT_TRUE(started.process) << "the shell gives the batch's process";
    // A failed copy holds the console open for a key.
    ASSERT_TRUE(desk::waitUntil(
        [&] {
            // The moment the pause begins cannot be seen from outside, so a key is posted at each
            // poll while the console is up. The zero timeout makes the wait a mere look at whether
            // the process has ended.
            if (const HWND console = consoleOf("qlby.bat"))
                pressKeyIn(console);
            return WaitForSingleObject(started.process.get(), 0) == WAIT_OBJECT_0;
        },
        30000));
    DWORD code = 0;
    // Read only after the process has ended; before that Windows would report it as still active
    // and not give the batch's code.
    ASSERT_TRUE(GetExitCodeProcess(started.process.get(), &code));
    EXPECT_EQ(code, c.exitCode);
    for (const std::string& file : c.made)
        EXPECT_EQ(readBytes(work + file), readBytes(work + "pics\\b.jpg")) << file;
    for (const std::string& file : c.notMade)
        EXPECT_FALSE(exists(work + file)) << file;
    ASSERT_TRUE(batchRan(kit::ansiPathOf(batch->path).value_or("")));
    EXPECT_EQ(desk::readTree(temporary), Tree{}) << "nothing set aside is left when nothing was overwritten";
}

// Exit codes are sums of the copies that were not made: 2 for Welcome.jpg, 1 for the icon, 4 for
// Enter.jpg. When setting a source aside fails, 16 is added and no copy is tried, so with
// Welcome.jpg and Enter.jpg planned the result is 16 + 2 + 4 = 22. For the folder cases no file is
// listed as absent, because Copy may well leave something behind there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishBatchRuns,
    testing::Values(
        BatchRunCase{"made", {false, true, false, false}, {}, {"", "", "pics\\b.jpg", "out\\Welcome.jpg", "", "", "", ""},
                     0, {"out\\Welcome.jpg"}, {}},
        BatchRunCase{"destinationIsAFolder", {false, true, false, true}, {},
                     {"", "", "pics\\b.jpg", "out\\folder.jpg", "", "", "pics\\b.jpg", "out\\qlby.exe"}, 2,
                     {"out\\qlby.exe"}, {}},
        BatchRunCase{"sourceIsAFolder", {false, true, false, false}, {},
                     {"", "", "pics\\two", "out\\Welcome.jpg", "", "", "", ""}, 2, {}, {}},
        BatchRunCase{"pastThePathLimit", {true, false, true, false}, {},
                     {"pics\\b.jpg", "out\\LONG.ico", "", "", "pics\\b.jpg", "out\\Enter.jpg", "", ""}, 1,
                     {"out\\Enter.jpg"}, {}},
        BatchRunCase{"missingSource", {false, false, true, false}, {},
                     {"", "", "", "", "pics\\gone.jpg", "out\\Enter.jpg", "", ""}, 4, {}, {"out\\Enter.jpg"}},
        BatchRunCase{"asideFails", {false, true, true, false}, {false, false, true, false},
                     {"", "", "pics\\b.jpg", "out\\Welcome.jpg", "pics\\gone.jpg", "out\\Enter.jpg", "", ""}, 16 + 6,
                     {}, {"out\\Welcome.jpg", "out\\Enter.jpg"}}),
    [](const testing::TestParamInfo<BatchRunCase>& info) { return std::string(info.param.name); });

// A file's identity carries the serial number of the volume it lies on:
// two volumes can hold files of the same number.
TEST_F(FinishTest, AFilesIdentityHoldsItsVolumesSerialNumber)
{
    const std::string file = picture("bg_600x450.jpg", "b.jpg");
    const auto identity = kit::fileIdentity(file);
    ASSERT_TRUE(identity);
    DWORD serial = 0;
    // The first three characters are the root of the drive, such as "C:\", the form this call
    // expects. The work folder therefore has to lie on a drive with a letter.
    ASSERT_TRUE(GetVolumeInformationA((file.substr(0, 3)).c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    ASSERT_NE(serial, 0u) << "the test needs a volume with a serial number";
    EXPECT_EQ(identity->volume, serial);
    // An inserted "." and other letter case must lead to the same identity. Recognizing a file
    // under another spelling is what the remake cases with other names rely on.
    EXPECT_EQ(kit::fileIdentity(work + "pics\\.\\B.JPG"), identity) << "the same file by another name";
    EXPECT_NE(kit::fileIdentity(work + "pics"), identity);
}

} // namespace
