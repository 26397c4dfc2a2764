/*
 * Gives each part of the image its sectors before anything is written. layOut passes one
 * SectorCounter through the path tables, the directories and the files, so extents follow one
 * another without gaps. writeImage repeats the same order and checks itself against these numbers,
 * so a change of order or size here needs the same change there.
 */
#include "iso/layout.h"

#include "kit/failure.h"

namespace iso {

namespace {

// "." and ".." have a one-byte identifier.
constexpr std::uint32_t selfAndParentBytes = 2 * 34;

class SectorCounter {
public:
    explicit SectorCounter(std::uint64_t first) : next_(first) {}
    std::uint32_t take(std::uint64_t bytes)
    {
        // Returns the first sector of the run and moves on past it; the 64-bit counter lets the
        // limit be tested before anything is narrowed.
        const std::uint64_t at = next_;
        next_ += sectorsFor(bytes);
        if (next_ > 0xFFFFFFFFu)
            throw kit::Failure("the image would be larger than ISO 9660 can number (8 TiB)");
        return static_cast<std::uint32_t>(at);
    }
    std::uint32_t next() const { return static_cast<std::uint32_t>(next_); }

private:
    std::uint64_t next_;
};

void placePathTables(ViewLayout& layout, const View& view, SectorCounter& sectors)
{
    layout.pathTableBytes = pathTableBytes(view);
    // The L and M tables have the same length and differ in where they lie.
    layout.lPathTable = sectors.take(layout.pathTableBytes);
    layout.mPathTable = sectors.take(layout.pathTableBytes);
}

void placeFolders(ViewLayout& layout, const View& view, SectorCounter& sectors)
{
    layout.folders.reserve(view.folders.size());
    // The order must stay that of view.folders, because the writer finds a folder's extent by its
    // index.
    for (const Folder& folder : view.folders) {
        const std::uint32_t bytes = directoryBytes(folder);
        layout.folders.push_back({sectors.take(bytes), bytes});
    }
}

} // namespace

std::uint32_t sectorsFor(std::uint64_t bytes)
{
    // Rounds up: 2048 bytes take one sector, 2049 take two, and 0 take none.
    return static_cast<std::uint32_t>((bytes + sectorSize - 1) / sectorSize);
}

// "README.TXT;1" has 12 bytes, so its record takes 33 + 12 + 1 = 46.
std::uint32_t recordLength(std::size_t identifierBytes)
{
    // 33 fixed bytes, the identifier, and a padding byte that keeps the length even.
    return static_cast<std::uint32_t>(33 + identifierBytes + (identifierBytes % 2 == 0 ? 1 : 0));
}

std::uint32_t directoryBytes(const Folder& folder)
{
    std::uint64_t used = selfAndParentBytes;
    // Starts at one because "." and ".." are there even in an empty folder.
    std::uint64_t sectors = 1;
    for (const Entry& entry : folder.entries) {
        const std::uint32_t length = recordLength(entry.identifier.size());
        // With 2030 bytes used, a record of 46 would end at 2076, so it opens a new sector and the
        // last 18 bytes stay unused. A record ending exactly at 2048 still fits.
        if (used + length > sectorSize) {
            ++sectors;
            used = 0;
        }
        used += length;
    }
    if (sectors * sectorSize > 0xFFFFFFFFu)
        throw kit::Failure("a folder holds too many entries for one directory");
    return static_cast<std::uint32_t>(sectors * sectorSize);
}

std::uint32_t pathTableBytes(const View& view)
{
    std::uint64_t bytes = 0;
    for (const Folder& folder : view.folders) {
        // An empty identifier counts as one byte, as ISO 9660 records the root.
        const std::size_t length = folder.identifier.empty() ? 1 : folder.identifier.size();
        // An identifier of 5 bytes takes 8 + 5 + 1 = 14.
        bytes += 8 + length + length % 2;
    }
    return static_cast<std::uint32_t>(bytes);
}

Layout layOut(const Volume& volume)
{
    Layout layout;
    // The three descriptors fill sectors 16 to 18, so the path tables begin at 19.
    SectorCounter sectors(firstDescriptorSector + 3);
    placePathTables(layout.iso, volume.iso, sectors);
    placePathTables(layout.joliet, volume.joliet, sectors);
    placeFolders(layout.iso, volume.iso, sectors);
    placeFolders(layout.joliet, volume.joliet, sectors);
    layout.firstFileSector = sectors.next();
    layout.files.reserve(volume.files.size());
    for (const SourceNode* file : volume.files) {
        const auto bytes = static_cast<std::uint32_t>(file->size);
        // An empty file takes no sectors but still gets an entry, which keeps the indexes equal to
        // those of volume.files.
        layout.files.push_back({file->size == 0 ? 0 : sectors.take(bytes), bytes});
    }
    layout.totalSectors = sectors.next();
    return layout;
}

} // namespace iso
