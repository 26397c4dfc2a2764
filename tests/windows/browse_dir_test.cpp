// The directory chooser opened from the autorun dialog on real windows: it
// starts on drive C at the working folder, makes and enters new folders,
// and Apply writes the folder into the autorun dialog, which is disabled
// while the chooser is up.
#include <gtest/gtest.h>

#include "desktop.h"
#include "window_checks.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_as_BrowseDir.h"
#include "editor/unit_Editor.h"
#include "editor_fixture.h"
#include "test_form.h"

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace {

// Gives each test a folder of its own as the working folder and an autorun dialog already open,
// from which `open` brings up the chooser. Input boxes hold the thread that shows them, so
// `answerInput` has to be started before the handler that opens one.
struct BrowseDirTest : EditorFixture {
    std::string start; // a folder of its own on drive C
    BrowseDirTest()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The temp path comes with its backslash at the end; the tick count keeps the folders of
        // separate runs apart.
        start = std::string(temp) + "qlby-browse-" + std::to_string(GetTickCount());
        CreateDirectoryA(start.c_str(), nullptr);
        // An existing folder for the test that enters a name already taken.
        CreateDirectoryA((start + "\\Old").c_str(), nullptr);
        char full[MAX_PATH];
        // The temp path may be in short 8.3 form, while the tests compare with the long spelling.
        // The call works on existing paths, so it has to follow the creation.
        GetLongPathNameA(start.c_str(), full, MAX_PATH);
        start = full;
        // The chooser starts at the working folder, so this must be set before `open`.
        SetCurrentDirectoryA(start.c_str());
        editor->mnu_AutorunClick();
        desk::waitUntil([] { return form_Editor_as && form_Editor_as->visible(); });
    }
    ~BrowseDirTest() override
    {
        // Windows does not remove a folder that is a process's working folder, so the process
        // steps out of it first.
        SetCurrentDirectoryA("C:\\");
        // Made by one of the tests; in the others the call just fails. Folders are removed only
        // when empty, so the inner ones go before `start`.
        RemoveDirectoryA((start + "\\Neu \xE9").c_str());
        RemoveDirectoryA((start + "\\Old").c_str());
        RemoveDirectoryA(start.c_str());
    }
    Tform_Editor_as_BrowseDir& open()
    {
        form_Editor_as->btn_BrowseCDRootClick();
        desk::waitUntil([] { return form_Editor_as_BrowseDir && form_Editor_as_BrowseDir->visible(); });
        desk::pump(150);
        return *form_Editor_as_BrowseDir;
    }
    static std::string shown(const kit::WinControl& control) { return desk::windowText(control.handle()); }
    // Answers the coming input box from another thread: types the text and
    // presses OK, or Cancel when there is none.
    static std::future<bool> answerInput(std::optional<std::wstring> text,
                                         std::string caption = "Create new Dir")
    {
        // The text and caption are copied, because the thread runs on after this function has
        // returned. The caller has to keep the future: the destructor of one from `std::async`
        // waits for the thread, and the box would not have been opened yet.
        return std::async(std::launch::async, [text, caption] {
            HWND box = nullptr;
            // Looks every 20 ms, up to 300 times, so it gives up after about 6 seconds and the
            // future yields false.
            for (int i = 0; i < 300 && !box; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                box = desk::findWindowContaining(caption);
            }
            if (!box)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // No text means Cancel; an empty text is something else: nothing is typed, but OK is
            // pressed.
            if (text)
                desk::typeText(*text);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            HWND button = FindWindowExA(box, nullptr, "Button", text ? "OK" : "Cancel");
            // Posted, so this thread does not wait while the box handles the click.
            PostMessageA(button, BM_CLICK, 0, 0);
            return true;
        });
    }
};

TEST_F(BrowseDirTest, StartsOnDriveCAtTheWorkingFolderAndDisablesTheAutorunDialog)
{
    Tform_Editor_as_BrowseDir& chooser = open();
    // This chooser has a title bar without a close box, so its own buttons are the way out.
    EXPECT_TRUE(desk::hasFrame(chooser.handle(), {290, 299, desk::TitleBar::plain, true}));
    EXPECT_EQ(desk::windowText(chooser.handle()), "Chose Directory");
    EXPECT_EQ(chooser.dcobx_1.drive(), 'c');
    EXPECT_EQ(chooser.dirlbx_1.folder(), start);
    EXPECT_EQ(shown(chooser.tbx_Path), start) << "no trailing backslash";
    EXPECT_FALSE(form_Editor_as->enabled());
    chooser.btn_CancelClick();
    EXPECT_TRUE(form_Editor_as->enabled());
    EXPECT_EQ(shown(form_Editor_as->tbx_CDRootPath), "C:\\NewCD\\") << "Cancel writes nothing";
}

TEST_F(BrowseDirTest, ANewFolderIsMadeEnteredAndAppliedToTheRootBox)
{
    Tform_Editor_as_BrowseDir& chooser = open();
    auto answered = answerInput(L"Neu \u00e9");
    chooser.btn_NewDirClick();
    EXPECT_TRUE(answered.get());
    // The name was typed as a wide string; here the same letter is the single byte of the ANSI
    // code page, as the folder list gives it.
    const std::string made = start + "\\Neu \xE9";
    EXPECT_NE(GetFileAttributesA(made.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(chooser.dirlbx_1.folder(), made);
    EXPECT_EQ(shown(chooser.tbx_Path), made);
    chooser.btn_ApplyClick();
    EXPECT_FALSE(chooser.visible());
    // The path goes into the box without a backslash at the end, and the autorun dialog's check
    // runs on it at once.
    EXPECT_EQ(shown(form_Editor_as->tbx_CDRootPath), made);
    EXPECT_TRUE(form_Editor_as->btn_apply.enabled()) << "the check accepts it";
    EXPECT_TRUE(form_Editor_as->enabled());
}

TEST_F(BrowseDirTest, CancelledOrEmptyNamesMakeNothingAndAnExistingNameIsEntered)
{
    Tform_Editor_as_BrowseDir& chooser = open();
    auto cancelled = answerInput(std::nullopt);
    chooser.btn_NewDirClick();
    EXPECT_TRUE(cancelled.get());
    EXPECT_EQ(chooser.dirlbx_1.folder(), start);
    // OK with an empty name has to do the same as Cancel: no folder is made and the chooser stays
    // where it is.
    auto empty = answerInput(L"");
    chooser.btn_NewDirClick();
    EXPECT_TRUE(empty.get());
    EXPECT_EQ(chooser.dirlbx_1.folder(), start);
    // The folder was made by the fixture, so creating it cannot succeed; the chooser has to go
    // into it all the same.
    auto existing = answerInput(L"Old");
    chooser.btn_NewDirClick();
    EXPECT_TRUE(existing.get());
    EXPECT_EQ(chooser.dirlbx_1.folder(), start + "\\Old");
}

TEST_F(BrowseDirTest, NamesWithBlanksAmpersandsAndPercentSignsAndAtTheRoot)
{
    Tform_Editor_as_BrowseDir& chooser = open();
    // Blanks, `&` and `%x%` mean something to a command interpreter, so the name comes out whole
    // only if it is taken literally.
    auto answered = answerInput(L"A & B %x%");
    chooser.btn_NewDirClick();
    EXPECT_TRUE(answered.get());
    EXPECT_EQ(chooser.dirlbx_1.folder(), start + "\\A & B %x%");
    RemoveDirectoryA((start + "\\A & B %x%").c_str());
    chooser.dirlbx_1.setFolder("C:\\");
    const std::string name = "qlby-root-" + std::to_string(GetTickCount());
    // Widening char by char is enough here, since the name consists of ASCII letters, digits and
    // hyphens.
    auto atRoot = answerInput(std::wstring(name.begin(), name.end()));
    chooser.btn_NewDirClick();
    EXPECT_TRUE(atRoot.get());
    // The root already ends in a backslash, so the name follows it directly, while deeper folders
    // need one in between.
    EXPECT_EQ(chooser.dirlbx_1.folder(), "C:\\" + name) << "made directly under the root";
    SetCurrentDirectoryA("C:\\");
    // This folder lies outside `start`, where the fixture's destructor does not reach it.
    RemoveDirectoryA(("C:\\" + name).c_str());
}

TEST_F(BrowseDirTest, InGermanTheChooserAndItsInputBoxAreGerman)
{
    // The autorun dialog is already open by now, so the chooser has to look at the language when
    // it comes up itself.
    editor->ProjectSettings.IsEnglish = false;
    Tform_Editor_as_BrowseDir& chooser = open();
    EXPECT_EQ(desk::windowText(chooser.handle()), "W\xE4hle ein Verzeichnis");
    EXPECT_EQ(shown(chooser.btn_NewDir), "Ordner erstellen");
    EXPECT_EQ(shown(chooser.btn_Apply), "\xDC" "bernehmen");
    // The thread finds the box by its caption, so the German one must be passed; with the English
    // default it would give up and yield false.
    auto answered = answerInput(std::nullopt, "Neuen Ordner erstellen");
    chooser.btn_NewDirClick();
    EXPECT_TRUE(answered.get()) << "the input box has the German caption";
}

TEST_F(BrowseDirTest, TheRootOfDriveCIsWrittenWithItsBackslash)
{
    Tform_Editor_as_BrowseDir& chooser = open();
    chooser.dirlbx_1.setFolder("C:\\");
    // Unlike other folders, the root keeps its backslash: `C:` alone would mean the current folder
    // of that drive.
    EXPECT_EQ(shown(chooser.tbx_Path), "C:\\");
    chooser.btn_ApplyClick();
    EXPECT_EQ(shown(form_Editor_as->tbx_CDRootPath), "C:\\");
}

} // namespace

namespace {

// The autorun dialog is disabled from the moment the chooser shows, not at
// its creation: a chooser that never comes up leaves the dialog usable.
TEST_F(BrowseDirTest, DisablesTheAutorunDialogWhenShownNotWhenCreated)
{
    // Creates the chooser without the browse handler, which would show it as well, so the two
    // moments can be told apart.
    Tform_Editor_as_BrowseDir& chooser = application.createForm(form_Editor_as_BrowseDir);
    desk::pump(100);
    EXPECT_TRUE(form_Editor_as->enabled()) << "created, not shown";
    chooser.show();
    desk::waitUntil([&] { return chooser.visible(); });
    EXPECT_FALSE(form_Editor_as->enabled()) << "shown";
    chooser.btn_CancelClick();
    desk::pump(100);
    EXPECT_TRUE(form_Editor_as->enabled()) << "closed";
}

} // namespace
