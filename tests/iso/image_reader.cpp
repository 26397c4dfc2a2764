/*
 * Parses an ISO 9660 image with a Joliet tree from memory and collects inconsistencies as texts
 * instead of stopping at the first. Reader::read checks the size before anything else, because the
 * descriptors are then read without further bounds checks, and runs view once per descriptor. A
 * view loads the path tables, walks the directories breadth first from the root record, fills its
 * ImageView and finally compares the walk with the table. Both passes report into the one problem
 * list of ReadImage. fileBytes uses an entry's sector and length to cut its content out of the
 * same image.
 */
#include "image_reader.h"

#include <set>

namespace isotest {

namespace {

// Extent numbers times this give byte offsets: sector 16 starts at byte 32768. descriptor()
// insists that the image records the same block size.
constexpr std::size_t sector = 2048;

using Bytes = const unsigned char*;

// Starts at the last byte, the highest one: the bytes 34 12 give 0x12, then 0x1234. The result has
// room for four bytes at most.
std::uint32_t le(Bytes p, int n)
{
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The first byte is the highest: 12 34 gives 0x1234. Joliet characters are read with this as well,
// two bytes at a time.
std::uint32_t be(Bytes p, int n)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

// UTF-16 big-endian to UTF-8, a surrogate pair as one character.
std::string fromUtf16(Bytes p, std::size_t bytes, std::vector<std::string>& problems, const std::string& where)
{
    std::string out;
    if (bytes % 2)
        problems.push_back(where + ": a Joliet identifier of an odd length");
    // The condition needs two bytes for a character, so the last byte of an odd length is reported
    // above and left out here.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        std::uint32_t c = be(p + i, 2);
        // A pair counts only if the low half also lies within the identifier. D83D DE00 becomes
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra step of 2 passes over the low
        // half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes && be(p + i + 2, 2) >= 0xDC00 && be(p + i + 2, 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (be(p + i + 2, 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Only noted: the lone half is still encoded below, as three bytes, so the name keeps
            // a trace of it.
            problems.push_back(where + ": a surrogate that stands alone");
        }
        // The leading byte tells the length and each further byte carries six bits: 0xE9 becomes
        // C3 A9, and 0x1F600 becomes F0 9F 98 80.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Keeps a view of the image and a reference to the result, not copies, so both must outlive it.
class Reader {
public:
    Reader(std::string_view image, ReadImage& out) : image_(image), out_(out) {}

    void read()
    {
        // The descriptors fill sectors 16 to 18, so at least 19 sectors, 38,912 bytes, must exist
        // before at() may be used on them. This is the one size error that ends the reading.
        if (image_.size() < 19 * sector || image_.size() % sector) {
            problem("the image is " + std::to_string(image_.size()) + " bytes, not whole sectors past the descriptors");
            return;
        }
        Bytes primary = at(16 * sector);
        Bytes joliet = at(17 * sector);
        Bytes end = at(18 * sector);
        descriptor(primary, 1, "primary descriptor");
        descriptor(joliet, 2, "Joliet descriptor");
        if (end[0] != 255 || std::string_view(reinterpret_cast<const char*>(end + 1), 5) != "CD001" || end[6] != 1)
            problem("sector 18 is no descriptor set terminator");
        // These three bytes mark the second descriptor as Joliet, whose identifiers are then
        // decoded as UTF-16.
        if (std::string_view(reinterpret_cast<const char*>(joliet + 88), 3) != "%/E")
            problem("the Joliet descriptor has no escape sequence of UCS-2 level 3");
        out_.sectors = both(primary + 80, 4, "primary descriptor: volume space size");
        // Multiplied in 64 bits, as a 32-bit sector count times 2048 could wrap round and match by
        // chance.
        if (std::uint64_t(out_.sectors) * sector != image_.size())
            problem("the volume space size is " + std::to_string(out_.sectors) + " sectors, the image " +
                    std::to_string(image_.size() / sector));
        if (both(joliet + 80, 4, "Joliet descriptor: volume space size") != out_.sectors)
            problem("the descriptors differ in the volume space size");
        out_.iso.volumeId = trimmed(std::string(reinterpret_cast<const char*>(primary + 40), 32));
        // The 32 bytes are 16 characters. Trimming comes after the conversion because a space is
        // two bytes, 00 20, in the recorded form.
        out_.joliet.volumeId = trimmed(fromUtf16(joliet + 40, 32, out_.problems, "Joliet volume identifier"));
        view(primary, false, out_.iso);
        view(joliet, true, out_.joliet);
    }

private:
    Bytes at(std::size_t offset) const { return reinterpret_cast<Bytes>(image_.data()) + offset; }

    void problem(const std::string& text) { out_.problems.push_back(text); }

    // A number recorded little-endian then big-endian: the two must agree.
    std::uint32_t both(Bytes p, int n, const std::string& what)
    {
        // The field is 2n bytes long: with n = 4 the big-endian half starts four bytes after p.
        const std::uint32_t little = le(p, n), big = be(p + n, n);
        if (little != big)
            problem(what + ": " + std::to_string(little) + " little-endian, " + std::to_string(big) + " big-endian");
        // Returned even after a mismatch, so that the callers can go on and find more problems.
        return little;
    }

    // Stops at the first byte that is not zero, so a filled area gives one problem and not
    // thousands.
    void expectZero(Bytes p, std::size_t n, const std::string& what)
    {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != 0) {
                problem(what + ": byte " + std::to_string(i) + " is not zero");
                return;
            }
    }

    static std::string trimmed(std::string text)
    {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    // Checks the fields the two descriptors have in common; offsets count from the start of the
    // descriptor's sector.
    void descriptor(Bytes d, int type, const std::string& what)
    {
        if (d[0] != type || std::string_view(reinterpret_cast<const char*>(d + 1), 5) != "CD001" || d[6] != 1)
            problem(what + ": wrong type, identifier or version");
        if (d[7] != 0)
            problem(what + ": byte 7 is not zero");
        expectZero(d + 72, 8, what + ": unused field at 72");
        // Only for the primary descriptor, as the Joliet one holds its escape sequence here.
        if (type == 1)
            expectZero(d + 88, 32, what + ": unused field at 88");
        if (both(d + 120, 2, what + ": volume set size") != 1)
            problem(what + ": the volume set size is not 1");
        if (both(d + 124, 2, what + ": volume sequence number") != 1)
            problem(what + ": the volume sequence number is not 1");
        if (both(d + 128, 2, what + ": logical block size") != sector)
            problem(what + ": the logical block size is not 2048");
        // Called for its check alone; pathTable() reads the size again from the little-endian
        // half.
        both(d + 132, 4, what + ": path table size");
        // Path table locations are recorded in one byte order each: the L table's little-endian,
        // the M table's big-endian.
        if (le(d + 144, 4) != 0 || be(d + 152, 4) != 0)
            problem(what + ": an optional path table is named, and none is written");
        // The root record lies inside the descriptor at byte 156. Its identifier length is at 32
        // and the identifier at 33, which makes 34 bytes in all.
        if (d[156] != 34 || d[156 + 32] != 1 || d[156 + 33] != 0)
            problem(what + ": the root record is not 34 bytes with the identifier 0");
        if (d[881] != 1 || d[882] != 0)
            problem(what + ": file structure version");
        expectZero(d + 1395, sector - 1395, what + ": reserved end");
    }

    // `parent` is the number of an earlier entry, counted from 1; the root names itself.
    struct PathEntry {
        std::string id;
        std::uint32_t sector;
        std::uint32_t parent;
    };

    // The L and M tables, which must list the same folders.
    std::vector<PathEntry> pathTable(Bytes d, const std::string& what)
    {
        const std::uint32_t size = le(d + 132, 4);
        const std::uint32_t l = le(d + 140, 4), m = be(d + 148, 4);
        std::vector<PathEntry> entries;
        // Each table needs one full sector and its whole size inside the image. The sums are made
        // in 64 bits, since a damaged sector number could wrap round in 32. After a failure the
        // empty list lets view() report the differing count.
        if ((std::uint64_t(l) + 1) * sector > image_.size() || (std::uint64_t(m) + 1) * sector > image_.size() ||
            std::uint64_t(l) * sector + size > image_.size() || std::uint64_t(m) * sector + size > image_.size()) {
            problem(what + ": a path table lies outside the image");
            return entries;
        }
        Bytes lt = at(std::size_t(l) * sector), mt = at(std::size_t(m) * sector);
        for (std::size_t i = 0; i < size;) {
            const std::size_t length = lt[i];
            // Eight fixed bytes precede the identifier. An entry that does not fit ends the
            // reading, because its length can no longer lead to the next one.
            if (length == 0 || i + 8 + length > size) {
                problem(what + ": a path table entry runs past the table's end");
                break;
            }
            // One offset serves both tables, which is right only while their lengths agree. The
            // identifiers are compared as raw bytes, as they have no byte order of their own here.
            if (mt[i] != length || lt[i + 1] != 0 || mt[i + 1] != 0 ||
                std::string_view(reinterpret_cast<const char*>(lt + i + 8), length) !=
                    std::string_view(reinterpret_cast<const char*>(mt + i + 8), length))
                problem(what + ": entry " + std::to_string(entries.size() + 1) + " differs between L and M");
            const std::uint32_t extent = le(lt + i + 2, 4), parent = le(lt + i + 6, 2);
            if (be(mt + i + 2, 4) != extent || be(mt + i + 6, 2) != parent)
                problem(what + ": entry " + std::to_string(entries.size() + 1) +
                        " has another extent or parent in the M table");
            // The root's identifier is a single zero byte, and it is its own parent.
            const bool root = length == 1 && lt[i + 8] == 0 && parent == 1;
            // The first entry must be the root; a later one may only name a parent already listed.
            // With two entries read, the third may have parent 1 or 2.
            if (entries.empty() ? !root : (parent == 0 || parent > entries.size()))
                problem(what + ": entry " + std::to_string(entries.size() + 1) + " has the parent " +
                        std::to_string(parent));
            // Parent numbers may repeat but not fall, so 1, 1, 1, 2, 3 passes and 1, 1, 2, 1 does
            // not.
            if (!entries.empty() && parent < entries.back().parent)
                problem(what + ": the entries are not in the order of their parents");
            if (length % 2 && lt[i + 8 + length] != 0)
                problem(what + ": the padding byte of an entry is not zero");
            entries.push_back({std::string(reinterpret_cast<const char*>(lt + i + 8), length), extent, parent});
            // Entries start at even offsets: an identifier of 3 bytes takes 8 + 3 + 1 = 12.
            i += 8 + length + length % 2;
        }
        // A size of 10 leaves 2038 bytes to check. The outer remainder turns 2048 into 0 when the
        // table ends exactly at a sector's end.
        const std::size_t padding = (sector - size % sector) % sector;
        if (std::uint64_t(l) * sector + size + padding <= image_.size())
            expectZero(lt + size, padding, what + ": the L table's padding");
        return entries;
    }

    // What a directory record says of its file or folder. In the Joliet tree `id` still holds
    // big-endian UTF-16, which view() decodes.
    struct Record {
        std::uint32_t sector, bytes;
        bool folder;
        std::string id; // as recorded
    };

    // Reads one record, used for the root record in the descriptor as for those in directories. A
    // faulty field is reported and the record returned all the same.
    Record record(Bytes r, const std::string& where)
    {
        const std::size_t length = r[0], idLength = r[32];
        // An even identifier length takes a padding byte to keep the record even: 1 gives 33 + 1 =
        // 34, and 12 gives 33 + 12 + 1 = 46.
        if (length != 33 + idLength + (idLength % 2 == 0 ? 1 : 0))
            problem(where + ": record length " + std::to_string(length) + " for an identifier of " +
                    std::to_string(idLength));
        if (r[1] != 0)
            problem(where + ": extended attribute record length is not 0");
        // Bit value 2 of the flags marks a directory.
        Record rec{both(r + 2, 4, where + ": extent"), both(r + 10, 4, where + ": data length"), (r[25] & 2) != 0,
                   std::string(reinterpret_cast<const char*>(r + 33), idLength)};
        const Bytes date = r + 18;
        // The last byte is a signed offset from GMT in quarter hours, from -48 (12 hours behind)
        // to 52 (13 hours ahead), hence the cast.
        if (date[1] < 1 || date[1] > 12 || date[2] < 1 || date[2] > 31 || date[3] > 23 || date[4] > 59 ||
            date[5] > 59 || static_cast<signed char>(date[6]) < -48 || static_cast<signed char>(date[6]) > 52)
            problem(where + ": the recording date is no date");
        if ((r[25] & ~2) != 0)
            problem(where + ": flags " + std::to_string(r[25]) + " (only the directory bit may be set)");
        if (r[26] != 0 || r[27] != 0)
            problem(where + ": file unit size or interleave gap is not 0");
        if (both(r + 28, 2, where + ": volume sequence number") != 1)
            problem(where + ": the volume sequence number is not 1");
        if (idLength % 2 == 0 && r[33 + idLength] != 0)
            problem(where + ": the padding byte is not zero");
        // An empty file has no data, so its extent may be any number. Folders are left to
        // directory(), which checks their extents before reading them.
        if (!rec.folder && rec.bytes > 0 &&
            (rec.sector < 19 || std::uint64_t(rec.sector) * sector + rec.bytes > image_.size()))
            problem(where + ": the file's extent lies outside the image's data");
        return rec;
    }

    // The records of a directory, after "." and ".."; those two checked.
    std::vector<Record> directory(const Record& self, const Record& parent, const std::string& where)
    {
        std::vector<Record> records;
        // Checked before at() is used. The folder then counts as empty, and the walk goes on with
        // the others.
        if (self.bytes == 0 || self.bytes % sector || std::uint64_t(self.sector) * sector + self.bytes > image_.size()) {
            problem(where + ": the directory's extent is not whole sectors inside the image");
            return records;
        }
        const Bytes d = at(std::size_t(self.sector) * sector);
        // Runs on over all sectors: "." and ".." are expected once at the start of the extent, not
        // in each sector.
        std::size_t count = 0;
        for (std::size_t s = 0; s < self.bytes; s += sector) {
            std::size_t i = s;
            if (d[i] == 0)
                problem(where + ": sector " + std::to_string(s / sector) + " of the directory holds no record");
            // A length of zero means that the sector holds no more records; the next one starts at
            // the following sector.
            while (i < s + sector && d[i] != 0) {
                // The second test demands room for the smallest record, 34 bytes, whatever length
                // the first byte claims.
                if (i + d[i] > s + sector || i + 34 > s + sector) {
                    problem(where + ": a record crosses a sector's end");
                    break;
                }
                const Record r = record(d + i, where + ": record " + std::to_string(count + 1));
                // The identifiers are single bytes 0 and 1, so the string is built with a length;
                // a literal "\0" would give an empty one.
                if (count == 0 && (r.id != std::string(1, '\0') || r.sector != self.sector || r.bytes != self.bytes || !r.folder))
                    problem(where + ": the first record is not \".\" for the directory itself");
                else if (count == 1 &&
                         (r.id != std::string(1, '\1') || r.sector != parent.sector || r.bytes != parent.bytes || !r.folder))
                    problem(where + ": the second record is not \"..\" for the parent");
                else if (count > 1)
                    records.push_back(r);
                ++count;
                i += d[i];
            }
            // A record that did not fit would leave its own bytes here, and so a second problem.
            if (i < s + sector)
                expectZero(d + i, s + sector - i, where + ": the end of sector " + std::to_string(s / sector));
        }
        return records;
    }

    void view(Bytes d, bool joliet, ImageView& view)
    {
        const std::string what = joliet ? "Joliet" : "ISO 9660";
        const std::vector<PathEntry> table = pathTable(d, what + " path table");
        const Record root = record(d + 156, what + " root record");
        if (!root.folder)
            problem(what + " root record is no directory");
        // Folders found by walking the records, in the path table's order.
        struct Found {
            Record self, parent;
            std::size_t number; // in the path table, from 1
            std::string path;
            int level;
        };
        // The root stands as its own parent, so its ".." must lead back to itself.
        std::vector<Found> folders{{root, root, 1, "", 1}};
        std::set<std::uint32_t> extents{root.sector};
        // Counted by index because the list grows during the loop: folders found now are visited
        // after those already waiting, which makes the walk breadth first.
        for (std::size_t k = 0; k < folders.size(); ++k) {
            // A copy, since push_back below may move the vector's elements and leave a reference
            // dangling.
            const Found f = folders[k];
            // The root is level 1, a folder directly in it level 2.
            view.depth = std::max(view.depth, f.level);
            std::string previous;
            for (const Record& r : directory(f.self, f.parent, what + " /" + f.path)) {
                const std::string name = joliet ? fromUtf16(reinterpret_cast<Bytes>(r.id.data()), r.id.size(), out_.problems, what + " /" + f.path) : r.id;
                const std::string path = f.path.empty() ? name : f.path + "/" + name;
                // Compared as recorded. Strings compare their bytes as unsigned, which for
                // big-endian characters is the order of their values. Equal neighbours fail too.
                if (!previous.empty() && joliet && !(previous < r.id))
                    problem(what + " /" + path + ": records out of order");
                previous = r.id;
                if (name.empty())
                    problem(what + " /" + f.path + ": an empty identifier");
                // The map refuses a path it already has; the first entry stays.
                if (!view.tree.emplace(path, ImageEntry{r.folder, r.sector, r.bytes}).second)
                    problem(what + " /" + path + ": recorded twice");
                if (r.folder) {
                    if (!extents.insert(r.sector).second)
                        problem(what + " /" + path + ": a directory's extent is another one's too");
                    folders.push_back({r, f.self, 0, path, f.level + 1});
                }
            }
        }
        // Breadth first, folders in record order: the path table's order.
        if (table.size() != folders.size()) {
            // Entries are compared in pairs by position below, which makes sense only for equal
            // counts.
            problem(what + " path table lists " + std::to_string(table.size()) + " folders, the directories " +
                    std::to_string(folders.size()));
            return;
        }
        // Turns a parent's extent into the number the path table uses, counted from 1, so the
        // root's sector maps to 1.
        std::map<std::uint32_t, std::size_t> numberOf; // by extent
        for (std::size_t k = 0; k < folders.size(); ++k)
            numberOf[folders[k].self.sector] = k + 1;
        for (std::size_t k = 0; k < folders.size(); ++k) {
            const PathEntry& e = table[k];
            const Found& f = folders[k];
            const std::size_t slash = f.path.rfind('/');
            // The path table lists only the last part of a path: "A/B" gives "B". The root is its
            // zero byte.
            const std::string name = k == 0 ? std::string(1, '\0') : f.path.substr(slash == std::string::npos ? 0 : slash + 1);
            // The root's identifier is one byte even in the Joliet table, so decoding it would
            // report an odd length.
            const std::string listed =
                k == 0 || !joliet ? e.id : fromUtf16(reinterpret_cast<Bytes>(e.id.data()), e.id.size(), out_.problems, what);
            if (e.sector != f.self.sector || e.parent != numberOf[f.parent.sector] || listed != name)
                problem(what + " path table entry " + std::to_string(k + 1) + " is not the folder /" + f.path);
        }
    }

    std::string_view image_;
    ReadImage& out_;
};

} // namespace

// Faults in the image come back in the result's `problems`; an empty list means that these checks
// found none.
ReadImage readImage(std::string_view image)
{
    ReadImage out;
    Reader(image, out).read();
    return out;
}

std::string fileBytes(std::string_view image, const ImageEntry& file)
{
    // Computed in 64 bits, so a large sector number cannot wrap round to an offset inside the
    // image. The text returned stands in for content that cannot be had.
    if (std::uint64_t(file.sector) * sector + file.bytes > image.size())
        return "(outside the image)";
    return std::string(image.substr(std::size_t(file.sector) * sector, file.bytes));
}

} // namespace isotest
