#include "kit/file.h"

#include "kit/file_error_text.h"

#include <algorithm>
#include <vector>

namespace kit {

namespace {

// CreateFile reports failure with INVALID_HANDLE_VALUE, not null. Throwing here, inside the
// initializer, means no InputFile or OutputFile object exists without an open file.
HANDLE checked(HANDLE file)
{
    if (file == INVALID_HANDLE_VALUE)
        throw FileError(GetLastError());
    return file;
}

// The system takes at most 4 GiB minus one per call.
constexpr std::size_t largestCall = 1u << 30;

} // namespace

FileError::FileError(unsigned long code) : Failure(fileErrorText(code)), code_(code) {}

bool FileError::alreadyExists() const
{
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, which is how a caller using
    // Mode::createNew can tell this case from others.
    return code_ == ERROR_FILE_EXISTS || code_ == ERROR_ALREADY_EXISTS;
}

InputFile::InputFile(const std::string& path)
    : file_(checked(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)))
{
}

std::size_t InputFile::read(char* into, std::size_t size)
{
    DWORD got = 0;
    // A single call reads at most 1 GiB, so a caller that wants more must go on until it gets 0.
    if (!ReadFile(file_.get(), into, static_cast<DWORD>(std::min(size, largestCall)), &got, nullptr))
        throw FileError(GetLastError());
    return got;
}

std::uint64_t InputFile::size() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_.get(), &size))
        throw FileError(GetLastError());
    return static_cast<std::uint64_t>(size.QuadPart);
}

// A share mode of 0 keeps others from opening the file until this handle is closed.
OutputFile::OutputFile(const std::string& path, Mode mode)
    : file_(checked(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                mode == Mode::replace ? CREATE_ALWAYS : CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr)))
{
}

OutputFile::OutputFile(const std::wstring& path, Mode mode)
    : file_(checked(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                mode == Mode::replace ? CREATE_ALWAYS : CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr)))
{
}

OutputFile::~OutputFile() = default;

void OutputFile::write(std::string_view bytes)
{
    // Goes on after partial writes: 2.5 GiB is written as 1, 1 and 0.5 GiB if each call takes all
    // it is offered. Empty input writes nothing.
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD want = static_cast<DWORD>(std::min(bytes.size(), largestCall));
        if (!WriteFile(file_.get(), bytes.data(), want, &written, nullptr))
            throw FileError(GetLastError());
        // A call that succeeds without taking a byte would otherwise repeat this loop for ever.
        if (written == 0)
            throw FileError(ERROR_DISK_FULL);
        bytes.remove_prefix(written);
    }
}

void OutputFile::close()
{
    // What the system still holds goes to the disk now, so a full disk is
    // reported here rather than lost.
    const bool flushed = FlushFileBuffers(file_.get()) != FALSE;
    // Saved at once, because CloseHandle may overwrite the last error.
    const DWORD flushError = flushed ? 0 : GetLastError();
    // release() gives up ownership, so the destructor does not close the handle again. The file is
    // closed even when the flush failed, and the object cannot be written to afterwards.
    const bool closed = CloseHandle(file_.release()) != FALSE;
    if (!flushed)
        throw FileError(flushError);
    if (!closed)
        throw FileError(GetLastError());
}

bool folderExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the folder bit too, so a missing path must be
    // ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool folderExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool fileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool createFolder(const std::string& path)
{
    return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

std::string fullPathOf(const std::string& path)
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (n == 0)
            return path;
        // On success n leaves out the terminating null; when the buffer is too small it is the
        // size needed. With 260 characters, 259 fits, while 300 enlarges the buffer and asks
        // again.
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(n + 1);
    }
}

namespace {

// The user's temporary folder by GetTempPathA or GetTempPathW, with its
// backslash; empty when the system gives none.
template <class Char, class GetTempPath>
std::basic_string<Char> temporaryFolderBy(GetTempPath getTempPath)
{
    std::vector<Char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD n = getTempPath(static_cast<DWORD>(buffer.size()), buffer.data());
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            std::basic_string<Char> folder(buffer.data(), n);
            if (folder.back() != Char('\\'))
                folder += Char('\\');
            return folder;
        }
        buffer.resize(n + 1);
    }
}

} // namespace

std::string temporaryFolder()
{
    return temporaryFolderBy<char>(GetTempPathA);
}

std::wstring temporaryFolderW()
{
    return temporaryFolderBy<wchar_t>(GetTempPathW);
}

bool pathExists(const std::wstring& path)
{
    // True for files and folders alike.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool deleteFile(const std::wstring& path)
{
    return DeleteFileW(path.c_str()) != FALSE;
}

std::optional<FileFlags> fileFlags(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return FileFlags{(attributes & FILE_ATTRIBUTE_READONLY) != 0, (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                     (attributes & FILE_ATTRIBUTE_SYSTEM) != 0};
}

bool setFileFlags(const std::string& path, FileFlags flags)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    DWORD wanted = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                    FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NORMAL);
    if (flags.readOnly)
        wanted |= FILE_ATTRIBUTE_READONLY;
    if (flags.hidden)
        wanted |= FILE_ATTRIBUTE_HIDDEN;
    if (flags.system)
        wanted |= FILE_ATTRIBUTE_SYSTEM;
    // Of the attributes SetFileAttributes takes, only "normal" may stand alone.
    if ((wanted & ~static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY)) == 0)
        wanted |= FILE_ATTRIBUTE_NORMAL;
    return SetFileAttributesA(path.c_str(), wanted & ~static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY)) != FALSE;
}

std::optional<FileIdentity> fileIdentity(const std::string& path)
{
    // No access asked, every kind of sharing allowed: a file others have
    // open, a running program or a folder are still identified.
    const KernelHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE || !file)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
        return std::nullopt;
    // Joins the two 32-bit halves of the file number: high 1 and low 5 give 0x100000005.
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

} // namespace kit
