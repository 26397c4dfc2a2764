/*
 * Produces the image as one forward run of bytes: zeroed leading sectors, descriptors, path
 * tables, the directories of both views, then the file data. writeImage sets this order, and its
 * helpers append to a Stream, which buffers the bytes and calls the sink and the hooks. Nothing
 * written is corrected later, so the layout must already hold every position; expect compares the
 * stream with it along the way.
 */
#include "iso/image_writer.h"

#include "iso/scan.h"
#include "kit/failure.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace iso {

namespace {

// Gathers what is written into chunks of writeChunk bytes, so that many
// small files and directories still reach the sink in large writes.
class Stream {
public:
    // Keeps references to the sink and the hooks, so both must outlive the stream.
    Stream(ByteSink& sink, std::uint64_t total, const WriteHooks& hooks)
        : sink_(sink), hooks_(hooks), total_(total), buffer_(writeChunk)
    {
    }

    // Counts the buffered bytes too, so it is right between flushes.
    std::uint64_t position() const { return flushed_ + used_; }

    void put(const Byte* data, std::size_t size)
    {
        while (size > 0) {
            const std::size_t n = std::min(size, room());
            std::copy(data, data + n, buffer_.data() + used_);
            used_ += n, data += n, size -= n;
            // Flushing as soon as the buffer is full keeps room() above zero between calls.
            // copyFile needs this: a read of zero bytes would look like a file that ended early.
            if (room() == 0)
                flush();
        }
    }

    void put(const std::vector<Byte>& bytes) { put(bytes.data(), bytes.size()); }

    void zeros(std::uint64_t size)
    {
        while (size > 0) {
            // The minimum is taken in 64 bits before narrowing, so a large size is not cut off
            // where size_t has 32.
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, room()));
            std::fill(buffer_.data() + used_, buffer_.data() + used_ + n, Byte(0));
            used_ += n, size -= n;
            if (room() == 0)
                flush();
        }
    }

    // The outer remainder turns a full sector of padding into none. With 2048-byte sectors,
    // position 5000 needs 2048 - 904 = 1144 zeros, and position 4096 needs none.
    void padToSector() { zeros((sectorSize - position() % sectorSize) % sectorSize); }

    // The free part of the buffer, for reading straight into it.
    Byte* free() { return buffer_.data() + used_; }
    std::size_t room() const { return buffer_.size() - used_; }
    // Accounts for n bytes already placed at free(); n must not exceed room().
    void commit(std::size_t n)
    {
        used_ += n;
        if (room() == 0)
            flush();
    }

    void flush()
    {
        // Stop is asked before the write, so a stopped run does not send this chunk. Progress
        // comes after it and counts only bytes the sink has taken.
        if (hooks_.stop && hooks_.stop())
            throw kit::Failure(stoppedText);
        sink_.write(buffer_.data(), used_);
        flushed_ += used_;
        used_ = 0;
        if (hooks_.progress)
            hooks_.progress(flushed_, total_);
    }

    void finish()
    {
        // Skips the empty write when the image ends exactly on a chunk boundary.
        if (used_ > 0)
            flush();
    }

    // A broken layout must never go out as an image.
    void expect(std::uint32_t sector) const
    {
        // Widened before multiplying, since a byte offset can pass 32 bits although the sector
        // number fits.
        if (position() != std::uint64_t(sector) * sectorSize)
            throw kit::Failure("image layout and writing disagree at sector " + std::to_string(sector));
    }

private:
    ByteSink& sink_;
    const WriteHooks& hooks_;
    std::uint64_t total_;
    std::vector<Byte> buffer_;
    std::size_t used_ = 0;
    std::uint64_t flushed_ = 0;
};

void copyFile(Stream& out, const SourceNode& file, FileOpener& opener)
{
    const std::unique_ptr<FileReader> in = opener.open(file);
    std::uint64_t left = file.size;
    while (left > 0) {
        // Never asks for more than the scanned size, so a growing file cannot run into the next
        // file's sectors.
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, out.room()));
        const std::size_t got = in->read(out.free(), want);
        if (got == 0)
            throw kit::Failure(file.path + ": the file got shorter while it was read");
        out.commit(got);
        left -= got;
    }
    // One more read past the expected end tells whether the file has grown.
    Byte extra;
    if (in->read(&extra, 1) != 0)
        throw kit::Failure(file.path + ": the file grew while it was read");
    out.padToSector();
}

void writeView(Stream& out, const View& view, const ViewLayout& layout, const std::vector<Extent>& files)
{
    // No padding follows, so each encoded directory has to fill whole sectors, or the next expect
    // throws.
    for (std::size_t i = 0; i < view.folders.size(); ++i) {
        out.expect(layout.folders[i].sector);
        out.put(encodeDirectory(view, i, layout, files));
    }
}

void writePathTables(Stream& out, const View& view, const ViewLayout& layout)
{
    // The same table goes out twice, little-endian for L and big-endian for M; the flag picks the
    // byte order.
    out.expect(layout.lPathTable);
    out.put(encodePathTable(view, layout, false));
    out.padToSector();
    out.expect(layout.mPathTable);
    out.put(encodePathTable(view, layout, true));
    out.padToSector();
}

} // namespace

void writeImage(const Volume& volume, const Layout& layout, const Labels& labels, std::int64_t created,
                ByteSink& sink, FileOpener& opener, const WriteHooks& hooks)
{
    Stream out(sink, std::uint64_t(layout.totalSectors) * sectorSize, hooks);
    out.zeros(std::uint64_t(firstDescriptorSector) * sectorSize);
    const std::int64_t rootModified = volume.iso.folders.at(0).modified;
    const Sector primary = encodePrimaryDescriptor(labels, layout.iso, layout.totalSectors, created, rootModified);
    const Sector joliet =
        encodeJolietDescriptor(labels, layout.joliet, layout.totalSectors, created, rootModified);
    const Sector terminator = encodeTerminator();
    // The terminator ends the descriptor set, so it must follow both descriptors.
    for (const Sector* s : {&primary, &joliet, &terminator})
        out.put(s->data(), s->size());
    writePathTables(out, volume.iso, layout.iso);
    writePathTables(out, volume.joliet, layout.joliet);
    writeView(out, volume.iso, layout.iso, layout.files);
    writeView(out, volume.joliet, layout.joliet, layout.files);
    out.expect(layout.firstFileSector);
    for (std::size_t i = 0; i < volume.files.size(); ++i) {
        // Empty files take no sector but are still read: they must be readable, and still empty.
        if (volume.files[i]->size > 0)
            out.expect(layout.files[i].sector);
        copyFile(out, *volume.files[i], opener);
    }
    // Checked before the last flush, so a wrong total fails while the final bytes are still in the
    // buffer.
    out.expect(layout.totalSectors);
    out.finish();
}

} // namespace iso
