// The platform layer on Windows. The program's text is UTF-8; it meets the
// system at its wide functions, so names reach the image as the file system
// holds them, whatever the system's ANSI code page is.
#include "iso/platform.h"

#include "iso/joliet_name.h"
#include "iso/name_codec.h"
#include "kit/failure.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <memory>

namespace iso::platform {

namespace {

// Throws kit::Failure on invalid UTF-8 rather than reach for some other name. wchar_t has 16 bits
// on Windows, so the units are copied one for one.
std::wstring wide(const std::string& text)
{
    const std::optional<std::u16string> units = utf8ToUtf16(text);
    if (!units)
        throw kit::Failure(text + ": the path is not valid UTF-8");
    return std::wstring(units->begin(), units->end());
}

std::u16string_view units(std::wstring_view text)
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::optional<std::string> narrow(std::wstring_view text)
{
    return utf16ToUtf8(units(text));
}

// For messages: a surrogate that stands alone shows as U+FFFD.
std::string shown(std::wstring_view text)
{
    return utf16ToUtf8Lossy(units(text));
}

std::string systemError(DWORD code = GetLastError())
{
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the pointer, hence the cast. LocalFree below releases it and does nothing when the
    // pointer is still null.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? shown(std::wstring_view(text, length)) : "error " + std::to_string(code);
    LocalFree(text);
    // System messages end in a full stop and a line break, which would break up the program's own
    // message: "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

struct FindCloser {
    void operator()(HANDLE h) const { FindClose(h); }
};

struct HandleCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};

// Joins the two halves, drops the part below a second and moves the start from 1601 to 1970:
// 116444736010000000 ticks are 11644473601 seconds, so the result is 1.
std::int64_t unixSeconds(FILETIME t)
{
    const std::uint64_t ticks = (std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    // 100-ns ticks since 1601.
    return static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL;
}

Status fromAttributes(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, FILETIME written)
{
    Status s;
    s.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::folder
             : (attributes & FILE_ATTRIBUTE_DEVICE)  ? Kind::other
                                                     : Kind::file;
    s.size = s.kind == Kind::file ? (std::uint64_t(sizeHigh) << 32) | sizeLow : 0;
    s.modified = unixSeconds(written);
    return s;
}

// The volume's serial number and the folder's 128-bit file ID where the
// system gives it (the 64-bit index is not unique on ReFS), else the 64-bit
// index; a folder needs opening for them.
Identity folderIdentity(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    const std::unique_ptr<void, HandleCloser> handle(h);
    // FILE_ID_INFO of Windows 8 and later, asked for by its class number
    // (18): Windows 7, which the program also runs on, refuses the class.
    struct {
        ULONGLONG VolumeSerialNumber;
        BYTE FileId[16];
    } id{};
    if (GetFileInformationByHandleEx(h, static_cast<FILE_INFO_BY_HANDLE_CLASS>(18), &id, sizeof id)) {
        std::uint64_t low = 0, high = 0;
        std::memcpy(&low, id.FileId, 8);
        std::memcpy(&high, id.FileId + 8, 8);
        if (low != 0 || high != 0)
            return {id.VolumeSerialNumber + 1, low, high};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info))
        return {};
    return {std::uint64_t(info.dwVolumeSerialNumber) + 1,
            (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// A file link is listed with its own size (0) and time: the file it leads
// to gives them, as it gives the data. A broken link cannot be read.
Status linkedFile(const std::wstring& path)
{
    Status s;
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        s.error = systemError();
        return s;
    }
    const std::unique_ptr<void, HandleCloser> handle(h);
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) {
        s.kind = Kind::other;
        return s;
    }
    return fromAttributes(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime);
}

void writeTo(DWORD which, std::string_view text)
{
    HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console, which takes UTF-16 here; a file or pipe gets the
    // UTF-8 bytes unchanged below.
    if (GetConsoleMode(h, &mode)) {
        const std::u16string units = utf8ToUtf16Lossy(text);
        DWORD written = 0;
        WriteConsoleW(h, units.data(), static_cast<DWORD>(units.size()), &written, nullptr);
        return;
    }
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written == 0)
            return; // nowhere left to say it
        text.remove_prefix(written);
    }
}

std::atomic<bool> interruptFlag{false};
// Set with the flag, for the wait for a key.
HANDLE interruptEvent = nullptr;

// The system calls this on a thread of its own, so the flag is atomic. TRUE marks the event as
// handled, which keeps the default handler from ending the process.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    interruptFlag = true;
    if (interruptEvent)
        SetEvent(interruptEvent);
    // Closing the console ends the process when this returns: give the main
    // thread the time to remove the unfinished image; its exit ends this wait.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(INFINITE);
    return TRUE;
}

} // namespace

const PathStyle pathStyle = windowsPaths;

Status status(const std::string& path)
{
    const std::wstring name = wide(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) {
        Status s;
        s.error = systemError();
        return s;
    }
    Status s = fromAttributes(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
    if (s.kind == Kind::folder)
        s.identity = folderIdentity(name);
    return s;
}

std::vector<Listed> SystemFolders::list(const std::string& folder)
{
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = wide(join(folder, "*"));
    HANDLE first = FindFirstFileW(pattern.c_str(), &found);
    if (first == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND)
            return {};
        throw kit::Failure(folder + ": cannot list the folder: " + systemError(code));
    }
    const std::unique_ptr<void, FindCloser> search(first);
    std::vector<Listed> entries;
    do {
        const std::wstring_view listedName = found.cFileName;
        if (listedName == L"." || listedName == L"..")
            continue;
        const std::optional<std::string> name = narrow(listedName);
        if (!name)
            throw kit::Failure(join(folder, shown(found.cFileName)) +
                               ": the name is not valid UTF-16 (a surrogate stands alone)");
        Status s = fromAttributes(found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow, found.ftLastWriteTime);
        // Opening a name that Windows keeps for a device would open the
        // device (a serial port waits for data): the scan refuses it by name.
        if (!windowsDeviceName(units(listedName))) {
            if (s.kind == Kind::folder)
                s.identity = folderIdentity(wide(join(folder, *name)));
            else if (s.kind == Kind::file && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                s = linkedFile(wide(join(folder, *name)));
        }
        entries.push_back({*name, std::move(s)});
    } while (FindNextFileW(search.get(), &found));
    if (const DWORD code = GetLastError(); code != ERROR_NO_MORE_FILES)
        throw kit::Failure(folder + ": cannot list the folder: " + systemError(code));
    return entries;
}

std::string join(const std::string& folder, const std::string& name)
{
    return !folder.empty() && (folder.back() == '\\' || folder.back() == '/') ? folder + name : folder + "\\" + name;
}

std::string SystemFolders::join(const std::string& folder, const std::string& name) const
{
    return platform::join(folder, name);
}

std::string absolute(const std::string& path)
{
    const std::wstring name = wide(path);
    // Without a buffer the function returns the length with the closing zero, and without that
    // zero once the text fits: C:\a gives 5, then 4. Any other second result is an error.
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    if (length == 0 || GetFullPathNameW(name.c_str(), length, full.data(), nullptr) != length - 1)
        throw kit::Failure(path + ": " + systemError());
    full.resize(length - 1);
    const std::optional<std::string> text = narrow(full);
    if (!text)
        throw kit::Failure(path + ": the full path is not valid UTF-16");
    return *text;
}

InputFile::InputFile(const std::string& path)
    : path_(path),
      handle_(reinterpret_cast<std::intptr_t>(CreateFileW(wide(path).c_str(), GENERIC_READ,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                          nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)))
{
    if (reinterpret_cast<HANDLE>(handle_) == INVALID_HANDLE_VALUE)
        throw kit::Failure(path + ": cannot open the file: " + systemError());
}

// A constructor that throws runs no destructor, so the handle is an open one here.
InputFile::~InputFile()
{
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::size_t InputFile::read(Byte* data, std::size_t size)
{
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), data, static_cast<DWORD>(size), &got, nullptr))
        throw kit::Failure(path_ + ": cannot read the file: " + systemError());
    return got;
}

std::unique_ptr<FileReader> SystemFiles::open(const SourceNode& file)
{
    return std::make_unique<InputFile>(file.path);
}

std::unique_ptr<OutputFile> OutputFile::claim(const std::string& path)
{
    const std::wstring name = wide(path);
    // Each turn creates the file, finds it held, or removes a leftover and tries again; the limit
    // ends this when other runs keep taking the name in between.
    for (int turn = 0; turn < 100; ++turn) {
        // Shared for deleting only, which lets the rename at the end go
        // through while the file is still open; no other run opens it.
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        // CREATE_NEW checks and creates in one step, so of two runs that start together only one
        // gets the name.
        if (h != INVALID_HANDLE_VALUE)
            return std::make_unique<OutputFile>(Key(), path, reinterpret_cast<std::intptr_t>(h));
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)
            throw kit::Failure(path + ": cannot create the file: " + systemError(code));
        // One is there. A run that holds it keeps this open from succeeding;
        // one left by a run that is gone goes when this handle closes.
        HANDLE old = CreateFileW(name.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (old == INVALID_HANDLE_VALUE) {
            const DWORD oldCode = GetLastError();
            // The holder has the file open for writing, which share mode 0 above does not allow,
            // so a run that is still writing shows up as a sharing violation.
            if (oldCode == ERROR_SHARING_VIOLATION)
                return nullptr;
            if (oldCode == ERROR_FILE_NOT_FOUND)
                continue;
            throw kit::Failure(path + ": cannot remove the file that an earlier run left: " + systemError(oldCode));
        }
        CloseHandle(old);
    }
    throw kit::Failure(path + ": cannot create the file: other runs keep taking its name");
}

// Only closes: the file stays on disk unless discard was called. After commit or discard the
// handle is INVALID_HANDLE_VALUE and is not closed twice.
OutputFile::~OutputFile()
{
    if (reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void OutputFile::write(const Byte* data, std::size_t size)
{
    while (size > 0) {
        // WriteFile takes a 32-bit count, in which a size of 4294967296 would become 0. Pieces of
        // at most 1 GiB avoid that: 2.5 GiB go out as 1, 1 and 0.5.
        const DWORD chunk = static_cast<DWORD>(size > (1u << 30) ? (1u << 30) : size);
        DWORD written = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(handle_), data, chunk, &written, nullptr))
            throw kit::Failure(path_ + ": cannot write: " + systemError());
        data += written;
        size -= written;
    }
}

void OutputFile::commit(const std::string& target)
{
    // Renamed while still open, so that no other run takes it meanwhile.
    if (!MoveFileExW(wide(path_).c_str(), wide(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw kit::Failure(target + ": cannot put the image in place: " + systemError());
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    // Cleared before the close, so that after a failed close neither discard nor the destructor
    // closes the handle again. When the rename above fails, the handle is still held and discard
    // can remove the file.
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    if (!CloseHandle(h))
        throw kit::Failure(target + ": cannot write: " + systemError());
}

void OutputFile::discard() noexcept
{
    // Removed through its own handle: a name another run has taken meanwhile is not touched.
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    if (h == INVALID_HANDLE_VALUE)
        return;
    // Marks the file for deletion, which happens as the handle closes; this needs the DELETE
    // access that claim asked for.
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(h, FileDispositionInfo, &remove, sizeof remove);
    CloseHandle(h);
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

unsigned processId()
{
    return GetCurrentProcessId();
}

std::int64_t now()
{
    FILETIME t{};
    GetSystemTimeAsFileTime(&t);
    return unixSeconds(t);
}

void writeOut(std::string_view text)
{
    writeTo(STD_OUTPUT_HANDLE, text);
}

void writeError(std::string_view text)
{
    writeTo(STD_ERROR_HANDLE, text);
}

bool stderrIsConsole()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void catchInterrupts()
{
    // Made before the handler is set, so that the handler finds it. It is a manual-reset event:
    // once set it stays set, so a wait that starts after Ctrl+C ends too.
    interruptEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool interrupted()
{
    return interruptFlag;
}

bool consoleIsOwn()
{
    // A console that only this process uses was made for it, and goes with
    // it. A hidden one (a program started without a window) is read by nobody.
    DWORD processes[2];
    // GetConsoleProcessList returns how many processes are attached, even when they do not fit in
    // the array: at least 2 when a shell shares the console, 1 when alone. A failure returns 0 and
    // counts as not own.
    return GetConsoleWindow() != nullptr && GetConsoleProcessList(processes, 2) == 1;
}

void waitForKey()
{
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    if (!GetConsoleMode(in, &mode)) {
        // A file or pipe: a byte of it, or its end.
        char byte = 0;
        DWORD got = 0;
        ReadFile(in, &byte, 1, &got, nullptr);
        return;
    }
    FlushConsoleInputBuffer(in); // keys pressed while the image was written do not count
    const HANDLE waitFor[] = {in, interruptEvent};
    for (;;) {
        // Index 0 is the input; the event at index 1 or a failed wait returns. Without an event
        // only the input is waited for.
        if (WaitForMultipleObjects(interruptEvent ? 2 : 1, waitFor, FALSE, INFINITE) != WAIT_OBJECT_0)
            return;
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(in, &record, 1, &read))
            return;
        // Releasing a key, moving the mouse or resizing the window can also make the input ready;
        // such a record is taken out and the wait goes on.
        if (read == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown)
            return;
    }
}

} // namespace iso::platform
