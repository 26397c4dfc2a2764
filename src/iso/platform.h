#pragma once
// What qlbyiso asks of the operating system: folders listed, files read,
// the image file written and put in place, the console. POSIX on Linux,
// the Win32 A functions on Windows; names are bytes in the system's
// encoding (UTF-8 or Windows-1252).
#include "iso/file_status.h"
#include "iso/image_writer.h"
#include "iso/name_codec.h"
#include "iso/paths.h"
#include "iso/scan.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace iso::platform {

extern const PathStyle pathStyle;
const NameCodec& nameCodec();

// Links are followed.
Status status(const std::string& path);

class SystemFolders final : public FolderReader {
public:
    std::vector<Listed> list(const std::string& folder) override;
    std::string join(const std::string& folder, const std::string& name) const override;
};

std::string join(const std::string& folder, const std::string& name);
// Absolute, without "." or ".." (and on POSIX without links); the last
// name need not exist yet. Throws kit::Failure.
std::string absolute(const std::string& path);

class InputFile final : public FileReader {
public:
    explicit InputFile(const std::string& path); // throws kit::Failure
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    std::size_t read(Byte* data, std::size_t size) override;

private:
    std::string path_;
    std::intptr_t handle_;
};

class SystemFiles final : public FileOpener {
public:
    std::unique_ptr<FileReader> open(const SourceNode& file) override;
};

class OutputFile final : public ByteSink {
    struct Key {
        explicit Key() = default;
    };

public:
    // A new file; nothing when the name is taken. Throws kit::Failure for
    // any other reason.
    static std::unique_ptr<OutputFile> createNew(const std::string& path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void write(const Byte* data, std::size_t size) override;
    // Stores the last of the data and closes the file; throws when that fails.
    void close();

    OutputFile(Key, std::string path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}

private:
    std::string path_;
    std::intptr_t handle_;
};

// Replaces `to`, if it exists, in one step. Throws kit::Failure.
void replaceFile(const std::string& from, const std::string& to);
void removeFile(const std::string& path) noexcept;

unsigned processId();
std::int64_t now(); // Unix seconds

// Text in the system's encoding to standard output or standard error; on
// a Windows console it is shown with its Windows-1252 characters.
void writeOut(std::string_view text);
void writeError(std::string_view text);
bool stderrIsConsole();

// Ctrl+C and the like set a flag instead of ending the program at once, so
// that the unfinished image is removed.
void catchInterrupts();
bool interrupted();

} // namespace iso::platform
