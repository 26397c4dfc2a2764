// The platform layer on Windows. The program's text is Windows-1252; it
// meets the system at its wide functions, so names reach the image as the
// file system holds them whatever the system's ANSI code page is.
#include "iso/platform.h"

#include "kit/failure.h"

#include <windows.h>

#include <atomic>
#include <memory>

namespace iso::platform {

namespace {

const Windows1252Codec codec;

std::wstring wide(const std::string& text)
{
    const std::optional<std::u16string> units = codec.toUcs2(text);
    if (!units)
        throw kit::Failure(text + ": the path is not valid Windows-1252");
    return std::wstring(units->begin(), units->end());
}

std::optional<std::string> narrow(std::wstring_view text)
{
    return toWindows1252(std::u16string(text.begin(), text.end()));
}

// For messages: a character that Windows-1252 lacks shows as '?'.
std::string shown(std::wstring_view text)
{
    std::string bytes;
    for (const wchar_t unit : text)
        bytes += toWindows1252(std::u16string(1, static_cast<char16_t>(unit))).value_or("?");
    return bytes;
}

// For the console: an undefined byte shows as '?'.
std::wstring shownWide(std::string_view text)
{
    std::wstring units;
    for (const char byte : text) {
        const std::optional<std::u16string> unit = codec.toUcs2(std::string_view(&byte, 1));
        units += unit ? static_cast<wchar_t>(unit->front()) : L'?';
    }
    return units;
}

std::string systemError(DWORD code = GetLastError())
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? shown(std::wstring_view(text, length)) : "error " + std::to_string(code);
    LocalFree(text);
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

// The volume's serial number and the file's index; a folder needs opening for them.
Identity folderIdentity(const std::wstring& path)
{
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    const std::unique_ptr<void, HandleCloser> handle(h);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info))
        return {};
    return {std::uint64_t(info.dwVolumeSerialNumber) + 1,
            (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

void writeTo(DWORD which, std::string_view text)
{
    HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    if (GetConsoleMode(h, &mode)) {
        const std::wstring units = shownWide(text);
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

BOOL WINAPI onConsoleEvent(DWORD event)
{
    interruptFlag = true;
    // Closing the console ends the process when this returns: give the main
    // thread the time to remove the unfinished image; its exit ends this wait.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        Sleep(INFINITE);
    return TRUE;
}

} // namespace

const PathStyle pathStyle = windowsPaths;

const NameCodec& nameCodec()
{
    return codec;
}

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
                               ": the name holds characters outside Windows-1252 (shown as ?)");
        Status s = fromAttributes(found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow, found.ftLastWriteTime);
        if (s.kind == Kind::folder)
            s.identity = folderIdentity(wide(join(folder, *name)));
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
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    if (length == 0 || GetFullPathNameW(name.c_str(), length, full.data(), nullptr) != length - 1)
        throw kit::Failure(path + ": " + systemError());
    full.resize(length - 1);
    const std::optional<std::string> text = narrow(full);
    if (!text)
        throw kit::Failure(path + ": the full path holds characters outside Windows-1252");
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

std::unique_ptr<OutputFile> OutputFile::createNew(const std::string& path)
{
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
            return nullptr;
        throw kit::Failure(path + ": cannot create the file: " + systemError(code));
    }
    return std::make_unique<OutputFile>(Key(), path, reinterpret_cast<std::intptr_t>(h));
}

OutputFile::~OutputFile()
{
    if (reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void OutputFile::write(const Byte* data, std::size_t size)
{
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(size > (1u << 30) ? (1u << 30) : size);
        DWORD written = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(handle_), data, chunk, &written, nullptr))
            throw kit::Failure(path_ + ": cannot write: " + systemError());
        data += written;
        size -= written;
    }
}

void OutputFile::close()
{
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    if (!CloseHandle(h))
        throw kit::Failure(path_ + ": cannot write: " + systemError());
}

void replaceFile(const std::string& from, const std::string& to)
{
    if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw kit::Failure(to + ": cannot put the image in place: " + systemError());
}

void removeFile(const std::string& path) noexcept
{
    if (const std::optional<std::u16string> units = codec.toUcs2(path))
        DeleteFileW(std::wstring(units->begin(), units->end()).c_str());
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
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool interrupted()
{
    return interruptFlag;
}

} // namespace iso::platform
