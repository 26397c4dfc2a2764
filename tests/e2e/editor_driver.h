#pragma once
// qlby.exe's editor and its dialogs driven from another process, as a user
// drives them: controls found by their place in the form, real clicks, keys
// and typed text, the system's open dialog and the program's input box
// filled in by typing. Texts are read with WM_GETTEXT, which crosses
// processes; menu captions and owner-drawn cells cannot be read from here.
#include "qlby_process.h"

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Where the dialogs' controls lie in their forms' client areas, as the
// windows lay them out (containers' offsets added). Found by place, not by
// caption, so the German dialogs are driven the same way.
namespace ws {
constexpr POINT browseBackground{30, 50}, backgroundPath{140, 50}, browseEnter{30, 110}, enterPath{140, 110};
constexpr POINT xBar{40, 180}, yBar{20, 200}, xBox{180, 210}, yBox{110, 250};
constexpr POINT doShow{280, 190}, tillClick{310, 211}, tillTime{310, 232}, notShow{280, 260}, delay{340, 230};
constexpr POINT cancel{250, 310}, apply{360, 310};
} // namespace ws
namespace as {
constexpr POINT browseIcon{270, 48}, iconPath{30, 80}, browseRoot{270, 148}, rootPath{30, 180};
constexpr POINT startsFD{29, 280}, cancel{170, 320}, apply{280, 320};
} // namespace as
namespace chooser {
constexpr POINT list{10, 40}, path{10, 240}, newDir{180, 10}, apply{180, 270};
} // namespace chooser
namespace review {
constexpr POINT back{280, 230}, finish{400, 230}, grid{10, 10};
} // namespace review

// The child window (at any depth) whose top-left corner lies at this point
// of the form's client area, of the window class if one is given ("Button",
// "Edit", "ScrollBar", "ComboBox", "ListBox"); nullptr when there is none.
HWND controlAt(HWND form, int x, int y, const std::string& className = "");
// A control's text as it shows it (an edit box's current text too).
std::string controlText(HWND control);
// Typed characters as an ANSI edit box gets them (Windows-1252 here), and
// the characters to type for an ANSI text.
std::string ansiText(const std::wstring& text);
std::wstring wideText(const std::string& text);

// Real mouse input on a window: its middle, or a point of its client area.
void clickOn(HWND window);
void clickAt(HWND window, int x, int y);
void doubleClickAt(HWND window, int x, int y);
// The same key pressed several times, queued in one go.
void pressKeys(WORD virtualKey, int times);
// Makes the window the foreground one, so that keys go to it.
bool activate(HWND window);
// Runs the item of a form's menu bar with the keyboard: F10, Right arrows, Enter.
void runMenuBarItem(HWND form, int index);

// Waits for the system's open dialog of the program, types the path into its
// name box and clicks Open. True when the dialog took the name and closed.
bool chooseFile(QlbyProcess& qlby, const std::string& path, int timeoutMs = 15000);
// Waits for the program's input box of that caption, types the text into
// its field and clicks OK with the mouse. True when it closed.
bool answerInputBox(QlbyProcess& qlby, const std::string& caption, const std::wstring& text, int timeoutMs = 10000);
// Drops a combo box's list with a click and clicks the item. True when the
// combo box then shows it.
bool pickComboItem(QlbyProcess& qlby, HWND combo, int index);

// A list box's items as shown.
std::vector<std::string> listItems(HWND list);
// Moves the directory chooser's folder list, level by level, to the folder:
// up to the common level, then down by the sub-folders' names. An item in
// view is entered by a double click, one out of view by the arrow keys and
// Enter. `pathBox` shows the list's current folder. True when it got there.
bool enterFolder(HWND list, HWND pathBox, const std::string& folder);

} // namespace e2e
