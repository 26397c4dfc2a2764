// The whole image writer on random trees: names from a generator that
// favours the hard cases (surrogate pairs, combining marks, device-like
// stems, names near 64 and 103 units, case twins, the odd reserved
// character), files of sizes around a sector. Each tree is either written
// and read back by the tests' own reader, every file byte for byte under
// its real name and under an 8.3 one, or refused with a message that names
// a file whose name is at fault by rules written here. The seed is fixed
// (QLBY_PROPERTY_SEED sets another) and printed with every failure.
#include "image_reader.h"
#include "iso/image_writer.h"
#include "iso/name_codec.h"
#include "iso/volume.h"
#include "kit/failure.h"
#include "tree_builder.h"
#include "windows_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

namespace {

using iso::Byte;
using iso::SourceNode;

Byte pattern(const std::string& path, std::uint64_t at)
{
    return static_cast<Byte>(at * 131 + path.size() * 7 + (at >> 11));
}

class MemorySink final : public iso::ByteSink {
public:
    void write(const Byte* data, std::size_t size) override { bytes.insert(bytes.end(), data, data + size); }
    std::vector<Byte> bytes;
};

// Every file holds pattern() of its path, as long as the scan found it.
class PatternFiles final : public iso::FileOpener {
    class Reader final : public iso::FileReader {
    public:
        Reader(std::string path, std::uint64_t size) : path_(std::move(path)), size_(size) {}
        std::size_t read(Byte* data, std::size_t size) override
        {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - at_));
            for (std::size_t i = 0; i < n; ++i)
                data[i] = pattern(path_, at_ + i);
            at_ += n;
            return n;
        }

    private:
        std::string path_;
        std::uint64_t size_;
        std::uint64_t at_ = 0;
    };

public:
    std::unique_ptr<iso::FileReader> open(const SourceNode& node) override
    {
        return std::make_unique<Reader>(node.path, node.size);
    }
};

// The letters the generator uses that have a case: pairs of lower and upper.
constexpr std::pair<char32_t, char32_t> casePairs[] = {
    {U'a', U'A'}, {U'e', U'E'}, {U'o', U'O'}, {U'x', U'X'}, {0xE4, 0xC4}, {0xE9, 0xC9},
    {0x3B1, 0x391}, {0x434, 0x414}, {0x1F0, 0x1F0}, // U+01F0 has no simple upper case
};
// The rest is caseless: digits, blanks, punctuation, combining marks, CJK,
// emoji beyond U+FFFF (a surrogate pair each), ß.
constexpr char32_t caseless[] = {U'1', U'9', U'_', U'-', U' ', U'.', U'~', U'$', U'&', U'(', 0xDF, 0x301, 0x308,
                                 0x65E5, 0x672C, 0x1F600, 0x1F4F7, 0x20BB7, 0x2060, 0x200B};

char32_t upper(char32_t c)
{
    for (const auto& [lower, up] : casePairs)
        if (c == lower)
            return up;
    return c;
}

// The other case of a letter that has one, for a case twin.
char32_t swappedCase(char32_t c)
{
    for (const auto& [lower, up] : casePairs)
        if (c == lower)
            return up;
        else if (c == up)
            return lower;
    return c;
}

std::u32string folded(std::u32string text)
{
    for (char32_t& c : text)
        c = upper(c);
    return text;
}

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    unsigned below(unsigned n) { return static_cast<unsigned>(random_() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }

    char32_t character()
    {
        if (chance(55)) {
            const auto& [lower, up] = casePairs[below(std::size(casePairs))];
            return chance(50) ? lower : up;
        }
        return caseless[below(std::size(caseless))];
    }

    std::u32string plain(unsigned length)
    {
        std::u32string name;
        while (isotest::utf16Length(name) < length)
            name += character();
        return name;
    }

    // A name for a new entry beside `siblings`; `faults` lets it be one
    // Windows or Joliet refuses.
    std::u32string name(const std::vector<std::u32string>& siblings, bool faults)
    {
        std::u32string n;
        switch (below(10)) {
        case 0: // near Joliet's 64 units or Windows' 103, a pair maybe across the edge
        case 1: {
            const unsigned edge = chance(50) ? 64 : (faults ? 103 : 101);
            n = plain(edge - 3 + below(faults ? 6 : 3));
            if (chance(40))
                n += U"\U0001F600";
            break;
        }
        case 2: { // a device-like stem: a device only when the name may be at fault
            static const char32_t* devices[] = {U"CON", U"nul", U"Aux", U"prn", U"COM1", U"lpt9", U"COM0"};
            static const char32_t* lookalikes[] = {U"CONX", U"C\u00D6N", U"nul1", U"LPT", U"COM10", U"_NUL"};
            n = faults ? devices[below(std::size(devices))] : lookalikes[below(std::size(lookalikes))];
            if (chance(70))
                n += std::u32string(U".") + plain(1 + below(3));
            break;
        }
        case 3: // a case twin of a sibling, when the name may be at fault
            if (faults && !siblings.empty()) {
                n = siblings[below(static_cast<unsigned>(siblings.size()))];
                for (char32_t& c : n)
                    c = swappedCase(c);
                break;
            }
            [[fallthrough]];
        case 9: { // names whose 8.3 forms meet: cut short, numbered, or numbered already
            static const char32_t* stems[] = {U"Urlaub 2016", U"URLAUB_1", U"urlaub_2", U"Urlaub", U"Urlaub~1",
                                              U"Urlaubsbild", U"Urlaub_10", U"Ur laub"};
            static const char32_t* extensions[] = {U".jpg", U".JPEG", U"", U".j"};
            n = std::u32string(stems[below(std::size(stems))]) + extensions[below(std::size(extensions))];
            break;
        }
        case 4: // combining marks after letters
            n = plain(1 + below(4));
            n += char32_t(chance(50) ? 0x301 : 0x308);
            n += U".txt";
            break;
        default:
            n = plain(1 + below(14));
            if (chance(50))
                n += chance(50) ? U".jpg" : U".tar.gz";
        }
        if (faults && chance(20))
            n.insert(below(static_cast<unsigned>(n.size()) + 1), 1, U"<>:\"|?*\\\x01"[below(9)]);
        if (faults && chance(20))
            n += chance(50) ? U'.' : U' ';
        // A name not at fault never ends with a dot or a blank, which Windows drops.
        while (!faults && !n.empty() && (n.back() == U'.' || n.back() == U' '))
            n.pop_back();
        // Lone surrogates and names a folder cannot hold twice are not made.
        if (n.empty() || n == U"." || n == U".." || n.find(U'/') != std::u32string::npos)
            n = U"x";
        return n;
    }

    std::vector<SourceNode> children(int depth, bool faults, unsigned& budget)
    {
        std::vector<SourceNode> nodes;
        std::vector<std::u32string> names;
        const unsigned count = budget == 0 ? 0 : below(depth == 0 ? 9 : 6);
        for (unsigned i = 0; i < count && budget > 0; ++i) {
            std::u32string n = name(names, faults && chance(15));
            // A folder holds a name once; a twin by case only where faults may be.
            if (std::any_of(names.begin(), names.end(),
                            [&](const std::u32string& m) { return m == n || (!faults && folded(m) == folded(n)); }))
                continue;
            names.push_back(n);
            --budget;
            std::u16string units;
            for (const char32_t c : n)
                iso::appendUtf16(units, c);
            if (depth < 11 && chance(depth < 3 ? 35 : 55)) {
                nodes.push_back(isotest::folder(units, children(depth + 1, faults, budget)));
            } else {
                static const std::uint64_t sizes[] = {0, 1, 2047, 2048, 2049, 4096, 5000};
                nodes.push_back(isotest::file(units, chance(50) ? sizes[below(std::size(sizes))] : below(3000)));
            }
        }
        return nodes;
    }

private:
    std::mt19937 random_;
};

std::u32string codes(const std::u16string& units)
{
    std::u32string out;
    for (std::size_t i = 0; i < units.size();) {
        std::size_t n = 0;
        out += iso::codePointAt(units, i, n);
        i += n;
    }
    return out;
}

struct Found {
    const SourceNode* node;
    const SourceNode* parent;
    std::size_t discUnits; // its path on the disc, names joined by '/', in UTF-16 units
};

// libarchive builds a Joliet path in 1,024 bytes and stops reading an image
// at a longer one, losing every file after it.
constexpr std::size_t libarchivePathUnits = 512;

void index(const SourceNode& node, std::map<std::string, Found>& byPath, std::map<std::string, const SourceNode*>& files,
           const std::string& relative, std::size_t units = 0)
{
    for (const SourceNode& child : node.children) {
        const std::size_t childUnits = units + (relative.empty() ? 0 : 1) + child.name.size();
        byPath[child.path] = {&child, &node, childUnits};
        const std::string path = relative + (relative.empty() ? "" : "/") + iso::utf16ToUtf8Lossy(child.name);
        if (child.isFolder)
            index(child, byPath, files, path, childUnits);
        else
            files[path] = &child;
    }
}

// Why a refusal is right: it names an entry whose name Windows or Joliet
// cannot hold, one whose path libarchive cannot read, or two siblings that
// differ only in case.
::testing::AssertionResult refusalNamesAFault(const std::string& message, const std::map<std::string, Found>& byPath)
{
    for (const auto& [path, found] : byPath) {
        if (!message.starts_with(path + ": ") && !message.starts_with(path + " and "))
            continue;
        const std::u32string name = codes(found.node->name);
        if (message.starts_with(path + ": ")) {
            if (isotest::windowsRefusal(name) || found.node->name.size() > 103 ||
                found.discUnits > libarchivePathUnits)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "refused a name Windows and Joliet hold: " << message;
        }
        const std::string rest = message.substr(path.size() + 5);
        for (const SourceNode& sibling : found.parent->children)
            if (rest.starts_with(sibling.path + ": the names differ only in case") && &sibling != found.node &&
                folded(codes(sibling.name)) == folded(name))
                return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "a refusal that names no faulty entry: " << message;
}

// Takes the entry whose path begins the message out of the tree.
bool removeNamedEntry(SourceNode& node, const std::string& message)
{
    for (auto child = node.children.begin(); child != node.children.end(); ++child) {
        if (message.starts_with(child->path + ": ") || message.starts_with(child->path + " and ")) {
            node.children.erase(child);
            return true;
        }
        if (removeNamedEntry(*child, message))
            return true;
    }
    return false;
}

std::uint32_t seed()
{
    const char* given = std::getenv("QLBY_PROPERTY_SEED");
    return given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : 20270104u;
}

TEST(ImageWriterProperty, EveryRandomTreeReadsBackWholeOrIsRefusedByTheFaultyName)
{
    const std::uint32_t first = seed();
    int written = 0, refused = 0;
    for (std::uint32_t round = 0; round < 300; ++round) {
        const std::uint32_t s = first + round;
        SCOPED_TRACE("QLBY_PROPERTY_SEED=" + std::to_string(first) + ", tree " + std::to_string(round) +
                     " (generator seed " + std::to_string(s) + ")");
        Generator generate(s);
        unsigned budget = 50;
        const bool faults = generate.chance(50);
        SourceNode tree = isotest::root(generate.children(0, faults, budget));
        std::map<std::string, Found> byPath;
        std::map<std::string, const SourceNode*> files;

        // Refused, the entry named first leaves the tree, which is tried again,
        // until it is written: so every fault of the tree meets the writer.
        MemorySink sink;
        bool accepted = false;
        while (!accepted) {
            byPath.clear();
            files.clear();
            index(tree, byPath, files, "");
            sink.bytes.clear();
            try {
                const iso::Volume volume = iso::buildVolume(tree);
                const iso::Layout layout = iso::layOut(volume);
                PatternFiles opener;
                iso::writeImage(volume, layout, {"PROPERTY", u"Property"}, 1234567890, sink, opener);
                accepted = true;
            } catch (const kit::Failure& failure) {
                ++refused;
                const std::string message = failure.what();
                const ::testing::AssertionResult right = refusalNamesAFault(message, byPath);
                EXPECT_TRUE(right);
                // A tree made without faulty names may still go deeper than libarchive reads.
                const bool tooDeep = std::any_of(byPath.begin(), byPath.end(), [](const auto& entry) {
                    return entry.second.discUnits > libarchivePathUnits;
                });
                EXPECT_TRUE(faults || tooDeep) << "a tree of names Windows holds was refused: " << message;
                if (!right || !removeNamedEntry(tree, message))
                    break;
            }
        }
        if (!accepted)
            continue;
        ++written;
        for (const auto& [path, found] : byPath) {
            const std::u32string name = codes(found.node->name);
            EXPECT_FALSE(isotest::windowsRefusal(name)) << "written, though Windows refuses it: " << path;
            EXPECT_LE(found.node->name.size(), 103u) << "written, though longer than Windows reads: " << path;
            EXPECT_LE(found.discUnits, libarchivePathUnits) << "written, though libarchive cannot read it: " << path;
            for (const SourceNode& sibling : found.parent->children)
                EXPECT_TRUE(&sibling == found.node || folded(codes(sibling.name)) != folded(name))
                    << "written, though Windows takes these for one: " << path << " and " << sibling.path;
        }
        const std::string_view image(reinterpret_cast<const char*>(sink.bytes.data()), sink.bytes.size());
        const isotest::ReadImage read = isotest::readImage(image);
        EXPECT_EQ(read.problems, std::vector<std::string>{});
        std::size_t jolietFiles = 0, isoFiles = 0;
        std::set<std::uint32_t> isoSectors;
        for (const auto& [path, entry] : read.joliet.tree)
            jolietFiles += !entry.folder;
        for (const auto& [path, entry] : read.iso.tree) {
            for (std::size_t from = 0, to; from < path.size(); from = to + 1) {
                to = std::min(path.find('/', from), path.size());
                const bool folder = to < path.size() || entry.folder;
                const std::string id = path.substr(from, to - from);
                EXPECT_EQ(isotest::isoIdentifierProblem(id, folder), std::nullopt) << path;
            }
            if (!entry.folder) {
                ++isoFiles;
                isoSectors.insert(entry.sector);
            }
        }
        EXPECT_EQ(jolietFiles, files.size());
        EXPECT_EQ(isoFiles, files.size()) << "every file has an 8.3 name";
        for (const auto& [path, node] : files) {
            const auto at = read.joliet.tree.find(path);
            if (at == read.joliet.tree.end()) {
                ADD_FAILURE() << "not in the Joliet tree: " << path;
                continue;
            }
            std::string expected;
            for (std::uint64_t k = 0; k < node->size; ++k)
                expected += static_cast<char>(pattern(node->path, k));
            EXPECT_EQ(isotest::fileBytes(image, at->second), expected) << path;
            if (node->size > 0) {
                EXPECT_TRUE(isoSectors.count(at->second.sector)) << path << ": its data has no 8.3 name";
            }
        }
    }
    EXPECT_GT(written, 20) << "too few trees written to say much";
    EXPECT_GT(refused, 5) << "too few trees refused to say much";
}

} // namespace
