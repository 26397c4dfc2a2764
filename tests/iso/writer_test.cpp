// Writing the image: every structure and every file's data where the
// layout puts it, files streamed in bounded pieces, and a file that changes
// or fails while it is read ending the run.
#include "image_reader.h"
#include "iso/image_writer.h"
#include "kit/failure.h"
#include "tree_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using iso::Byte;
using isotest::file;
using isotest::folder;

// The shift adds the number of the 2048-byte sector. Without it the sectors of a file would all
// look alike, since 2048 * 131 is a multiple of 256, and swapped sectors would pass. For cd/odd, a
// path of six characters, offset 0 gives 42 and offset 2048 gives 43. Paths of equal length share
// one pattern.
Byte pattern(const std::string& path, std::uint64_t at)
{
    return static_cast<Byte>(at * 131 + path.size() * 7 + (at >> 11));
}

class MemorySink final : public iso::ByteSink {
public:
    void write(const Byte* data, std::size_t size) override
    {
        bytes.insert(bytes.end(), data, data + size);
        largestWrite = std::max(largestWrite, size);
    }
    std::vector<Byte> bytes;
    std::size_t largestWrite = 0;
};

// Files whose contents follow pattern(); a file may turn out to have
// another size than the scan found, or fail after some bytes.
struct FakeFile {
    std::uint64_t actualSize;
    std::int64_t failAt = -1;
};

class FakeFiles final : public iso::FileOpener {
public:
    class Reader final : public iso::FileReader {
    public:
        // The reader notes largestRead in the opener, so the FakeFiles must outlive its readers.
        // The FakeFile is a copy: later changes to the map do not reach an open reader.
        Reader(FakeFiles& files, std::string path, FakeFile f) : files_(files), path_(std::move(path)), file_(f) {}
        std::size_t read(Byte* data, std::size_t size) override
        {
            files_.largestRead = std::max(files_.largestRead, size);
            // Just the start of a read is compared with failAt. With failAt 4096 and 5000 bytes, a
            // first read asking for 5000 or more delivers the whole file, and the next one,
            // starting at 5000, throws.
            if (file_.failAt >= 0 && at_ >= std::uint64_t(file_.failAt))
                throw kit::Failure(path_ + ": cannot read the file: Input/output error");
            // at_ never passes actualSize, so the subtraction cannot wrap. Once the two are equal,
            // read returns 0, which marks the end of the file.
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, file_.actualSize - at_));
            for (std::size_t i = 0; i < n; ++i)
                data[i] = pattern(path_, at_ + i);
            at_ += n;
            return n;
        }

    private:
        FakeFiles& files_;
        std::string path_;
        FakeFile file_;
        std::uint64_t at_ = 0;
    };

    std::unique_ptr<iso::FileReader> open(const iso::SourceNode& node) override
    {
        opened.push_back(node.path);
        const auto special = files.find(node.path);
        return std::make_unique<Reader>(*this, node.path, special != files.end() ? special->second : FakeFile{node.size});
    }

    std::map<std::string, FakeFile> files; // those that differ from the scan
    std::vector<std::string> opened;
    std::size_t largestRead = 0;
};

// Members are initialised in the order they are declared, and that order matters: volume needs
// source, layout needs volume. volume is built from the member, not from tree, which has been
// moved from by then. volume.files holds pointers to nodes, so source has to stay in place.
struct Image {
    iso::SourceNode source;
    iso::Volume volume;
    iso::Layout layout;
    iso::Labels labels{"TEST", u"Test"};

    explicit Image(iso::SourceNode tree) : source(std::move(tree)), volume(iso::buildVolume(source)), layout(iso::layOut(volume)) {}

    void write(iso::ByteSink& sink, iso::FileOpener& opener, const iso::WriteHooks& hooks = {})
    {
        iso::writeImage(volume, layout, labels, 1234567890, sink, opener, hooks);
    }
};

// The sizes sit around the sector bounds: nothing, one byte, exactly one sector, two sectors and
// 904 bytes, and in a subfolder 1536 sectors and 17 bytes.
iso::SourceNode sampleTree()
{
    return isotest::root({file(u"empty.txt", 0), file(u"one", 1), file(u"sector", 2048), file(u"odd", 5000),
                          folder(u"big", {file(u"three megabytes.bin", 3 * 1024 * 1024 + 17)})});
}

TEST(WriteImage, EveryFileLiesAtItsExtentAndTheImageEndsWithItsLastSector)
{
    Image image(sampleTree());
    MemorySink sink;
    FakeFiles files;
    image.write(sink, files);

    ASSERT_EQ(sink.bytes.size(), std::uint64_t(image.layout.totalSectors) * iso::sectorSize);
    EXPECT_TRUE(std::all_of(sink.bytes.begin(), sink.bytes.begin() + 16 * iso::sectorSize, [](Byte b) { return b == 0; }))
        << "the system area is zeros";
    EXPECT_EQ(sink.bytes[16 * iso::sectorSize], 1);
    EXPECT_EQ(sink.bytes[17 * iso::sectorSize], 2);
    EXPECT_EQ(sink.bytes[18 * iso::sectorSize], 255);
    // The expected bytes come from the same encoder the library offers, so this checks where each
    // ISO directory lands. Whether its fields are sound is left to the reader in the next test.
    for (std::size_t i = 0; i < image.volume.iso.folders.size(); ++i) {
        const iso::Extent& e = image.layout.iso.folders[i];
        const std::vector<Byte> expected = iso::encodeDirectory(image.volume.iso, i, image.layout.iso, image.layout.files);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sink.bytes.begin() + e.sector * iso::sectorSize));
    }
    for (std::size_t i = 0; i < image.volume.files.size(); ++i) {
        const iso::SourceNode& f = *image.volume.files[i];
        const iso::Extent& e = image.layout.files[i];
        const std::size_t start = std::size_t(e.sector) * iso::sectorSize;
        // Mismatches are counted and checked once per file, because an expectation for each byte
        // could print three million failures.
        std::size_t wrong = 0;
        for (std::uint64_t k = 0; k < f.size; ++k)
            wrong += sink.bytes[start + k] != pattern(f.path, k);
        EXPECT_EQ(wrong, 0u) << f.path;
        // For odd, 5000 bytes take three sectors, 6144 bytes, so the 1144 bytes after the data
        // must be zero.
        const std::size_t end = start + iso::sectorsFor(f.size) * std::size_t(iso::sectorSize);
        EXPECT_TRUE(std::all_of(sink.bytes.begin() + start + f.size, sink.bytes.begin() + end, [](Byte b) { return b == 0; }))
            << f.path << ": the rest of its last sector is zeros";
    }
    EXPECT_EQ(files.opened.size(), 5u) << "every file is opened, the empty one too";
}

// The image read back by the tests' own reader: every field sound, both
// trees with the real names and the 8.3 ones, every file's bytes.
TEST(WriteImage, TheReaderFindsEveryFieldSoundAndEveryFileByBothItsNames)
{
    std::vector<iso::SourceNode> many;
    // The names differ in their sixteenth character and in the last one before the extension: i =
    // 0 gives A and 0, i = 26 gives A and 1, i = 59 gives H and 2. Cut to eight characters they
    // would all be the same. At 61 UTF-16 units each, the 60 names alone take 7320 bytes, more
    // than three sectors of a Joliet directory.
    for (int i = 0; i < 60; ++i)
        many.push_back(file(u"Picture number " + std::u16string(1, char16_t(u'A' + i % 26)) + std::u16string(40, u'-') +
                                std::u16string(1, char16_t(u'0' + i / 26)) + u".jpg",
                            100 + i));
    // Among these are an emoji that takes two UTF-16 units, a name of 103 units without an
    // extension, and an umlaut whose plain letter would make the DOS device name CON. Counting the
    // root as the first level, folder h is on the ninth, one more than plain ISO 9660 allows.
    Image image(isotest::root({file(u"empty.txt", 0), file(u"Urlaub \U0001F600.jpg", 3000),
                               file(std::u16string(103, u'x'), 5), file(u"c\u00F6n.txt", 7),
                               folder(u"Many", std::move(many)),
                               folder(u"a", {folder(u"b", {folder(u"c", {folder(u"d", {folder(u"e", {folder(u"f", {
                                   folder(u"g", {folder(u"h", {file(u"deep.txt", 9)})})})})})})})})}));
    MemorySink sink;
    FakeFiles files;
    image.write(sink, files);
    const std::string_view bytes(reinterpret_cast<const char*>(sink.bytes.data()), sink.bytes.size());
    const isotest::ReadImage read = isotest::readImage(bytes);
    EXPECT_EQ(read.problems, std::vector<std::string>{});
    EXPECT_EQ(read.sectors, image.layout.totalSectors);
    EXPECT_EQ(read.iso.volumeId, "TEST");
    EXPECT_EQ(read.joliet.volumeId, "Test");

    const std::map<std::string, std::string> jolietPaths{
        {"empty.txt", "cd/empty.txt"},
        {"Urlaub \xF0\x9F\x98\x80.jpg", "cd/Urlaub \xF0\x9F\x98\x80.jpg"},
        {std::string(103, 'x'), "cd/" + std::string(103, 'x')},
        {"c\xC3\xB6n.txt", "cd/c\xC3\xB6n.txt"},
        {"a/b/c/d/e/f/g/h/deep.txt", "cd/a/b/c/d/e/f/g/h/deep.txt"}};
    for (const auto& [path, source] : jolietPaths) {
        ASSERT_TRUE(read.joliet.tree.count(path)) << path;
        const isotest::ImageEntry& e = read.joliet.tree.at(path);
        std::string expected;
        for (const iso::SourceNode* f : image.volume.files)
            if (f->path == source)
                for (std::uint64_t k = 0; k < f->size; ++k)
                    expected += static_cast<char>(pattern(f->path, k));
        EXPECT_EQ(isotest::fileBytes(bytes, e), expected) << path;
    }
    EXPECT_EQ(read.joliet.depth, 9);
    EXPECT_EQ(read.iso.depth, 8) << "h moved under _DEEP";
    for (const char* path : {"URLAUB__.JPG;1", "XXXXXXXX.;1", "CON_1.TXT;1", "EMPTY.TXT;1", "_DEEP/H/DEEP.TXT;1"})
        EXPECT_TRUE(read.iso.tree.count(path)) << path;
    EXPECT_EQ(read.joliet.tree.at("Urlaub \xF0\x9F\x98\x80.jpg").sector, read.iso.tree.at("URLAUB__.JPG;1").sector)
        << "both trees share the data";
}

// A fault the reader must see: each both-endian field's big-endian half
// zeroed in turn, in a descriptor, a directory record and a path table.
TEST(WriteImage, TheReaderCatchesAHalfThatDisagrees)
{
    Image image(isotest::root({file(u"a.txt", 5), folder(u"sub", {file(u"b.txt", 3)})}));
    MemorySink sink;
    FakeFiles files;
    image.write(sink, files);
    const std::uint32_t rootDirectory = image.layout.iso.folders[0].sector;
    // Offsets in the image: primary descriptor fields, the root directory's
    // "." record and its third record, and the M path table's first entry.
    const std::size_t rootAt = std::size_t(rootDirectory) * 2048;
    const std::size_t mTable = std::size_t(image.layout.iso.mPathTable) * 2048;
    // A both-endian field holds its big-endian half second: the volume size takes bytes 80 to 87
    // of the descriptor, so that half starts at 84. The two records before the third take 34 bytes
    // each, which puts it at 68. An M table entry has no halves; its sector number, at byte 2, is
    // big-endian as a whole.
    for (const std::size_t at : std::vector<std::size_t>{16 * 2048 + 84, 16 * 2048 + 122, 16 * 2048 + 126, 16 * 2048 + 130, 16 * 2048 + 136,
                                 16 * 2048 + 156 + 6, 16 * 2048 + 156 + 14, 16 * 2048 + 156 + 30, 17 * 2048 + 126,
                                 rootAt + 6, rootAt + 14, rootAt + 30, rootAt + 68 + 30, mTable + 2}) {
        std::vector<Byte> bytes = sink.bytes;
        // Flipping one bit changes the byte whatever it holds. Writing a zero would change nothing
        // where the byte is zero already, as the high byte of a small number is.
        bytes[at] ^= 0x40;
        const isotest::ReadImage read =
            isotest::readImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        EXPECT_FALSE(read.problems.empty()) << "a byte changed at " << at;
    }
}

TEST(WriteImage, StreamsFilesInPiecesNoLargerThanOneChunk)
{
    Image image(isotest::root({file(u"a.bin", 5 * iso::writeChunk + 3), file(u"b.bin", 7)}));
    MemorySink sink;
    FakeFiles files;
    image.write(sink, files);
    EXPECT_LE(files.largestRead, iso::writeChunk);
    EXPECT_LE(sink.largestWrite, iso::writeChunk);
    // The image is larger than five chunks, so the two limits above could not hold if it were
    // written in one piece.
    EXPECT_GT(sink.bytes.size(), 5 * iso::writeChunk);
}

struct ChangedCase {
    const char* what;
    FakeFile file;
    std::string message;
};

class WriteImageFails : public testing::TestWithParam<ChangedCase> {};

TEST_P(WriteImageFails, WhenAFileIsNotWhatTheScanFound)
{
    Image image(sampleTree());
    MemorySink sink;
    FakeFiles files;
    files.files["cd/odd"] = GetParam().file;
    try {
        image.write(sink, files);
        FAIL() << "no failure";
    } catch (const kit::Failure& failure) {
        EXPECT_EQ(failure.what(), GetParam().message);
    }
}

// The scan found 5000 bytes. At 4999 the reader runs dry one byte early. At 5001 a byte is left
// after the expected 5000, which shows up when the writer asks for more than it needs. A failAt of
// 0 fails the first read, 4096 a later one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteImageFails,
    testing::Values(ChangedCase{"shorter", {4999}, "cd/odd: the file got shorter while it was read"},
                    ChangedCase{"empty", {0}, "cd/odd: the file got shorter while it was read"},
                    ChangedCase{"longer", {5001}, "cd/odd: the file grew while it was read"},
                    ChangedCase{"unreadable", {5000, 0}, "cd/odd: cannot read the file: Input/output error"},
                    ChangedCase{"failingLater", {5000, 4096}, "cd/odd: cannot read the file: Input/output error"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WriteImage, ReportsProgressUpToTheTotalAndStopsWhenAsked)
{
    Image image(isotest::root({file(u"a.bin", 4 * iso::writeChunk)}));
    const std::uint64_t total = std::uint64_t(image.layout.totalSectors) * iso::sectorSize;
    {
        MemorySink sink;
        FakeFiles files;
        std::vector<std::uint64_t> seen;
        iso::WriteHooks hooks;
        hooks.progress = [&](std::uint64_t written, std::uint64_t all) {
            EXPECT_EQ(all, total);
            seen.push_back(written);
        };
        image.write(sink, files, hooks);
        ASSERT_GE(seen.size(), 4u);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(seen.back(), total);
    }
    {
        MemorySink sink;
        FakeFiles files;
        int asked = 0;
        iso::WriteHooks hooks;
        // True on the third question alone, so a writer that ignored it would go on to the end and
        // not throw. Two chunks in the sink by then mean that the writer asks once before each
        // chunk and fills its chunks.
        hooks.stop = [&] { return ++asked == 3; };
        EXPECT_THROW(image.write(sink, files, hooks), kit::Failure);
        EXPECT_EQ(sink.bytes.size(), 2 * iso::writeChunk) << "nothing written after the stop";
    }
}

} // namespace
