/*
 * Shows a folder and its subfolders in a list box and moves the program's working folder along
 * with it. Double click and Enter lead to enterItem, which like setFolder and setDrive goes
 * through enter, where folder_ changes. enter then has readItems gather the subfolders and
 * showItems fill the window. Before the window exists only folder_ is kept up to date, and
 * windowCreated does the first reading. A window property leads the replaced window procedure back
 * to its FolderList.
 */
#include "kit/folder_list.h"

#include "kit/application.h"
#include "kit/code_page.h"
#include "kit/failure.h"
#include "kit/form.h"

#include <vector>

namespace kit {

namespace {

// LBS_NOTIFY makes the list report double clicks. LBS_SORT must stay out: a row number in the list
// box is used directly as an index into items_.
constexpr DWORD listStyle = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
constexpr const char* ownerProperty = "QlbyFolderList";

std::string fullPath(const std::string& path)
{
    char buffer[MAX_PATH * 2];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof(buffer), buffer, nullptr);
    // A length equal to the buffer size or above means the path did not fit; the empty result
    // makes enter refuse it.
    if (length == 0 || length >= sizeof(buffer))
        return {};
    return std::string(buffer, length);
}

std::string workingFolder()
{
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH * 2, buffer);
    if (length == 0 || length >= MAX_PATH * 2)
        return "C:\\";
    const std::optional<std::string> folder = ansiPathOf(std::wstring(buffer, length));
    return folder ? withoutTrailingBackslash(*folder) : "C:\\";
}

bool isFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// All folders inside, hidden ones too, by names the program's text holds:
// a name the ANSI code page lacks letters of goes by its short name. One
// with neither is listed as near as the code page comes, and kept apart.
struct SubFolders {
    std::vector<std::string> names;
    std::vector<std::string> unnamable; // as listed
};

// A folder that cannot be searched gives empty lists, not an error.
SubFolders subFolders(const std::string& folder)
{
    SubFolders found;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(wideFromAnsi(childPath(folder, "*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::wstring name = entry.cFileName;
        // "." and ".." come with the search results and are not real subfolders.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..")
            continue;
        if (std::optional<std::string> exact = exactAnsi(name)) {
            found.names.push_back(std::move(*exact));
        } else if (std::optional<std::string> shortName = exactAnsi(entry.cAlternateFileName);
                   shortName && !shortName->empty()) {
            found.names.push_back(std::move(*shortName));
        } else {
            // The approximate name goes into both lists: names so that it is shown, unnamable so
            // that enterItem can refuse it.
            found.names.push_back(ansiApproximation(name));
            found.unnamable.push_back(found.names.back());
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

// No "insert the disk" box from the system while a drive is looked at.
struct QuietErrors {
    QuietErrors() : previous(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrors() { SetErrorMode(previous); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
    UINT previous;
};

} // namespace

FolderList::FolderList(ControlParent parent, const ControlLayout& layout, FolderListStyle style)
    : WinControl(parent, layout, "LISTBOX", "", listStyle, WS_EX_CLIENTEDGE), style_(style), folder_(workingFolder())
{
}

// The base class destroys the window later than this body runs. Messages sent by then must go to
// the original procedure, as listProcedure would reach a FolderList that is already gone.
FolderList::~FolderList()
{
    if (created() && original_) {
        RemovePropA(handle(), ownerProperty);
        SetWindowLongPtrA(handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    }
}

void FolderList::windowCreated()
{
    const HWND list = handle();
    // A height of 0 or less leaves the system's own row height.
    if (style_.itemHeight > 0)
        SendMessageA(list, LB_SETITEMHEIGHT, 0, style_.itemHeight);
    // Enter goes to the list, which a plain list box leaves to the dialog keys.
    SetPropA(list, ownerProperty, reinterpret_cast<HANDLE>(this));
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProcedure)));
    readItems();
}

LRESULT CALLBACK FolderList::listProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<FolderList*>(GetPropA(window, ownerProperty));
    const WNDPROC original = self->original_;
    switch (message) {
    case WM_GETDLGCODE: {
        // lParam is null when the system asks in general and not about a certain key.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        const LRESULT code = CallWindowProcA(original, window, message, wParam, lParam);
        // Claims just the Enter key, so Tab and the other dialog keys work as before.
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            return code | DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            const int index = static_cast<int>(SendMessageA(window, LB_GETCURSEL, 0, 0));
            // enterItem can throw, and an exception must not travel through the system's message
            // dispatch, so it runs inside the application's guard.
            self->form().application().guard([&] { self->enterItem(index); });
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r')
            return 0; // not a letter to search for
        break;
    default:
        break;
    }
    return CallWindowProcA(original, window, message, wParam, lParam);
}

void FolderList::command(WORD code)
{
    if (code == LBN_DBLCLK)
        enterItem(static_cast<int>(SendMessageA(handle(), LB_GETCURSEL, 0, 0)));
}

void FolderList::enterItem(int index)
{
    // LB_GETCURSEL gives -1 when no row is selected.
    if (index < 0 || static_cast<std::size_t>(index) >= items_.items.size())
        return;
    // A folder gone since it was listed: the list shows what is there now.
    const std::string path = items_.items[static_cast<std::size_t>(index)].path;
    // An approximated name may match nothing or even another folder, so it is reported with its
    // path instead of being entered.
    for (const std::string& name : unnamable_)
        if (path == childPath(folder_, name))
            throw Failure(unnamablePathText(wideFromAnsi(path)));
    // enter has already refreshed the list when it succeeds, so this second reading is for failure
    // alone.
    if (!enter(path))
        readItems();
}

void FolderList::setFolder(const std::string& path)
{
    if (!enter(path))
        readItems();
}

// Accepts either letter case and ignores other characters. It tries the drive's current folder
// first and its root if that folder cannot be entered; if both fail, the shown folder stays.
void FolderList::setDrive(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return;
    // enter sets up its own QuietErrors inside this one. Each restores the mode it found, so they
    // nest.
    const QuietErrors quiet;
    const std::string root = std::string(1, letter) + ":\\";
    const UINT type = GetDriveTypeA(root.c_str());
    if (type == DRIVE_NO_ROOT_DIR || type == DRIVE_UNKNOWN)
        return;
    // "X:" alone is the drive's current folder.
    const std::string current = fullPath(std::string(1, letter) + ":");
    if (!current.empty() && enter(current))
        return;
    enter(root);
}

// Returns false before folder_ or the list is touched if the path cannot be resolved, is no folder
// or cannot become the working folder. Returns true also for the folder already shown, whose list
// is then read afresh.
bool FolderList::enter(const std::string& path)
{
    const QuietErrors quiet;
    const std::string full = withoutTrailingBackslash(fullPath(path));
    if (full.empty() || !isFolder(full) || !SetCurrentDirectoryA(full.c_str()))
        return false;
    // Each drive keeps its own current folder, where the system looks for
    // it ("=C:" in the environment, as the C runtime's chdir keeps it).
    if (full.size() >= 2 && full[1] == ':') {
        char drive = full[0];
        // The variable's name takes a capital letter: entering "d:\data" sets "=D:", which
        // setDrive's lookup of "D:" then finds.
        if (drive >= 'a' && drive <= 'z')
            drive = static_cast<char>(drive - 'a' + 'A');
        SetEnvironmentVariableA((std::string("=") + drive + ":").c_str(), full.c_str());
    }
    // Must be compared before folder_ is overwritten. A path that differs just in letter case does
    // not count as a change.
    const bool changed = !equalIgnoringCase(full, folder_);
    folder_ = full;
    readItems();
    // The handler runs last, so it sees the new folder and the refreshed items.
    if (changed && onChange)
        onChange();
    return true;
}

void FolderList::readItems()
{
    if (!created())
        return; // read when the window is made
    SubFolders found = subFolders(folder_);
    // Replaced together with items_, so that enterItem checks rows against names from the same
    // reading.
    unnamable_ = std::move(found.unnamable);
    items_ = folderItems(folder_, std::move(found.names));
    showItems();
}

void FolderList::showItems()
{
    const HWND list = handle();
    // Drawing is off while the rows are replaced, to avoid flicker. Turning it on again does not
    // repaint what was missed, hence the InvalidateRect at the end.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const FolderItem& item : items_.items)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    SendMessageA(list, LB_SETCURSEL, items_.current, 0);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

} // namespace kit
