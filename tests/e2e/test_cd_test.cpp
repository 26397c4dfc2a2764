// "Test CD" end to end: the editor started on a CD folder plays its welcome
// screen by F5, and that screen is the one the same folder shows when it is
// played from the CD drive, pixel for pixel, for each kind; the test opens
// nothing and starts no process, and its end box says what the CD would do.
#include <gtest/gtest.h>

#include "cd_folder.h"
#include "desktop.h"
#include "editor_driver.h"
#include "window_checks.h"
#include "startup/program_caption.h"

#include <tlhelp32.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// The processes whose parent is `parent`. Wine hands a process ID on again
// soon after its process ends, so a process of another test may name a
// parent that had this ID before: only those that appear count.
std::set<DWORD> childProcesses(DWORD parent)
{
    std::set<DWORD> children;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return {0}; // a child that cannot be ruled out
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent)
            children.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}

struct Composition {
    const char* name;
    const char* kind;
    const char* delay;
    const char* x;
    const char* y;
    const char* background; // fixture copied as Welcome.jpg, or none
    const char* enter;      // fixture copied as Enter.jpg, or none
};

class TestCdAgainstTheCd : public testing::TestWithParam<Composition> {
protected:
    std::string drive;  // "Q:"
    std::string folder; // the disc's files, as a path the test can write
    void SetUp() override
    {
        const e2e::SessionCd cd = e2e::sessionCd();
        ASSERT_FALSE(cd.drive.empty()) << "tools/test sets up the CD-ROM drive (QLBY_CD_DRIVE, QLBY_CD_DIR)";
        drive = cd.drive;
        folder = cd.disc;
    }
};

TEST_P(TestCdAgainstTheCd, TheTestShowsWhatTheCdShowsAndOpensNothing)
{
    const Composition& c = GetParam();
    e2e::CdFolder cd("cd", folder);
    e2e::writeFile(folder + "Autorun.inf", "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n");
    cd.settings(c.kind, c.delay, c.x, c.y, cd.target("Read me.cmd"));
    if (c.background)
        cd.picture(c.background, "Welcome.jpg");
    if (c.enter)
        cd.picture(c.enter, "Enter.jpg");
    const RECT whole{0, 0, 600, 450};

    // The test in the editor, which reads the folder as it reads any CD folder made before.
    desk::Pixels tested;
    {
        e2e::QlbyProcess editor("editor \"" + folder + "\"");
        const HWND main = editor.waitForWindowCaption("CD-Quillbay - Editor");
        ASSERT_NE(main, nullptr);
        desk::pump(300);
        ASSERT_EQ(desk::findMessageBox(editor.id()), std::nullopt) << "the folder opened";
        ASSERT_TRUE(e2e::activate(main));
        const std::set<DWORD> before = childProcesses(editor.id());
        desk::pressKey(VK_F5);
        const HWND screen = editor.waitForWindowCaption(programCaption);
        ASSERT_NE(screen, nullptr);
        desk::pump(500);
        EXPECT_TRUE(desk::hasFrame(screen, {600, 450, desk::TitleBar::closeBox, true}));
        tested = desk::clientPixels(screen, whole);
        desk::BoxAnswerer answer(editor.id());
        PostMessageA(screen, WM_CLOSE, 0, 0);
        const auto box = answer.seen();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, "The CD would now open " + folder + "Read me.cmd.");
        desk::pump(300);
        EXPECT_FALSE(cd.opened()) << "the test opens nothing";
        std::set<DWORD> started = childProcesses(editor.id());
        for (const DWORD id : before)
            started.erase(id);
        EXPECT_TRUE(started.empty()) << "and starts no process";
        EXPECT_TRUE(editor.running()) << "back in the editor";
        PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(editor.waitForExit());
    }

    // The same folder played from the CD drive.
    const std::string root = drive + "\\";
    e2e::QlbyProcess played("welcome", root, root + "_QLBY\\qlby.exe");
    const HWND window = played.waitForWindowCaption(programCaption);
    ASSERT_NE(window, nullptr);
    desk::pump(500);
    EXPECT_TRUE(desk::samePixels(desk::clientPixels(window, whole), tested)) << c.name;
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(cd.waitOpened()) << "the CD opens its target";
    EXPECT_TRUE(played.waitForExit());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TestCdAgainstTheCd,
    testing::Values(
        Composition{"ClickEnterAtItsPlace", "click", "3", "225", "380", "bg_600x450.jpg", "enter_150x40.jpg"},
        Composition{"ClickEnterCoversTheScreen", "click", "3", "0", "0", nullptr, "enter_600x450.jpg"},
        Composition{"ClickStretchedBackground", "click", "3", "40", "30", "quad_300x300.jpg", "enter_150x40.jpg"},
        Composition{"ClickLargeBackground", "click", "3", "450", "0", "quad_800x600.jpg", "enter_300x450.jpg"},
        Composition{"TimeForTwentySeconds", "time", "20", "0", "0", "quad_800x600.jpg", nullptr}),
    [](const testing::TestParamInfo<Composition>& info) { return std::string(info.param.name); });

} // namespace
