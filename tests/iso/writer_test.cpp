// Writing the image: every structure and every file's data where the
// layout puts it, files streamed in bounded pieces, and a file that changes
// or fails while it is read ending the run.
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
        Reader(FakeFiles& files, std::string path, FakeFile f) : files_(files), path_(std::move(path)), file_(f) {}
        std::size_t read(Byte* data, std::size_t size) override
        {
            files_.largestRead = std::max(files_.largestRead, size);
            if (file_.failAt >= 0 && at_ >= std::uint64_t(file_.failAt))
                throw kit::Failure(path_ + ": cannot read the file: Input/output error");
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
    for (std::size_t i = 0; i < image.volume.iso.folders.size(); ++i) {
        const iso::Extent& e = image.layout.iso.folders[i];
        const std::vector<Byte> expected = iso::encodeDirectory(image.volume.iso, i, image.layout.iso, image.layout.files);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sink.bytes.begin() + e.sector * iso::sectorSize));
    }
    for (std::size_t i = 0; i < image.volume.files.size(); ++i) {
        const iso::SourceNode& f = *image.volume.files[i];
        const iso::Extent& e = image.layout.files[i];
        const std::size_t start = std::size_t(e.sector) * iso::sectorSize;
        std::size_t wrong = 0;
        for (std::uint64_t k = 0; k < f.size; ++k)
            wrong += sink.bytes[start + k] != pattern(f.path, k);
        EXPECT_EQ(wrong, 0u) << f.path;
        const std::size_t end = start + iso::sectorsFor(f.size) * std::size_t(iso::sectorSize);
        EXPECT_TRUE(std::all_of(sink.bytes.begin() + start + f.size, sink.bytes.begin() + end, [](Byte b) { return b == 0; }))
            << f.path << ": the rest of its last sector is zeros";
    }
    EXPECT_EQ(files.opened.size(), 5u) << "every file is opened, the empty one too";
}

TEST(WriteImage, StreamsFilesInPiecesNoLargerThanOneChunk)
{
    Image image(isotest::root({file(u"a.bin", 5 * iso::writeChunk + 3), file(u"b.bin", 7)}));
    MemorySink sink;
    FakeFiles files;
    image.write(sink, files);
    EXPECT_LE(files.largestRead, iso::writeChunk);
    EXPECT_LE(sink.largestWrite, iso::writeChunk);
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
        hooks.stop = [&] { return ++asked == 3; };
        EXPECT_THROW(image.write(sink, files, hooks), kit::Failure);
        EXPECT_EQ(sink.bytes.size(), 2 * iso::writeChunk) << "nothing written after the stop";
    }
}

} // namespace
