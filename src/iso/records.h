#pragma once
// The on-disc bytes of ECMA-119's structures: directory records, path
// tables and volume descriptors.
#include "iso/bytes.h"
#include "iso/layout.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace iso {

using Sector = std::array<Byte, sectorSize>;

// The 7-byte date of a directory record and the 17-byte one of a volume
// descriptor, both in UTC.
void putRecordDate(Byte* at, std::int64_t unixSeconds);
void putVolumeDate(Byte* at, std::int64_t unixSeconds);

// Writes one record at `at` and gives its length.
std::uint32_t putDirectoryRecord(Byte* at, std::string_view identifier, Extent extent, bool isFolder,
                                 std::int64_t modified);

// A directory's bytes, directoryBytes(folder) of them.
std::vector<Byte> encodeDirectory(const View& view, std::size_t folder, const ViewLayout& layout,
                                  const std::vector<Extent>& files);

// The L (little-endian) or M (big-endian) path table, pathTableBytes long.
std::vector<Byte> encodePathTable(const View& view, const ViewLayout& layout, bool bigEndian);

struct Labels {
    std::string iso;       // d-characters, up to 32
    std::u16string joliet; // up to 16 code units
};

Sector encodePrimaryDescriptor(const Labels& labels, const ViewLayout& iso, std::uint32_t totalSectors,
                               std::int64_t created, std::int64_t rootModified);
Sector encodeJolietDescriptor(const Labels& labels, const ViewLayout& joliet, std::uint32_t totalSectors,
                              std::int64_t created, std::int64_t rootModified);
Sector encodeTerminator();

} // namespace iso
