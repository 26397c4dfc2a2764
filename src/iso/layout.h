#pragma once
// Where everything lies in the image, in 2048-byte sectors:
//   0-15   system area (zeros)
//   16     primary volume descriptor (ISO 9660)
//   17     supplementary volume descriptor (Joliet)
//   18     descriptor set terminator
//   then   path tables: ISO 9660 L and M, Joliet L and M
//   then   the ISO 9660 directories, then the Joliet ones, in path table order
//   then   the files' data, each from a sector of its own
#include "iso/volume.h"

#include <cstdint>
#include <vector>

namespace iso {

constexpr std::uint32_t sectorSize = 2048;
constexpr std::uint32_t firstDescriptorSector = 16;

struct Extent {
    std::uint32_t sector = 0;
    std::uint32_t bytes = 0;
};

struct ViewLayout {
    std::uint32_t pathTableBytes = 0; // without the padding to whole sectors
    std::uint32_t lPathTable = 0;     // sectors
    std::uint32_t mPathTable = 0;
    std::vector<Extent> folders;      // as View::folders
};

struct Layout {
    ViewLayout iso;
    ViewLayout joliet;
    std::vector<Extent> files;        // as Volume::files; an empty file lies at sector 0
    std::uint32_t firstFileSector = 0;
    std::uint32_t totalSectors = 0;
};

// A directory record's length for an identifier of this many bytes.
std::uint32_t recordLength(std::size_t identifierBytes);
// A directory's length: whole sectors, as no record may cross a sector's end.
std::uint32_t directoryBytes(const Folder& folder);
std::uint32_t pathTableBytes(const View& view);
std::uint32_t sectorsFor(std::uint64_t bytes);

// Throws kit::Failure when the image would outgrow 32-bit sector numbers.
Layout layOut(const Volume& volume);

} // namespace iso
