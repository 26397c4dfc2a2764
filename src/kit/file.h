#pragma once
// Files and folders: the one module through which the program reads and
// writes files. Every failure is a FileError whose text follows
// fileErrorText, so a file that cannot be opened reads the same everywhere.
#include "kit/failure.h"
#include "kit/file_identity.h"
#include "kit/handles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

class FileError : public Failure {
public:
    explicit FileError(unsigned long code);
    unsigned long code() const { return code_; }
    // A new file was asked for and one of that name is there.
    bool alreadyExists() const;

private:
    unsigned long code_;
};

// A file opened for reading; others may read it at the same time.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    // Up to `size` bytes; 0 at the end of the file.
    std::size_t read(char* into, std::size_t size);
    std::uint64_t size() const;

private:
    KernelHandle file_;
};

// A file opened for writing.
class OutputFile {
public:
    enum class Mode {
        replace,   // made anew; an existing file of that name is replaced
        createNew, // made only when no file of that name exists yet
    };
    OutputFile(const std::string& path, Mode mode);
    // A path as the system names it, for the files the ANSI calls cannot reach.
    OutputFile(const std::wstring& path, Mode mode);
    // Closes without reporting; call close() to learn whether all went well.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    void close();

private:
    KernelHandle file_;
};

// Whether a folder of that name exists (a file of that name does not count).
bool folderExists(const std::string& path);
bool folderExists(const std::wstring& path);
bool fileExists(const std::string& path);
// Makes one folder; false when it cannot be made (or exists already).
bool createFolder(const std::string& path);
// The full path the system makes of a relative one.
std::string fullPathOf(const std::string& path);
// The user's temporary folder, with a trailing backslash.
std::string temporaryFolder();
// The same as the system names it: the ANSI form of a user's folder can
// hold "?" in place of letters the code page lacks.
std::wstring temporaryFolderW();
bool pathExists(const std::wstring& path);
bool deleteFile(const std::wstring& path);
// The attributes that stop a file being replaced on Windows: a read-only
// file refuses every write, and replacing a hidden or system file fails
// unless the same attributes are asked for.
struct FileFlags {
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool any() const { return readOnly || hidden || system; }
    bool operator==(const FileFlags&) const = default;
};
// The flags of an existing file or folder; none when it is not there.
std::optional<FileFlags> fileFlags(const std::string& path);
// Sets these three flags and keeps the file's other attributes.
bool setFileFlags(const std::string& path, FileFlags flags);

// The file (or folder) a path names, when it exists.
std::optional<FileIdentity> fileIdentity(const std::string& path);

} // namespace kit
