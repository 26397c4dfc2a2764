// The first command-line parameter decides the run: qlby.exe started as its
// own process with paths, the do-nothing marker and unknown words.
#include <gtest/gtest.h>

#include "desktop.h"
#include "qlby_process.h"

namespace {

using e2e::QlbyProcess;

constexpr const char* launchFailure = "could not execute file or open dir";

// Passes "..\-" as the whole command line; QlbyProcess puts it after the quoted program path
// unchanged.
TEST(Dispatch, TheDoNothingMarkerEndsAtOnceWithoutWindowOrMessage)
{
    QlbyProcess qlby("..\\-");
    EXPECT_FALSE(qlby.showedAnyWindowUntilExit());
    // A false result above could also mean that the time ran out with nothing shown, so this check
    // is what proves the process ended.
    EXPECT_FALSE(qlby.running());
}

class LaunchFailure : public testing::TestWithParam<const char*> {};

TEST_P(LaunchFailure, ShowsTheMessageAndEndsAfterOK)
{
    // The parameter goes into the command line as written. The case with a blank in its path
    // therefore brings its own quotes, or it would be split at the blank.
    QlbyProcess qlby(GetParam());
    const auto box = desk::waitForMessageBox(qlby.id(), 15000);
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(box->caption, "CD-Quillbay");
    EXPECT_EQ(box->text, launchFailure);
    EXPECT_FALSE(box->hasIcon);
    // Gives a program that does not wait for the answer time to end, so that the next check would
    // catch it.
    desk::pump(300);
    EXPECT_TRUE(qlby.running()) << "the program waits for OK";
    desk::pressOk(*box);
    EXPECT_TRUE(qlby.waitForExit());
    // The process has ended by now, so any visible window still listed under its ID was left
    // behind. The loop body names each one in the test's output.
    for (HWND window : qlby.windows())
        ADD_FAILURE() << "window left: " << desk::windowText(window);
}

// A path on a missing drive or folder, a word that merely begins like a keyword, and a quoted path
// with a blank: each must be taken as a target and fail to open.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchFailure,
                         testing::Values("Z:\\no\\such\\folder\\file.txt", "editor2", "\"C:\\no such file.txt\""));

class WelcomeKeyword : public testing::TestWithParam<const char*> {};

TEST_P(WelcomeKeyword, OpensTheWelcomeScreenNeverTheStartWindow)
{
    // Beside this program there is no qlby.ini: the welcome screen says so.
    QlbyProcess qlby(GetParam());
    // The message box stays unanswered: the form behind it is examined while the box is up, and
    // the QlbyProcess destructor ends the program afterwards.
    const auto box = desk::waitForMessageBox(qlby.id(), 10000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "File not found.");
    int windows = 0;
    for (HWND w : qlby.windows())
        if (desk::className(w) == "QlbyForm") {
            ++windows;
            // A client rectangle starts at 0,0, so its right edge is the width of the client area.
            RECT client{};
            GetClientRect(w, &client);
            EXPECT_EQ(client.right, 600) << "the welcome screen, not the start window";
        }
    EXPECT_EQ(windows, 1);
}

// Upper case and a second word must make no difference to the keyword.
INSTANTIATE_TEST_SUITE_P(Cases, WelcomeKeyword, testing::Values("welcome", "WELCOME", "Welcome extra"));

TEST(Dispatch, ARealTargetIsOpenedAndTheProgramEndsWithoutAWindow)
{
    const std::string folder = e2e::newFolder("target");
    const std::string marker = folder + "opened.txt";
    const std::string target = e2e::markerTarget(folder, "start.cmd", marker);
    QlbyProcess qlby("\"" + target + "\"");
    EXPECT_FALSE(qlby.showedAnyWindowUntilExit());
    // The batch file runs in a process of its own and may write its marker after qlby.exe has
    // ended, so the marker gets a wait of its own.
    EXPECT_TRUE(desk::waitUntil([&] { return e2e::fileExists(marker); }, 15000)) << "the target did not run";
}

TEST(Dispatch, AQuotedPathWithBlanksIsOneParameterAndLaterParametersDoNotCount)
{
    const std::string folder = e2e::newFolder("with blanks");
    const std::string marker = folder + "opened.txt";
    const std::string target = e2e::markerTarget(folder, "my target.cmd", marker);
    // The line reads "...\my target.cmd" editor welcome, with quotes around the path only. If a
    // later word counted, an editor or welcome window would show up in the next check.
    QlbyProcess qlby("\"" + target + "\" editor welcome");
    EXPECT_FALSE(qlby.showedAnyWindowUntilExit());
    EXPECT_TRUE(desk::waitUntil([&] { return e2e::fileExists(marker); }, 15000));
}

TEST(Dispatch, ARelativeTargetIsResolvedAgainstTheCurrentFolder)
{
    const std::string folder = e2e::newFolder("relative");
    CreateDirectoryA((folder + "sub").c_str(), nullptr);
    const std::string marker = folder + "opened.txt";
    // The marker's path is absolute and lies outside sub, so it is found in the same place
    // whatever current folder the batch file is run with.
    e2e::markerTarget(folder + "sub\\", "go.cmd", marker);
    // The second argument becomes the current folder of the new process; sub\go.cmd exists
    // relative to that folder.
    QlbyProcess qlby("sub\\go.cmd", folder);
    EXPECT_FALSE(qlby.showedAnyWindowUntilExit());
    EXPECT_TRUE(desk::waitUntil([&] { return e2e::fileExists(marker); }, 15000));
}

// A file kept under a name the ANSI code page lacks letters of (in a user's
// own folder, "C:\Users\Łukasz"), opened with the program: the shell is
// given the path as the system gave it, not one with "?" in it.
TEST(Dispatch, APathNamedOutsideTheCodePageIsOpened)
{
    const std::string folder = e2e::newFolder("outside-the-code-page");
    const std::string marker = folder + "opened.txt";
    const std::wstring wideFolder(folder.begin(), folder.end()); // the test's folders are plain ASCII
    const std::wstring named = wideFolder + L"\u0141ukasz Dvo\u0159\u00E1k\\";
    ASSERT_TRUE(CreateDirectoryW(named.c_str(), nullptr));
    // markerTarget takes narrow paths, which cannot spell the folder's name. The batch file is
    // therefore written beside the folder and moved in with the wide call.
    e2e::markerTarget(folder, "go.cmd", marker);
    ASSERT_TRUE(MoveFileW((wideFolder + L"go.cmd").c_str(), (named + L"go.cmd").c_str()));
    const std::string exe = e2e::qlbyExe();
    // The wide constructor keeps the letters intact on the command line. The empty folder lets the
    // program inherit the test's current folder.
    QlbyProcess qlby(L"\"" + named + L"go.cmd\"", L"", std::wstring(exe.begin(), exe.end()));
    EXPECT_FALSE(qlby.showedAnyWindowUntilExit()) << "a message that it could not be opened";
    EXPECT_TRUE(desk::waitUntil([&] { return e2e::fileExists(marker); }, 15000)) << "the target did not run";
}

TEST(Dispatch, AnExistingFolderIsOpenedAndTheProgramEnds)
{
    const std::string folder = e2e::newFolder("open-me");
    QlbyProcess qlby("\"" + folder + "\"");
    EXPECT_FALSE(qlby.showedAnyWindowUntilExit());
    // The file browser, a process of its own, shows the folder.
    HWND browser = nullptr;
    // The assignment inside the condition keeps the window for the clean-up below; it stays null
    // when none appears in time.
    EXPECT_TRUE(desk::waitUntil([&] { return (browser = desk::findWindowContaining("open-me")) != nullptr; }, 15000));
    if (browser)
        PostMessageA(browser, WM_CLOSE, 0, 0);
}

} // namespace
