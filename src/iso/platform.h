#pragma once
// What qlbyiso asks of the operating system: folders listed, files read,
// the image file written and put in place, the console. POSIX on Linux,
// the Win32 wide functions on Windows; names and paths are UTF-8.
#include "iso/file_status.h"
#include "iso/image_writer.h"
#include "iso/paths.h"
#include "iso/scan.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace iso::platform {

extern const PathStyle pathStyle;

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
    // A new file of this name, held so that no other run takes it while it
    // is written; a file of the name that no run holds any more (left by
    // one that was killed) is removed first. Nothing when another run holds
    // it now; throws kit::Failure for any other reason.
    static std::unique_ptr<OutputFile> claim(const std::string& path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void write(const Byte* data, std::size_t size) override;
    // Stores the last of the data, closes the file and puts it in place of
    // `target` (replaced, if it exists, in one step). Throws kit::Failure.
    void commit(const std::string& target);
    // Closes the file and removes it.
    void discard() noexcept;

    OutputFile(Key, std::string path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}

private:
    std::string path_;
    std::intptr_t handle_;
};


unsigned processId();
std::int64_t now(); // Unix seconds

// UTF-8 text to standard output or standard error: as it is to a file or
// pipe, as its characters on a Windows console. A pipe whose reader has
// gone takes nothing, and the run goes on.
void writeOut(std::string_view text);
void writeError(std::string_view text);
bool stderrIsConsole();

// Ctrl+C, the termination signals and closing the console set a flag
// instead of ending the program at once, so that the unfinished image is
// removed; a broken pipe ends nothing.
void catchInterrupts();
bool interrupted();

// Whether the console was made for this run alone (as for a program started
// from Explorer), so that it closes the moment the run ends. Never on POSIX.
bool consoleIsOwn();
// Waits for a key on the console, or for a byte or the end of standard
// input when that is a file or pipe; Ctrl+C or closing the console ends it.
void waitForKey();

} // namespace iso::platform
