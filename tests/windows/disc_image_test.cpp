// "Disc Image" on real windows: the image of a CD folder opened in the
// editor, placed by the save dialog, shown in the Explorer; the folders it
// refuses and why; the names refused or warned about before anything is
// written; the progress window moving, answering, and its Cancel removing
// the unfinished image while an older file at that place stays.
#include <gtest/gtest.h>

#include "desktop.h"
#include "file_tree.h"
#include "window_checks.h"
#include "create/unit_DiscImage.h"
#include "create/unit_Editor_CreateQB.h"
#include "editor/unit_Editor.h"
#include "kit/file.h"
#include "kit/progress_bar.h"
#include "kit/system_libraries.h"
#include "kit/system_path.h"
#include "test_form.h"
#include "dialog_answers.h"

#include <commctrl.h>
#include <commdlg.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using desk::folderEntry;
using desk::Tree;

// The caption formCaptioned looks for; that helper skips class #32770, so a message box can't be
// taken for the progress window.
constexpr const char* progressTitle = "Disc Image";

// Content of a fixture file as raw bytes, so the pictures in the test's CD folder are real ones.
std::string fixtureBytes(const char* name)
{
    return desk::readBytes(desk::fixture(name));
}

// A click CD as Finish leaves it, with the user's own files beside it.
Tree clickCd()
{
    // The name of the last folder is cut after \xDF because a hex escape takes in every hex digit
    // that follows, and the next letter, e, is one.
    return {{"Autorun.inf", "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\Autorun.ico\"\r\n"},
            {"_QLBY\\", folderEntry},
            {"_QLBY\\qlby.ini", "click\r\n3\r\n214\r\n171\r\n..\\Lies mich (1).txt\r\n"},
            {"_QLBY\\qlby.exe", "MZ not really a program"},
            {"_QLBY\\Enter.jpg", fixtureBytes("enter_150x40.jpg")},
            {"_QLBY\\Welcome.jpg", fixtureBytes("bg_600x450.jpg")},
            {"_QLBY\\Autorun.ico", fixtureBytes("icon_32.ico")},
            {"Lies mich (1).txt", "hallo"},
            {"Bilder & Gr\xFC\xDF" "e\\", folderEntry},
            {"Bilder & Gr\xFC\xDF" "e\\Strand! ^(caf\xE9).txt", "sand"}};
}

// What the shell was asked to open.
std::vector<std::pair<std::wstring, std::wstring>> opened;
// Takes the place of the shell while a test runs: no Explorer starts, the request is only noted in
// `opened`.
bool recordOpen(HWND, const std::wstring& file, const wchar_t* parameters)
{
    // A wstring cannot be built from a null pointer, so missing parameters are noted as empty
    // text.
    opened.emplace_back(file, parameters ? parameters : L"");
    return true;
}

// Gives each test a folder of its own, a visible editor and the recording shell. The state that
// outlives a test (the shell hook, `opened`, the global form pointers, the files on disk) is reset
// here by hand, in the constructor or the destructor.
struct DiscImageTest : KitTest {
    Tform_Editor* editor = nullptr;
    std::string work; // this test's own folder, with the backslash

    DiscImageTest()
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test is named like "SaysWhatIsMissingAndWritesNothing/copyFailed", and
        // the slash would count as a path separator; only "copyFailed" is kept. Without a slash
        // rfind gives npos, npos + 1 is 0, and the whole name stays.
        work = kit::temporaryFolder() + "qlby-disc\\" + name.substr(name.rfind('/') + 1) + "\\";
        // A run that was broken off may have left files here, and an old image would spoil the
        // checks on what was written.
        desk::removeTree(work);
        // CreateDirectory makes one level at a time, so the shared parent comes first. From the
        // second test on it may exist already, which makes the call fail without harm.
        CreateDirectoryA((kit::temporaryFolder() + "qlby-disc\\").c_str(), nullptr);
        CreateDirectoryA(work.c_str(), nullptr);
        // The list is shared by all tests of the program; requests of an earlier test would be
        // counted in this one.
        opened.clear();
        kit::replaceShellOpenForTests(recordOpen);
        application.createForm(editor);
        // createForm fills only the member `editor`; the global pointer has to be set separately.
        form_Editor = editor;
        editor->show();
        desk::waitUntil([&] { return editor->visible(); });
        desk::pump(100);
    }
    ~DiscImageTest() override
    {
        // Takes recordOpen out again, so that later tests don't run with this fixture's recorder.
        kit::replaceShellOpenForTests(nullptr);
        // The global pointers must not carry over to the next test, whose forms are different
        // ones.
        form_Editor = nullptr;
        form_DiscImage = nullptr;
        form_editor_CreateQB = nullptr;
        desk::removeTree(work);
    }
    // A CD folder of this test, opened in the editor as a drop opens it.
    std::string openedCd(const std::string& name, const Tree& tree)
    {
        // The closing backslash matters: the tests append file names directly to the returned
        // root, and CDRootPath is expected to equal it.
        const std::string root = work + name + "\\";
        CreateDirectoryA(root.c_str(), nullptr);
        desk::writeTree(root, tree);
        desk::BoxAnswerer unexpected(0, 500);
        // The wide path is made byte by byte, which is right only for ASCII. So `name` and the
        // temporary folder have to be ASCII; the names inside the tree need not be.
        editor->OpenCDFolder(kit::SystemPath{root, std::wstring(root.begin(), root.end())});
        // EXPECT and not ASSERT: a failing ASSERT does a bare return, which does not compile in a
        // function that returns a string.
        EXPECT_FALSE(unexpected.seen()) << "the folder opens";
        EXPECT_EQ(editor->ProjectSettings.CDRootPath, root);
        return root;
    }
    // Runs "Disc Image" while `drive` answers its windows on a thread of its own.
    void runCommand(const std::function<void()>& drive, bool byShortcut = false)
    {
        std::atomic<bool> driven = false;
        // The command opens modal windows on the test's thread and does not come back until they
        // are closed, so the answers have to come from a second thread.
        std::thread driver([&] {
            drive();
            driven = true;
        });
        // A key press goes to the foreground window and arrives as a message, so here the test's
        // thread has to bring the editor to the front and then keep handling messages until
        // `drive` is through.
        if (byShortcut) {
            SetForegroundWindow(editor->handle());
            desk::pump(50);
            desk::pressCtrlKey('I');
            desk::waitUntil([&] { return driven.load(); }, 120000);
            desk::pump(200);
        } else {
            // This call returns only when the command is over. `drive` therefore has to answer
            // every window that comes up, also when a check has already gone wrong, or the test
            // hangs here.
            application.guard([&] { editor->mnu_DiscImageClick(); });
        }
        // The thread uses `driven` and the caller's locals by reference, so it has to end before
        // they go. After the join the test can read what `drive` stored there without a lock.
        driver.join();
    }
    std::vector<std::string> imagesInWork() const
    {
        std::vector<std::string> found = desk::filesMatching(work, "*.iso");
        // Temporary files count as well, so an unfinished image left behind shows up in the list
        // just like a finished one.
        for (const std::string& tmp : desk::filesMatching(work, "*.tmp"))
            found.push_back(tmp);
        return found;
    }
    // The state the editor has to be back in however the command ended: written, refused or
    // cancelled.
    void expectUnlocked()
    {
        EXPECT_EQ(editor->DragState, qlby::dsIdle);
        EXPECT_TRUE(editor->mnu_DiscImage.enabled());
        EXPECT_TRUE(editor->mnu_CreateQB.enabled());
    }
};

TEST_F(DiscImageTest, CtrlIImagesTheOpenedFolderBesideItAndShowsTheImageSelectedInTheExplorer)
{
    const std::string root = openedCd("Ferien & Freunde", clickCd());
    const std::string image = work + "Ferien & Freunde.iso";
    desk::SaveDialogSeen dialog;
    std::optional<std::string> done;
    bool lockedMeanwhile = false;
    runCommand(
        [&] {
            dialog = desk::answerSaveDialog(std::nullopt);
            // Read between Save and the answer to the last box. The command is still waiting for
            // that answer, so the lock must be on at this moment.
            lockedMeanwhile = editor->DragState == qlby::dsLocked;
            done = desk::answerBox(IDYES);
        },
        true);
    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.name, "Ferien & Freunde.iso");
    // The dialog gives its folder without the closing backslash, and Windows paths ignore case.
    EXPECT_STRCASEEQ(dialog.folder.c_str(), work.substr(0, work.size() - 1).c_str());
    EXPECT_TRUE(lockedMeanwhile) << "the editor is locked while the command's windows are up";
    ASSERT_TRUE(kit::fileExists(image));
    const std::string bytes = desk::readBytes(image);
    // An ISO 9660 image is made of 2048-byte sectors. The first 16 are the system area, so the
    // primary volume descriptor starts at byte 32768, with "CD001" at its offset 1 and the volume
    // label at offset 40.
    ASSERT_GT(bytes.size(), 20u * 2048);
    EXPECT_EQ(bytes.size() % 2048, 0u);
    EXPECT_EQ(bytes.substr(16 * 2048 + 1, 5), "CD001");
    // The label allows capitals, digits and underscores: space, ampersand and space each become an
    // underscore, hence three in a row.
    EXPECT_EQ(bytes.substr(16 * 2048 + 40, 16), "FERIEN___FREUNDE") << "the label qlbyiso gives the folder";
    ASSERT_TRUE(done);
    EXPECT_NE(done->find(image + "\n"), std::string::npos) << *done;
    std::string grouped = std::to_string(bytes.size());
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes 1234,567 at i = 4, then 1,234,567 at i = 1. The index is signed because the
    // next step is -2, which ends the loop.
    for (int i = static_cast<int>(grouped.size()) - 3; i > 0; i -= 3)
        grouped.insert(static_cast<std::size_t>(i), ",");
    EXPECT_NE(done->find(" (" + grouped + " bytes)\n"), std::string::npos) << *done;
    EXPECT_NE(done->find("Show it in the Explorer?"), std::string::npos) << *done;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, L"explorer.exe");
    // The path holds spaces and an ampersand, so it must be quoted after "/select,".
    EXPECT_EQ(opened[0].second, L"/select,\"" + std::wstring(image.begin(), image.end()) + L"\"");
    EXPECT_EQ(imagesInWork(), std::vector<std::string>{"Ferien & Freunde.iso"}) << "no temporary file is left";
    expectUnlocked();
}

TEST_F(DiscImageTest, NoShowsNoExplorerAndAnotherPlaceFromTheDialogIsTaken)
{
    openedCd("CD", clickCd());
    const std::string other = work + "elsewhere.iso";
    std::optional<std::string> done;
    runCommand([&] {
        desk::answerSaveDialog(other);
        done = desk::answerBox(IDNO);
    });
    ASSERT_TRUE(done);
    EXPECT_TRUE(kit::fileExists(other));
    EXPECT_FALSE(kit::fileExists(work + "CD.iso"));
    EXPECT_TRUE(opened.empty()) << "no Explorer";
    // Cancel in the dialog writes nothing.
    DeleteFileA(other.c_str());
    // A second run with the same editor; the image of the first was deleted so that an empty list
    // proves Cancel wrote nothing.
    desk::SaveDialogSeen seen;
    runCommand([&] { seen = desk::answerSaveDialog(std::nullopt, false); });
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(imagesInWork().empty());
    expectUnlocked();
}

// One reason for refusing a complete CD folder. The test puts `finish` and the change into the
// editor by hand, without running Finish.
struct NotReady {
    const char* name;
    qlby::FinishCopies finish;
    bool changeAfterOpening;
    const char* english; // a part of the message's English half
};

// googletest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const NotReady& c, std::ostream* out)
{
    *out << c.name;
}

class DiscImageNotReady : public DiscImageTest, public testing::WithParamInterface<NotReady> {};

TEST_P(DiscImageNotReady, SaysWhatIsMissingAndWritesNothing)
{
    const std::string root = openedCd("CD", clickCd());
    // Set after the folder is opened, so the case's state is what the command finds.
    editor->LastFinish = GetParam().finish;
    if (GetParam().changeAfterOpening)
        editor->ProjectSettings.EnterX += 1; // as a drag leaves it
    std::optional<std::string> box;
    bool dialog = false;
    runCommand([&] {
        box = desk::answerBox(IDOK);
        // That no dialog comes can only be shown by waiting a while, so this wait is half a second
        // instead of the default ten.
        dialog = desk::waitForDialog(desk::saveTitle, 500) != nullptr;
    });
    ASSERT_TRUE(box) << "a message";
    EXPECT_NE(box->find(GetParam().english), std::string::npos) << *box;
    EXPECT_NE(box->find(root), std::string::npos) << *box;
    EXPECT_FALSE(dialog) << "no save dialog";
    EXPECT_TRUE(imagesInWork().empty());
    expectUnlocked();
}

// The last argument turns `name` into the end of the test's name, which must be unique and hold
// only letters, digits and underscores. The fixture also names the test's folder after it. The
// first and last case make the same change and differ only in whether Finish had succeeded, which
// decides the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscImageNotReady,
    testing::Values(NotReady{"changedWithoutFinish", qlby::FinishCopies::notRun, true, "press \"Finish\""},
                    NotReady{"copiesRunning", qlby::FinishCopies::running, false, "still running"},
                    NotReady{"copyFailed", qlby::FinishCopies::failed, false, "a copy of \"Finish\" failed"},
                    NotReady{"changedSinceFinish", qlby::FinishCopies::succeeded, true, "changed since \"Finish\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscImageTest, AFolderNotCompleteAsksForFinishFirst)
{
    // The composition's folder lacks the program Finish copies.
    const std::string root = openedCd("CD", clickCd());
    // Deleted after opening, so the command has to look at the disk when it runs and not rely on
    // what was there at opening.
    DeleteFileA((root + "_QLBY\\qlby.exe").c_str());
    std::optional<std::string> box;
    runCommand([&] { box = desk::answerBox(IDOK); });
    ASSERT_TRUE(box);
    EXPECT_NE(box->find("press \"Finish\" in \"Create CD-Quillbay\" first"), std::string::npos) << *box;
    EXPECT_NE(box->find("zuerst"), std::string::npos) << *box;
    // A fresh composition whose folder was never made.
    editor->ProjectSettings.CDRootPath = work + "never\\";
    box.reset();
    runCommand([&] { box = desk::answerBox(IDOK); });
    ASSERT_TRUE(box);
    EXPECT_NE(box->find("press \"Finish\""), std::string::npos) << *box;
    EXPECT_TRUE(imagesInWork().empty());
}

TEST_F(DiscImageTest, ANameTheImageCannotHoldIsRefusedByNameBeforeTheSaveDialog)
{
    const std::string root = openedCd("CD", clickCd());
    // 104 characters are refused outright, while the 87 of the next test only bring a warning.
    const std::string name(104, 'x');
    desk::writeBytes(root + "Bilder & Gr\xFC\xDF" "e\\" + name, "too long");
    std::optional<std::string> box;
    bool dialog = false;
    runCommand([&] {
        box = desk::answerBox(IDOK);
        dialog = desk::waitForDialog(desk::saveTitle, 500) != nullptr;
    });
    ASSERT_TRUE(box);
    const std::string path = root + "Bilder & Gr\xFC\xDF" "e\\" + name;
    // The message has a German half, an empty line, then the English half. Searching from `split`
    // on makes sure the text found below belongs to the English one.
    const std::size_t split = box->find("\n\n");
    ASSERT_NE(split, std::string::npos) << *box;
    EXPECT_NE(box->find("Es wurde kein CD-Abbild geschrieben"), std::string::npos) << *box;
    EXPECT_NE(box->find(path), std::string::npos) << "the German half names the file: " << *box;
    EXPECT_NE(box->find("No disc image was written:\n" + path + ": the name is 104 characters long", split),
              std::string::npos)
        << *box;
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(imagesInWork().empty());
    expectUnlocked();
}

TEST_F(DiscImageTest, LongNamesAreShownOnceBeforeWritingAndNoWritesNothing)
{
    const std::string root = openedCd("CD", clickCd());
    // 76 letters and the 11 characters of the ending make 87, the number the warning has to state;
    // the 80 is just part of the name.
    const std::string name = std::string(76, 'y') + " (80 units)";
    desk::writeBytes(root + name, "long");
    std::optional<std::string> warning;
    std::optional<std::string> second;
    runCommand([&] {
        desk::answerSaveDialog(std::nullopt);
        warning = desk::answerBox(IDNO);
        // After No the command should be finished; a short wait is enough to catch a further box.
        second = desk::answerBox(IDOK, 800);
    });
    ASSERT_TRUE(warning);
    EXPECT_NE(warning->find(root + name + ": the name is 87 characters long, more than Joliet's 64"),
              std::string::npos)
        << *warning;
    EXPECT_NE(warning->find("Write it all the same?"), std::string::npos) << *warning;
    EXPECT_FALSE(second) << "nothing more is asked or said";
    EXPECT_TRUE(imagesInWork().empty()) << "nothing written";

    std::optional<std::string> done;
    // The same folder once more, now answered with Yes: the warning comes first, then the question
    // about the Explorer.
    runCommand([&] {
        desk::answerSaveDialog(std::nullopt);
        warning = desk::answerBox(IDYES);
        done = desk::answerBox(IDNO);
    });
    ASSERT_TRUE(done);
    EXPECT_NE(done->find("The disc image is ready"), std::string::npos) << *done;
    EXPECT_TRUE(kit::fileExists(work + "CD.iso"));
}

// A folder of a few hundred MB (files with nothing written in them, which
// the disk keeps sparse): long enough to watch the bar and to cancel.
TEST_F(DiscImageTest, TheBarMovesTheWindowAnswersAndCancelRemovesThePartialImageKeepingTheOlderOne)
{
    const std::string root = openedCd("Big", clickCd());
    for (int i = 1; i <= 3; ++i) {
        const std::string path = root + "Film " + std::to_string(i) + ".bin";
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER size{};
        size.QuadPart = 200ll << 20; // the disk keeps it sparse
        // Moving the pointer past the end and setting the end there gives the file its length
        // without writing any data.
        SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
        // The file was opened with share mode 0, so nobody else can read it until this handle is
        // closed.
        CloseHandle(file);
    }
    const std::string image = work + "Big.iso";
    // Stands at the very path the dialog proposes. It brings up the question about replacing and
    // has to survive the cancelled run.
    desk::writeBytes(image, "an older image");

    std::vector<int> positions;
    std::string file, bytes;
    bool answered = false, windowGone = false;
    bool replace = false;
    std::optional<std::string> afterCancel, answerBoxAfterwards;
    runCommand([&] {
        replace = desk::answerSaveDialog(std::nullopt, true, true).shown; // asked before the file is replaced
        HWND window = nullptr;
        desk::waitWithoutMessages([&] { return (window = desk::formCaptioned(progressTitle)) != nullptr; }, 10000);
        // Without a progress window there is nothing to measure, but the closing question still
        // has to be answered, or the command on the other thread would never return. `positions`
        // stays empty, which fails the test further down.
        if (!window) {
            answerBoxAfterwards = desk::answerBox(IDNO, 120000); // lets the run end
            return;
        }
        const HWND bar = desk::descendantWhere(window, [](HWND w) { return desk::className(w) == PROGRESS_CLASSA; });
        const auto position = [&] {
            DWORD_PTR at = 0;
            SendMessageTimeoutA(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 1000, &at);
            return static_cast<int>(at);
        };
        // Until the bar has moved from where it was first seen (under load the
        // first look may come late) and is past a twentieth.
        for (int i = 0; i < 400 && (positions.size() < 2 || positions.back() <= positions.front() || positions.back() < 50);
             ++i) {
            // The bar has 1000 steps, so 50 is a twentieth. A first look at 0 means waiting until
            // 50; a first look at 120 means waiting for 121 or more. After 400 looks the loop
            // gives up and the checks below judge what was seen.
            positions.push_back(position());
            std::this_thread::sleep_for(10ms);
        }
        DWORD_PTR ignored = 0;
        // WM_NULL does nothing, so a reply within 250 ms shows just that the window's thread
        // handles messages while the image is being written.
        answered = SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 250, &ignored) != 0;
        // The labels are read before the click, while the window is still up.
        file = desk::textOf(form_DiscImage->lbl_File.handle());
        bytes = desk::textOf(form_DiscImage->lbl_Bytes.handle());
        RECT r{};
        GetWindowRect(form_DiscImage->btn_Cancel.handle(), &r);
        // A real mouse click in the middle of the button, in screen coordinates, and not a message
        // sent to it: the window has to take user input during the writing.
        desk::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        windowGone = desk::waitWithoutMessages([&] { return !IsWindowVisible(window); }, 3000);
        afterCancel = desk::answerBox(IDOK, 800);
    });
    ASSERT_TRUE(replace);
    // ASSERT, because front() and back() below must not be called on an empty list.
    ASSERT_GE(positions.size(), 2u) << "the progress window";
    EXPECT_LT(positions.front(), positions.back()) << "the bar moves";
    EXPECT_LT(positions.back(), 1000) << "cancelled before the end";
    EXPECT_TRUE(answered) << "the window answers while the image is written";
    EXPECT_NE(file.find(root + "Film "), std::string::npos) << file;
    EXPECT_NE(bytes.find(" MB of "), std::string::npos) << bytes;
    // The three films make exactly 600 MB; the small files of clickCd only change the digits after
    // the point.
    EXPECT_NE(bytes.find(" MB of 600."), std::string::npos) << "the whole: three files of 200 MB and the rest " << bytes;
    EXPECT_TRUE(windowGone) << "Cancel ends the writing";
    EXPECT_FALSE(afterCancel) << "nothing to say after Cancel";
    EXPECT_EQ(desk::readBytes(image), "an older image");
    EXPECT_EQ(imagesInWork(), std::vector<std::string>{"Big.iso"}) << "the unfinished image went";
    expectUnlocked();
}

// The kit's progress bar, once.
struct ProgressBarForm : kit::Form {
    explicit ProgressBarForm(kit::Application& application) : kit::Form(application, {.clientWidth = 300, .clientHeight = 60, .caption = "Bar"}) {}
    kit::ProgressBar bar{*this, {.bounds = {10, 10, 280, 20}}};
};

TEST_F(KitTest, AProgressBarShowsThePartDoneInAThousandSteps)
{
    ProgressBarForm* form = nullptr;
    application.createForm(form);
    // The bar has to keep this value and hand it to its window when that is made: 1 of 4 is 250 of
    // 1000.
    form->bar.setDone(1, 4); // before its window exists
    form->show();
    desk::pump(50);
    const HWND bar = form->bar.handle();
    EXPECT_EQ(desk::className(bar), PROGRESS_CLASSA);
    // With FALSE as its first parameter PBM_GETRANGE returns the upper limit.
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 1000);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 250);
    struct Case {
        std::uint64_t done, total;
        int position;
    };
    // Nothing of nothing is 0, not a division by zero, and more than the whole stays at 1000.
    // Parts are rounded down: 999 of a million is 0.999 steps and shows 0, and one byte short of
    // the largest total shows 999, so a full bar means done.
    const Case cases[] = {
        {0, 0, 0},
        {3, 4, 750},
        {4, 4, 1000},
        {9, 4, 1000},
        {999, 1000000, 0},
        {1000, 1000000, 1},
        {std::uint64_t(1) << 62, UINT64_MAX, 250}, // beyond what done * 1000 holds
        {UINT64_MAX - 1, UINT64_MAX, 999},
    };
    // All cases use the same bar, so it also has to go back, as from 1000 to 0 between the fourth
    // and the fifth.
    for (const Case& c : cases) {
        form->bar.setDone(c.done, c.total);
        EXPECT_EQ(form->bar.position(), c.position) << c.done << " of " << c.total;
        EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), c.position) << c.done << " of " << c.total;
    }
}

} // namespace
