#pragma once
// Writes the image from front to back: no seeking, file data streamed
// through one buffer, never a whole file in memory.
#include "iso/bytes.h"
#include "iso/layout.h"
#include "iso/records.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace iso {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all the bytes or throws.
    virtual void write(const Byte* data, std::size_t size) = 0;
};

class FileReader {
public:
    virtual ~FileReader() = default;
    // Up to `size` bytes; 0 at the end. Throws when reading fails.
    virtual std::size_t read(Byte* data, std::size_t size) = 0;
};

class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual std::unique_ptr<FileReader> open(const SourceNode& file) = 0;
};

struct WriteHooks {
    std::function<void(std::uint64_t written, std::uint64_t total)> progress;
    // Asked between chunks; true ends the run with a failure.
    std::function<bool()> stop;
};

constexpr std::size_t writeChunk = 1 << 20;

// Throws kit::Failure when a file cannot be read or its size is not the one
// found when the folder was scanned.
void writeImage(const Volume& volume, const Layout& layout, const Labels& labels, std::int64_t created,
                ByteSink& sink, FileOpener& opener, const WriteHooks& hooks = {});

} // namespace iso
