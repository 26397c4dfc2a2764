// Run under Wine by wine_cdrom.sh once it has put the files of a qlbyiso
// image on the disc of the CD-ROM drive: the disc holds exactly the source
// folder's files, readable through the drive, and autorun's command shows
// the welcome screen from it as from a burnt CD.
#include "desktop.h"
#include "startup/program_caption.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// An unset variable gives an empty string, never a null pointer, so the result can be joined to a
// path at once.
std::wstring environment(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value ? value : L"";
}

// Closes the handle on leaving the scope. Both values are tested because CreateFileW reports
// failure with INVALID_HANDLE_VALUE, other calls with null.
struct Handle {
    HANDLE h;
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE && h != nullptr)
            CloseHandle(h);
    }
};

// Separate from Handle because a search handle must be released with FindClose, not CloseHandle.
struct Search {
    HANDLE h;
    ~Search()
    {
        if (h != INVALID_HANDLE_VALUE)
            FindClose(h);
    }
};

std::string readAll(const std::wstring& path)
{
    Handle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE)
        return "(cannot be opened)";
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    // At the end of a file ReadFile succeeds with zero bytes, so the count ends the loop as well
    // as a failed read.
    while (ReadFile(file.h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    return bytes;
}

// Everything below a folder by its path relative to it; folders end in '\'.
void list(const std::wstring& top, const std::wstring& below, std::map<std::wstring, bool>& found)
{
    WIN32_FIND_DATAW data{};
    // `below` is empty or ends in a backslash, so the pattern needs no separator of its own.
    Search search{FindFirstFileW((top + below + L"*").c_str(), &data)};
    if (search.h == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = data.cFileName;
        // Without this skip the recursion would enter the same folder again and again.
        if (name == L"." || name == L"..")
            continue;
        const bool folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        // A folder _QLBY gives the key "_QLBY\" with true, a file in it "_QLBY\qlby.exe" with
        // false; the recursion passes the same prefix on.
        found[below + name + (folder ? L"\\" : L"")] = folder;
        if (folder)
            list(top, below + name + L"\\", found);
    } while (FindNextFileW(search.h, &data));
}

std::string shown(const std::wstring& text)
{
    // The first call only measures. As the length is passed explicitly, no terminating zero is
    // counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

struct Disc : testing::Test {
    // The added backslash makes "D:" the root path GetDriveTypeW expects, and list() relies on it
    // too.
    std::wstring drive = environment(L"QLBY_CD_DRIVE") + L"\\";
    std::wstring source = environment(L"ISO_DISC_SOURCE") + L"\\";

    void SetUp() override
    {
        // A lone backslash means that the variable was unset or empty. A failed ASSERT here keeps
        // the test body from running.
        ASSERT_NE(drive, L"\\") << "wine_cdrom.sh sets QLBY_CD_DRIVE and ISO_DISC_SOURCE";
        ASSERT_NE(source, L"\\");
        ASSERT_EQ(GetDriveTypeW(drive.c_str()), static_cast<UINT>(DRIVE_CDROM));
    }
};

TEST_F(Disc, HoldsEveryFileOfTheFolderReadableThroughTheDrive)
{
    std::map<std::wstring, bool> onDisc, inFolder;
    list(drive, L"", onDisc);
    list(source, L"", inFolder);
    // Two empty listings would compare equal, so the source must first prove to hold something.
    ASSERT_GT(inFolder.size(), 5u);
    EXPECT_EQ(onDisc, inFolder);
    for (const auto& [path, folder] : inFolder) {
        if (!folder) {
            // Compared inside EXPECT_TRUE so that a difference prints the path and not both files'
            // bytes.
            EXPECT_TRUE(readAll(drive + path) == readAll(source + path)) << shown(path);
        }
    }
}

// A program started as autorun starts it: from the disc's root. At the end
// it is gone, from the screen too, before the next test looks.
class Started {
public:
    Started(std::wstring command, const std::wstring& folder)
    {
        // A program of an earlier test may still be going away; its windows
        // would lie over this one's or keep the activation busy.
        desk::waitUntil([] { return desk::findWindowOfClass("QlbyForm") == nullptr; }, 10000);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // The command is a by-value copy because CreateProcessW may write into that buffer.
        // `folder` becomes the current directory.
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                            &info_))
            info_ = {};
    }
    ~Started()
    {
        if (!info_.hProcess)
            return;
        if (running()) {
            TerminateProcess(info_.hProcess, 99);
            // TerminateProcess only begins the end; the wait sees it through.
            WaitForSingleObject(info_.hProcess, 5000);
        }
        // The process handle is still open here, so Windows cannot give the id to another process
        // whose windows would then be waited for.
        desk::waitUntil([&] { return desk::visibleWindows(info_.dwProcessId).empty(); }, 5000);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool started() const { return info_.hProcess != nullptr; }
    DWORD id() const { return info_.dwProcessId; }
    // A timeout of zero asks for the state without waiting.
    bool running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

private:
    PROCESS_INFORMATION info_{};
};

TEST_F(Disc, AutorunsCommandShowsTheWelcomeScreenWhichOpensTheTarget)
{
    const std::wstring marker = environment(L"TEMP") + L"\\qlbyiso-disc-opened.txt";
    // A marker left by an earlier run would pass for a successful opening.
    DeleteFileW(marker.c_str());
    Started qlby(L"\"" + drive + L"_QLBY\\qlby.exe\" welcome", drive);
    ASSERT_TRUE(qlby.started());

    HWND screen = nullptr;
    desk::waitUntil(
        [&] {
            for (HWND window : desk::visibleWindows(qlby.id()))
                if (desk::windowText(window) == programCaption)
                    screen = window;
            return screen != nullptr;
        },
        15000);
    ASSERT_NE(screen, nullptr) << "no welcome screen";
    desk::pump(500);
    EXPECT_EQ(desk::findMessageBox(qlby.id()), std::nullopt) << "settings and pictures read from the disc";
    // The points are given in the window's client area and converted, since pixels are read and
    // clicks made in screen coordinates.
    const POINT background = desk::clientToScreen(screen, 100, 100);
    const POINT enter = desk::clientToScreen(screen, 300, 400);
    EXPECT_TRUE(desk::similar(desk::screenPixel(background.x, background.y), blue))
        << desk::describe(desk::screenPixel(background.x, background.y));
    EXPECT_TRUE(desk::similar(desk::screenPixel(enter.x, enter.y), red))
        << desk::describe(desk::screenPixel(enter.x, enter.y));

    desk::click(enter.x, enter.y);
    const bool opened =
        desk::waitUntil([&] { return GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }, 15000);
    // Looked up before the checks so that a failure can quote what the program said.
    const auto box = desk::findMessageBox(qlby.id());
    EXPECT_TRUE(opened) << "the target on the disc was opened" << (box ? "; the program says: " + box->text : "");
    // It must end by itself; the destructor of Started would otherwise terminate it.
    EXPECT_TRUE(desk::waitUntil([&] { return !qlby.running(); }, 10000)) << "qlby.exe ends after opening it";
    DeleteFileW(marker.c_str());
}

} // namespace
