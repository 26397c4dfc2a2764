// "qlby.exe editor FOLDER" as its own process: the editor opens with the CD
// folder's composition, a folder that cannot be opened is reported and the
// editor starts from the defaults, and a folder the ANSI code page cannot
// spell arrives through the UTF-16 command line by its short name.
#include <gtest/gtest.h>

#include "cd_folder.h"
#include "desktop.h"
#include "editor_driver.h"
#include "qlby_process.h"
#include "window_checks.h"

#include <memory>
#include <string>

namespace {

using e2e::QlbyProcess;

constexpr const char* editorCaption = "CD-Quillbay - Editor";
// Grey is the empty preview, red the enter picture and blue the background picture; the pixel
// checks below tell them apart by these colours.
constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// A click CD: the enter picture at 214, 171 on the blue background.
void layOutClickCd(e2e::CdFolder& cd)
{
    // The target is only named here. No batch file is made for it, because these tests look at the
    // editor and never open the target.
    cd.settings("click", "3", "214", "171", "..\\open me.cmd");
    cd.picture("bg_600x450.jpg", "Welcome.jpg");
    cd.picture("enter_150x40.jpg", "Enter.jpg");
    e2e::writeFile(cd.root() + "Autorun.inf",
                   "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n");
}

struct OpenedEditor {
    // Owns the process: when it is destroyed the program is ended, so the window handle is of use
    // only as long as this lives.
    std::unique_ptr<QlbyProcess> qlby;
    HWND editor = nullptr;
};

// Takes ownership of the process. The editor is null when no window with its caption came up in
// time, so callers check it before use.
OpenedEditor start(QlbyProcess* process)
{
    OpenedEditor opened{std::unique_ptr<QlbyProcess>(process), nullptr};
    opened.editor = opened.qlby->waitForWindowCaption(editorCaption);
    desk::pump(300);
    return opened;
}

// The text of an edit box of a dialog the editor opens by its shortcut.
std::string boxOfDialog(const OpenedEditor& o, WORD shortcut, const char* caption, POINT box)
{
    // Failures come back as text in brackets, so the caller's EXPECT_EQ shows which step went
    // wrong instead of an empty box.
    if (!e2e::activate(o.editor))
        return "(editor not active)";
    desk::pressCtrlKey(shortcut);
    const HWND dialog = o.qlby->waitForWindowCaption(caption);
    if (!dialog)
        return "(no dialog)";
    desk::pump(200);
    return e2e::controlText(e2e::controlAt(dialog, box.x, box.y, "Edit"));
}

// One way of naming the folder on the command line; the name becomes part of the test's name.
struct Form {
    const char* name;
    bool relative; // the folder named from its parent, as the current folder
};

class EditorFolder : public testing::TestWithParam<Form> {};

TEST_P(EditorFolder, OpensTheCdInTheEditor)
{
    e2e::CdFolder cd("open cd");
    layOutClickCd(cd);
    const std::string root = cd.root();
    const std::string withoutSlash = root.substr(0, root.size() - 1);
    // For "C:\T\open cd" this is 5: the part from there on, "open cd", is the parameter, and
    // "C:\T\" before it becomes the current folder. The trailing backslash had to go first, or the
    // last one found would be at the end.
    const std::size_t parentEnd = withoutSlash.find_last_of('\\') + 1;
    OpenedEditor o = GetParam().relative
                         ? start(new QlbyProcess("EDITOR \"" + withoutSlash.substr(parentEnd) + "\"",
                                                 withoutSlash.substr(0, parentEnd)))
                         : start(new QlbyProcess("editor \"" + root + "\""));
    ASSERT_NE(o.editor, nullptr);
    EXPECT_FALSE(desk::findMessageBox(o.qlby->id())) << "a good folder opens without a word";
    // The picture is 150 by 40 at 214, 171, so it covers x 214 to 363 and y 171 to 210. The points
    // are its middle and two pixels inside opposite corners, which catches a picture that is
    // shifted or cut.
    for (const POINT p : {POINT{216, 173}, POINT{289, 191}, POINT{361, 208}})
        EXPECT_TRUE(desk::shows(o.editor, p.x, p.y, red)) << "the enter picture at " << p.x << "," << p.y;
    // The middle point lies three pixels left of the picture, on its middle row; the others lie
    // near the background's corners.
    for (const POINT p : {POINT{5, 5}, POINT{211, 191}, POINT{594, 444}})
        EXPECT_TRUE(desk::shows(o.editor, p.x, p.y, blue)) << "the background at " << p.x << "," << p.y;
    EXPECT_EQ(boxOfDialog(o, 'W', "Welcome-Screen Settings", e2e::ws::xBox), "214");
}

INSTANTIATE_TEST_SUITE_P(Forms, EditorFolder,
                         testing::Values(Form{"AbsoluteInQuotes", false}, Form{"RelativeToTheCurrentFolder", true}),
                         [](const testing::TestParamInfo<Form>& info) { return std::string(info.param.name); });

TEST(EditorFolder, AFolderThatDoesNotOpenIsReportedAndTheEditorKeepsItsDefaults)
{
    // The parent is made and "no CD" is not, so the path is well formed but leads nowhere.
    const std::string missing = e2e::newFolder("open-missing") + "no CD";
    OpenedEditor o = start(new QlbyProcess("editor \"" + missing + "\""));
    const auto box = desk::waitForMessageBox(o.qlby->id(), 15000);
    ASSERT_TRUE(box) << "no message";
    EXPECT_EQ(box->caption, "CD-Quillbay");
    // The literal is split after \xF6 because a hex escape takes in all hex digits that follow,
    // and the two f's would become part of it. The message shows the folder with a backslash that
    // the parameter did not have.
    EXPECT_EQ(box->text, "Der Ordner\n" + missing + "\\\nwurde nicht ge\xF6" "ffnet, es hat sich nichts ge\xE4ndert:\n"
                         "- den Ordner gibt es nicht, oder er kann nicht gelesen werden\n\n"
                         "The folder\n" + missing + "\\\nwas not opened, nothing has changed:\n"
                         "- there is no such folder, or it cannot be read");
    desk::pressOk(*box);
    // The first wait may have run out while the message was still up, so the editor is looked for
    // again once it is answered.
    if (!o.editor)
        o.editor = o.qlby->waitForWindowCaption(editorCaption);
    ASSERT_NE(o.editor, nullptr);
    desk::pump(200);
    EXPECT_TRUE(desk::shows(o.editor, 300, 225, grey)) << "nothing in the preview";
    EXPECT_EQ(boxOfDialog(o, 'A', "Autorun Settings", e2e::as::rootPath), "C:\\NewCD\\");
}

TEST(EditorFolder, AnEmptySecondParameterOpensNothing)
{
    // The second parameter is present but empty, which must count as no folder at all.
    OpenedEditor o = start(new QlbyProcess("editor \"\""));
    ASSERT_NE(o.editor, nullptr);
    EXPECT_FALSE(desk::findMessageBox(o.qlby->id()));
    EXPECT_TRUE(desk::shows(o.editor, 300, 225, grey));
}

TEST(EditorFolder, AFolderNamedBeyondTheAnsiCodePageOpensByItsShortName)
{
    const std::string parent = e2e::newFolder("open-polish");
    const std::wstring wideParent(parent.begin(), parent.end());
    const std::wstring folder = wideParent + L"\u0141ukasz CD";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    wchar_t shortPath[MAX_PATH] = {};
    // A short name can be asked for only once the folder exists; 0 means failure.
    ASSERT_GT(GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH), 0u);
    // Copies each wide character into one byte, which keeps the path intact only while it is plain
    // ASCII.
    const std::string shortRoot = std::string(shortPath, shortPath + wcslen(shortPath)) + "\\";
    // With a root given, the files go straight into that folder. They are written by the short
    // path while the program gets the long one, and both name the same folder.
    e2e::CdFolder cd("unused", shortRoot);
    layOutClickCd(cd);
    const std::string exe = e2e::qlbyExe();
    OpenedEditor o = start(new QlbyProcess(L"editor \"" + folder + L"\"", L"", std::wstring(exe.begin(), exe.end())));
    ASSERT_NE(o.editor, nullptr);
    EXPECT_FALSE(desk::findMessageBox(o.qlby->id()));
    EXPECT_TRUE(desk::shows(o.editor, 289, 191, red));
    EXPECT_EQ(boxOfDialog(o, 'A', "Autorun Settings", e2e::as::rootPath), shortRoot);
}

} // namespace
