/*
 * Turns a finished layout into disc bytes: volume descriptors, path tables and directories. Sector
 * numbers and sizes come from ViewLayout and the file extents; nothing is placed here. The primary
 * and the Joliet descriptor start from one shared base and then fill in their own text fields.
 * That base holds the top folder's directory record, written by the same function that
 * encodeDirectory uses. The layout must already have been computed from the same view, because the
 * buffers take their size from it and don't grow.
 */
#include "iso/records.h"

#include "iso/calendar.h"
#include "iso/joliet_name.h"

#include <algorithm>

namespace iso {

namespace {

constexpr std::string_view standardId = "CD001";
constexpr std::string_view applicationId = "CD-QUILLBAY QLBYISO";
constexpr std::u16string_view jolietApplicationId = u"CD-Quillbay qlbyiso";
// UCS-2 level 3: every UCS-2 character may appear.
constexpr std::string_view jolietEscape = "%/E";
constexpr Byte folderFlag = 0x02;

// Text in a fixed-width field: a-/d-characters padded with blanks, or
// UCS-2 big-endian padded with UCS-2 blanks.
void putField(Byte* at, std::size_t width, std::string_view text)
{
    std::fill(at, at + width, Byte(' '));
    putText(at, text.substr(0, width));
}

void putUcs2Field(Byte* at, std::size_t width, std::u16string_view text)
{
    for (std::size_t i = 0; i + 1 < width; i += 2) {
        const char16_t unit = i / 2 < text.size() ? text[i / 2] : u' ';
        putBe16(at + i, unit);
    }
    // The width counts bytes: a 37-byte field takes 18 units in bytes 0 to 35, and byte 36 is left
    // over.
    if (width % 2)
        at[width - 1] = 0;
}

// Fills from the last digit backwards, so 7 in two places gives "07" and digits beyond the count
// are lost. The value must not be negative.
void putDigits(Byte* at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        at[i] = static_cast<Byte>('0' + value % 10);
}

void putUnsetVolumeDate(Byte* at)
{
    std::fill(at, at + 16, Byte('0'));
    at[16] = 0;
}

// What the primary and the Joliet descriptor share; the text fields differ.
Sector descriptor(Byte type, const ViewLayout& view, std::uint32_t totalSectors, std::int64_t created,
                  std::int64_t rootModified)
{
    // The zeros matter: unused bytes, and the optional second path tables at 144 and 152, are not
    // written below.
    Sector s{};
    s[0] = type;
    putText(&s[1], standardId);
    s[6] = 1;
    putBoth32(&s[80], totalSectors);
    putBoth16(&s[120], 1); // volume set size
    putBoth16(&s[124], 1); // volume sequence number
    putBoth16(&s[128], sectorSize);
    putBoth32(&s[132], view.pathTableBytes);
    putLe32(&s[140], view.lPathTable);
    putBe32(&s[148], view.mPathTable);
    // Folder 0 must be the top one; at() throws if there is none. Its one-byte identifier makes a
    // 34-byte record, filling bytes 156 to 189, just before the text field at 190.
    putDirectoryRecord(&s[156], std::string_view("\0", 1), view.folders.at(0), true, rootModified);
    putVolumeDate(&s[813], created);
    putVolumeDate(&s[830], created);
    putUnsetVolumeDate(&s[847]);
    putUnsetVolumeDate(&s[864]);
    s[881] = 1; // file structure version
    return s;
}

} // namespace

void putRecordDate(Byte* at, std::int64_t unixSeconds)
{
    // Years since 1900 in one byte: a date before 1900 is recorded as its
    // first moment, one after 2155 as its last.
    constexpr std::int64_t last2155 = 5869583999; // 2155-12-31 23:59:59 UTC
    const DateTime t = utcDateTime(std::min(unixSeconds, last2155));
    if (t.year < 1900) {
        std::fill(at, at + 7, Byte(0));
        // Month and day count from 1, so they can't be zero like the rest of 1900-01-01 00:00:00.
        at[1] = at[2] = 1;
        return;
    }
    at[0] = static_cast<Byte>(t.year - 1900);
    at[1] = static_cast<Byte>(t.month);
    at[2] = static_cast<Byte>(t.day);
    at[3] = static_cast<Byte>(t.hour);
    at[4] = static_cast<Byte>(t.minute);
    at[5] = static_cast<Byte>(t.second);
    at[6] = 0; // offset from UTC in 15-minute steps
}

void putVolumeDate(Byte* at, std::int64_t unixSeconds)
{
    const DateTime t = utcDateTime(unixSeconds);
    // Keeps the year within the four digits putDigits writes; month to second stay those of the
    // given time.
    putDigits(at, std::clamp(t.year, 1, 9999), 4);
    putDigits(at + 4, t.month, 2);
    putDigits(at + 6, t.day, 2);
    putDigits(at + 8, t.hour, 2);
    putDigits(at + 10, t.minute, 2);
    putDigits(at + 12, t.second, 2);
    putDigits(at + 14, 0, 2); // hundredths
    at[16] = 0;               // offset from UTC
}

std::uint32_t putDirectoryRecord(Byte* at, std::string_view identifier, Extent extent, bool isFolder,
                                 std::int64_t modified)
{
    const std::uint32_t length = recordLength(identifier.size());
    // Clears the whole record first, because the bytes skipped below and any padding after the
    // identifier must be zero.
    std::fill(at, at + length, Byte(0));
    at[0] = static_cast<Byte>(length);
    putBoth32(at + 2, extent.sector);
    putBoth32(at + 10, extent.bytes);
    putRecordDate(at + 18, modified);
    at[25] = isFolder ? folderFlag : 0;
    putBoth16(at + 28, 1); // volume sequence number
    at[32] = static_cast<Byte>(identifier.size());
    putText(at + 33, identifier);
    return length;
}

std::vector<Byte> encodeDirectory(const View& view, std::size_t index, const ViewLayout& layout,
                                  const std::vector<Extent>& files)
{
    const Folder& folder = view.folders[index];
    // The layout must have applied the same sector rule as the loop below, or records would run
    // past the end of this buffer.
    std::vector<Byte> bytes(layout.folders[index].bytes, 0);
    std::size_t at = 0;
    // A directory opens with a record for itself, identifier byte 0, and one for its parent, byte
    // 1. The length is given because a plain "\0" literal would become an empty view.
    at += putDirectoryRecord(&bytes[at], std::string_view("\0", 1), layout.folders[index], true, folder.modified);
    const Folder& parent = view.folders[folder.parent];
    at += putDirectoryRecord(&bytes[at], "\1", layout.folders[folder.parent], true, parent.modified);
    for (const Entry& entry : folder.entries) {
        const std::uint32_t length = recordLength(entry.identifier.size());
        // No record may cross a sector boundary. With 2048-byte sectors, a 60-byte record at 2000
        // would end at 2060, so it moves to 2048; one of 48 bytes just fits and stays.
        if (at % sectorSize + length > sectorSize)
            at += sectorSize - at % sectorSize; // the rest of the sector stays zero
        const Extent extent = entry.isFolder ? layout.folders[entry.index] : files[entry.index];
        at += putDirectoryRecord(&bytes[at], entry.identifier, extent, entry.isFolder, entry.modified);
    }
    return bytes;
}

std::vector<Byte> encodePathTable(const View& view, const ViewLayout& layout, bool bigEndian)
{
    std::vector<Byte> bytes(layout.pathTableBytes, 0);
    std::size_t at = 0;
    // A folder's number is its place in this order, so the records can't be sorted here without
    // breaking the parent numbers.
    for (std::size_t i = 0; i < view.folders.size(); ++i) {
        const Folder& folder = view.folders[i];
        const std::string_view id = folder.identifier.empty() ? std::string_view("\0", 1) : folder.identifier;
        bytes[at] = static_cast<Byte>(id.size());
        const std::uint32_t sector = layout.folders[i].sector;
        const auto parentNumber = static_cast<std::uint16_t>(folder.parent + 1); // numbered from 1
        if (bigEndian) {
            putBe32(&bytes[at + 2], sector);
            putBe16(&bytes[at + 6], parentNumber);
        } else {
            putLe32(&bytes[at + 2], sector);
            putLe16(&bytes[at + 6], parentNumber);
        }
        putText(&bytes[at + 8], id);
        // A zero byte follows an odd identifier, keeping records on even offsets: three bytes take
        // 8 + 3 + 1 = 12.
        at += 8 + id.size() + id.size() % 2;
    }
    return bytes;
}

Sector encodePrimaryDescriptor(const Labels& labels, const ViewLayout& iso, std::uint32_t totalSectors,
                               std::int64_t created, std::int64_t rootModified)
{
    Sector s = descriptor(1, iso, totalSectors, created, rootModified);
    putField(&s[8], 32, "");
    putField(&s[40], 32, labels.iso);
    putField(&s[190], 128, "");
    putField(&s[318], 128, "");
    putField(&s[446], 128, "");
    putField(&s[574], 128, applicationId);
    putField(&s[702], 37, "");
    putField(&s[739], 37, "");
    putField(&s[776], 37, "");
    return s;
}

Sector encodeJolietDescriptor(const Labels& labels, const ViewLayout& joliet, std::uint32_t totalSectors,
                              std::int64_t created, std::int64_t rootModified)
{
    Sector s = descriptor(2, joliet, totalSectors, created, rootModified);
    // Tells readers that this supplementary descriptor is Joliet; the primary one leaves these
    // bytes zero.
    putText(&s[88], jolietEscape);
    putUcs2Field(&s[8], 32, u"");
    putUcs2Field(&s[40], 32, labels.joliet);
    putUcs2Field(&s[190], 128, u"");
    putUcs2Field(&s[318], 128, u"");
    putUcs2Field(&s[446], 128, u"");
    putUcs2Field(&s[574], 128, jolietApplicationId);
    putUcs2Field(&s[702], 37, u"");
    putUcs2Field(&s[739], 37, u"");
    putUcs2Field(&s[776], 37, u"");
    return s;
}

Sector encodeTerminator()
{
    Sector s{};
    s[0] = 255;
    putText(&s[1], standardId);
    s[6] = 1;
    return s;
}

} // namespace iso
