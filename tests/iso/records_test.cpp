// The on-disc structures read back field by field: directories whose
// records never cross a sector's end, path tables in both byte orders,
// the volume descriptors, and the dates they carry.
#include "iso/calendar.h"
#include "iso/records.h"

#include <gtest/gtest.h>

namespace {

using iso::Byte;

// A byte promotes to int before it is shifted, and 128 or more shifted by 24 would not fit there,
// so the top byte is widened to an unsigned type first. The lower three fit as they are.
std::uint32_t le32(const Byte* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
// Same sum with the last byte as the lowest. Here p[0] is the top byte, so it gets the widening.
std::uint32_t be32(const Byte* p)
{
    return p[3] | (p[2] << 8) | (p[1] << 16) | (std::uint32_t(p[0]) << 24);
}
std::uint16_t le16(const Byte* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint16_t be16(const Byte* p)
{
    return static_cast<std::uint16_t>(p[1] | (p[0] << 8));
}
// A number recorded in both byte orders, or a failure when they differ.
std::uint32_t both32(const Byte* p)
{
    // The field is eight bytes long: lowest byte first in the first four, highest byte first in
    // the next four. A mismatch is recorded with EXPECT because ASSERT cannot be used in a
    // function that returns a value, so reading goes on with the first copy.
    EXPECT_EQ(le32(p), be32(p + 4));
    return le32(p);
}

// The moment is counted in seconds from 1970-01-01 00:00 UTC, and negative numbers lie before it:
// -1 is 1969-12-31 23:59:59.
struct DateCase {
    std::int64_t seconds;
    iso::DateTime date;
};

class UtcDateTime : public testing::TestWithParam<DateCase> {};

TEST_P(UtcDateTime, IsTheCalendarDate)
{
    const iso::DateTime t = iso::utcDateTime(GetParam().seconds);
    const iso::DateTime& e = GetParam().date;
    // Tied together, the six fields are compared in one go without the type needing an equality of
    // its own.
    EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
              std::tie(e.year, e.month, e.day, e.hour, e.minute, e.second));
}

// The cases sit where calendar arithmetic tends to slip: either side of zero, the leap day of 2000
// (divisible by 400), and the day after 28 February 2100, a year divisible by 100 that has no leap
// day.
INSTANTIATE_TEST_SUITE_P(Cases, UtcDateTime,
                         testing::Values(DateCase{0, {1970, 1, 1, 0, 0, 0}},
                                         DateCase{-1, {1969, 12, 31, 23, 59, 59}},
                                         DateCase{951782400, {2000, 2, 29, 0, 0, 0}},
                                         DateCase{1234567890, {2009, 2, 13, 23, 31, 30}},
                                         DateCase{4107542400, {2100, 3, 1, 0, 0, 0}},
                                         DateCase{-2208988800, {1900, 1, 1, 0, 0, 0}}));

// A record's year is one byte past 1900: a later moment is recorded as the
// last second of 2155, an earlier one as the first of 1900.
TEST(Dates, RecordDatesOutsideNineteenHundredToTwentyOneFiftyFiveAreClamped)
{
    // The first byte is the year less 1900, so 2155 gives 255, the largest a byte holds. Noon on
    // the last day has to stay noon, so the moment is clamped and not just the year. For
    // 2160-02-29, lowering the year alone would give a 29 February that 2155 does not have.
    const std::pair<std::int64_t, std::vector<Byte>> cases[] = {
        {5869583999, {255, 12, 31, 23, 59, 59, 0}}, // 2155-12-31 23:59:59
        {5869540800, {255, 12, 31, 12, 0, 0, 0}},   // 2155-12-31 12:00
        {5869584000, {255, 12, 31, 23, 59, 59, 0}}, // 2156-01-01 00:00
        {6000948000, {255, 12, 31, 23, 59, 59, 0}}, // 2160-02-29 10:00
        {5838048000, {255, 1, 1, 0, 0, 0, 0}},      // 2155-01-01
        {-2208988800, {0, 1, 1, 0, 0, 0, 0}},       // 1900-01-01
        {-2208988801, {0, 1, 1, 0, 0, 0, 0}},       // 1899-12-31 23:59:59
        {-5000000000, {0, 1, 1, 0, 0, 0, 0}},
    };
    for (const auto& [seconds, bytes] : cases) {
        Byte record[7]{};
        iso::putRecordDate(record, seconds);
        EXPECT_EQ(std::vector<Byte>(record, record + 7), bytes) << seconds;
    }
}

TEST(Dates, RecordDateIsSevenBinaryBytesAndVolumeDateSeventeenDigits)
{
    Byte record[7]{};
    iso::putRecordDate(record, 1234567890);
    // 2009 less 1900 is 109. The vector stands in its own parentheses because the macro would
    // otherwise split it at its commas.
    EXPECT_EQ(std::vector<Byte>(record, record + 7), (std::vector<Byte>{109, 2, 13, 23, 31, 30, 0}));
    Byte volume[17]{};
    iso::putVolumeDate(volume, 1234567890);
    // The characters are four for the year and two each for month, day, hour, minute, second and
    // hundredths: 2009 02 13 23 31 30 00. The seventeenth byte is a binary number and not a digit,
    // so it is checked apart from the text.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(volume), 16), "2009021323313000");
    EXPECT_EQ(volume[16], 0) << "UTC";
}

// One directory record as read back. Its offset counts from the start of the whole directory, not
// of its sector, so the last record's place can be compared with the directory's size.
struct Record {
    std::size_t at;
    std::uint32_t sector;
    std::uint32_t bytes;
    bool folder;
    std::string identifier;
};

// Walks a directory's records sector by sector: a zero length byte ends a
// sector's records; none may run past the sector's end.
std::vector<Record> readDirectory(const std::vector<Byte>& bytes)
{
    std::vector<Record> records;
    // The bytes must come in whole sectors, since the inner loop reads up to each sector's end
    // without looking at the vector's size again.
    for (std::size_t sector = 0; sector < bytes.size(); sector += iso::sectorSize) {
        std::size_t at = sector;
        // The bound is tested before the byte is read. A record that ends exactly at the end of
        // the last sector would otherwise lead to a read past the vector.
        while (at < sector + iso::sectorSize && bytes[at] != 0) {
            const Byte length = bytes[at];
            EXPECT_LE(at + length, sector + iso::sectorSize) << "a record crosses a sector's end";
            EXPECT_EQ(length % 2, 0);
            const Byte idLength = bytes[at + 32];
            // A record is 33 fixed bytes plus the identifier, and an even identifier gets a
            // padding byte to make the total even: 39 bytes give 72, and 40 give 33 + 40 + 1 = 74.
            EXPECT_EQ(length, 33 + idLength + (idLength % 2 == 0 ? 1 : 0));
            // Sector and size are eight-byte fields holding both byte orders, so they start at 2
            // and 10. The bit of value 2 in byte 25 marks a folder.
            records.push_back({at, both32(&bytes[at + 2]), both32(&bytes[at + 10]), (bytes[at + 25] & 2) != 0,
                               std::string(reinterpret_cast<const char*>(&bytes[at + 33]), idLength)});
            // The loop's condition has ruled out a length of zero, so each step moves forward.
            at += length;
        }
    }
    return records;
}

// Builds a top folder that holds nothing but SUB, and SUB with the given number of files. Counting
// from 1000 gives each name four digits as long as there are at most 9000 files, so names are
// nameLength + 4 long and already in ascending order.
iso::View sampleView(std::size_t files, std::size_t nameLength)
{
    iso::View view;
    view.folders.push_back({"", 0, 0, {}});
    view.folders.push_back({"SUB", 0, 0, {}});
    // The third value is an index: here SUB's place among the folders, and for the files below
    // their place in the list of extents.
    view.folders[0].entries.push_back({"SUB", true, 1, 0});
    for (std::size_t i = 0; i < files; ++i) {
        std::string id = std::to_string(1000 + i) + std::string(nameLength, 'X');
        view.folders[1].entries.push_back({id, false, static_cast<std::uint32_t>(i), 0});
    }
    return view;
}

TEST(Directory, RecordsFillSectorsWithoutCrossingTheirEnds)
{
    // 39- to 45-byte identifiers give records that fit a sector unevenly.
    for (const std::size_t nameLength : {35, 36, 41}) {
        // The identifiers are 39, 40 and 45 bytes long, which makes records of 72, 74 and 78
        // bytes. In a sector of 2048 bytes, 28 records of 72 leave 32 bytes over, too few for
        // another.
        const iso::View view = sampleView(200, nameLength);
        iso::ViewLayout layout;
        // Each extent is a first sector and a size. The sizes come from directoryBytes, and the
        // encoded directory is checked against that same figure below.
        layout.folders = {{30, iso::directoryBytes(view.folders[0])}, {31, iso::directoryBytes(view.folders[1])}};
        std::vector<iso::Extent> files;
        // Each file gets a sector and a size of its own, so a record filled from the wrong extent
        // shows up.
        for (std::uint32_t i = 0; i < 200; ++i)
            files.push_back({100 + i, 1000 + i});
        const std::vector<Byte> bytes = iso::encodeDirectory(view, 1, layout, files);
        ASSERT_EQ(bytes.size(), layout.folders[1].bytes);
        ASSERT_GT(bytes.size(), iso::sectorSize) << "the test needs a directory of several sectors";
        const std::vector<Record> records = readDirectory(bytes);
        // The 200 files and the two records for the folder itself and its parent.
        ASSERT_EQ(records.size(), 202u);
        // The identifier is a single zero byte. It is built by count because a string made from
        // the literal "\0" would be empty.
        EXPECT_EQ(records[0].identifier, std::string(1, '\0'));
        EXPECT_EQ(records[0].sector, 31u) << "\".\" is the folder itself";
        EXPECT_EQ(records[0].bytes, layout.folders[1].bytes);
        EXPECT_EQ(records[1].identifier, "\1");
        EXPECT_EQ(records[1].sector, 30u) << "\"..\" is its parent";
        EXPECT_TRUE(records[0].folder && records[1].folder);
        for (std::size_t i = 0; i < 200; ++i) {
            EXPECT_EQ(records[i + 2].identifier, view.folders[1].entries[i].identifier);
            EXPECT_EQ(records[i + 2].sector, 100 + i);
            EXPECT_EQ(records[i + 2].bytes, 1000 + i);
            EXPECT_FALSE(records[i + 2].folder);
        }
        // The last record has to start within the last sector. With an empty sector behind it, the
        // distance to the end would be more than one sector.
        EXPECT_LE(bytes.size() - records.back().at, iso::sectorSize) << "no empty sector at the end";
    }
}

TEST(PathTable, BothByteOrdersListTheFoldersWithTheirParents)
{
    iso::View view;
    // The second value is the parent's index, counted from 0. The table numbers folders from 1, so
    // CCC with parent index 1 is recorded with parent 2, and the top folder names itself, 1.
    view.folders = {{"", 0, 0, {}}, {"A", 0, 0, {}}, {"BB", 0, 0, {}}, {"CCC", 1, 0, {}}};
    iso::ViewLayout layout;
    // The four bytes of 0x01020304 all differ, so a table written in the wrong byte order cannot
    // pass by chance.
    layout.folders = {{20, 2048}, {21, 2048}, {0x01020304, 4096}, {23, 2048}};
    layout.pathTableBytes = iso::pathTableBytes(view);
    const std::vector<Byte> l = iso::encodePathTable(view, layout, false);
    const std::vector<Byte> m = iso::encodePathTable(view, layout, true);
    ASSERT_EQ(l.size(), layout.pathTableBytes);
    ASSERT_EQ(m.size(), layout.pathTableBytes);
    const std::vector<std::pair<std::string, std::uint16_t>> expected{
        {std::string(1, '\0'), 1}, {"A", 1}, {"BB", 1}, {"CCC", 2}};
    std::size_t at = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A wrong length earlier in the table could carry the offset past the end, so this stops
        // the test before the bytes are read.
        ASSERT_LT(at, l.size());
        const Byte length = l[at];
        EXPECT_EQ(m[at], length);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&l[at + 8]), length), expected[i].first);
        EXPECT_EQ(le32(&l[at + 2]), layout.folders[i].sector);
        EXPECT_EQ(be32(&m[at + 2]), layout.folders[i].sector);
        EXPECT_EQ(le16(&l[at + 6]), expected[i].second);
        EXPECT_EQ(be16(&m[at + 6]), expected[i].second);
        // An entry is eight fixed bytes and the identifier, padded when its length is odd. The
        // four entries take 10, 10, 10 and 12 bytes, so the table ends at 42.
        at += 8 + length + length % 2;
    }
    EXPECT_EQ(at, l.size());
}

TEST(VolumeDescriptors, CarryLabelsSizesPathTablesAndTheRootAndEndWithATerminator)
{
    iso::ViewLayout isoView;
    isoView.pathTableBytes = 10;
    isoView.lPathTable = 19;
    isoView.mPathTable = 20;
    isoView.folders = {{23, 2048}};
    // The Joliet layout starts as a copy and keeps the path table size of 10. The sectors 19 to 24
    // are all different, so a field taken from the wrong view is noticed.
    iso::ViewLayout joliet = isoView;
    joliet.lPathTable = 21;
    joliet.mPathTable = 22;
    joliet.folders = {{24, 4096}};
    const iso::Labels labels{"MY_CD", u"My CD é"};
    const iso::Sector primary = iso::encodePrimaryDescriptor(labels, isoView, 1000, 1234567890, 0);
    const iso::Sector supplementary = iso::encodeJolietDescriptor(labels, joliet, 1000, 1234567890, 0);

    EXPECT_EQ(primary[0], 1);
    EXPECT_EQ(supplementary[0], 2);
    // Both descriptors keep these fields at the same offsets, so one loop checks them.
    for (const iso::Sector* s : {&primary, &supplementary}) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&(*s)[1]), 5), "CD001");
        EXPECT_EQ((*s)[6], 1);
        EXPECT_EQ(both32(&(*s)[80]), 1000u) << "volume space";
        EXPECT_EQ(le16(&(*s)[128]), 2048) << "block size";
        EXPECT_EQ(be16(&(*s)[130]), 2048);
        EXPECT_EQ(both32(&(*s)[132]), 10u) << "path table size";
        // The root's record sits inside the descriptor and has a one-byte identifier: 33 + 1 = 34,
        // with no padding.
        EXPECT_EQ((*s)[156], 34) << "root record";
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&(*s)[813]), 16), "2009021323313000");
        EXPECT_EQ((*s)[881], 1);
    }
    // The label field is 32 bytes wide and filled up with blanks: 5 characters and 27 blanks.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&primary[40]), 32), "MY_CD" + std::string(27, ' '));
    // Each path table's sector is recorded in that table's own byte order alone, so these two
    // fields are not read with both32.
    EXPECT_EQ(le32(&primary[140]), 19u);
    EXPECT_EQ(be32(&primary[148]), 20u);
    EXPECT_EQ(both32(&primary[156 + 2]), 23u);
    // These are the bytes where the Joliet descriptor has its escape sequence. The primary one
    // leaves them zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&primary[88]), 3), std::string(3, '\0'));

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&supplementary[88]), 3), "%/E") << "UCS-2 level 3";
    std::u16string label;
    // Joliet characters take two bytes, the higher one first, so the 32-byte field holds 16: the
    // label's 7 and 9 blanks.
    for (int i = 0; i < 32; i += 2)
        label += static_cast<char16_t>(be16(&supplementary[40 + i]));
    EXPECT_EQ(label, u"My CD é" + std::u16string(9, u' '));
    EXPECT_EQ(le32(&supplementary[140]), 21u);
    EXPECT_EQ(be32(&supplementary[148]), 22u);
    EXPECT_EQ(both32(&supplementary[156 + 2]), 24u);
    // The size lies at offset 10 of the root record, just as in a directory's records.
    EXPECT_EQ(both32(&supplementary[156 + 10]), 4096u);

    const iso::Sector terminator = iso::encodeTerminator();
    EXPECT_EQ(terminator[0], 255);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&terminator[1]), 5), "CD001");
}

} // namespace
