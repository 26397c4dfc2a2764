// The two directory trees made from a source tree, and where everything
// lies in the image.
#include "iso/iso_name.h"
#include "iso/layout.h"
#include "iso/volume.h"
#include "kit/failure.h"
#include "tree_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using isotest::file;
using isotest::folder;
using iso::SourceNode;

// Builds source trees, runs them through iso::buildVolume and checks the ISO and Joliet views it
// returns, the names and paths it lists for warnings, the trees it refuses by throwing
// kit::Failure, and the sectors iso::layOut assigns afterwards. A view is a flat list of folders
// with the top one at index 0; folders point to their parent by index, and entries point either to
// a folder of the same view or to a file in the list both views share. Tests read source nodes
// through the volume, so they keep the tree in a local variable while they use it.
std::u16string number(int n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// The top folder is level 1. The walk ends because a parent comes before its folders in the list,
// which expectWellFormed asserts before it calls this.
int level(const iso::View& view, std::size_t index)
{
    int n = 1;
    for (; index != 0; index = view.folders[index].parent)
        ++n;
    return n;
}

// Joliet identifiers of ASCII names as text.
std::string jolietText(const std::string& bytes)
{
    std::string text;
    // Two bytes make one UTF-16 unit, high byte first: 00 61 is a, while 03 B1 has a high byte and
    // becomes ?. Testing i + 1 against the size also covers an empty string, where size() - 1
    // would wrap round.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += bytes[i] == 0 ? bytes[i + 1] : '?';
    return text;
}

// Every file below a folder, by its path of identifiers.
void collectFiles(const iso::View& view, bool joliet, std::size_t index, const std::string& path,
                  std::map<std::uint32_t, std::string>& files)
{
    // An entry's index means a folder of this view or a file of the volume, as isFolder says.
    // Files are keyed by that index, so emplace reports false when a second entry leads to the
    // same file.
    for (const iso::Entry& e : view.folders[index].entries) {
        const std::string name = path + "/" + (joliet ? jolietText(e.identifier) : e.identifier);
        if (e.isFolder)
            collectFiles(view, joliet, e.index, name, files);
        else
            EXPECT_TRUE(files.emplace(e.index, name).second) << "file listed twice";
    }
}

// Holds 13 files in 8 folders, the top one included: two names that shorten alike, an empty file,
// empty folders, and Docs beside Docs & more, where one name begins the other.
SourceNode mixedTree()
{
    return isotest::root({
        file(u"Autorun.inf"),
        folder(u"_QLBY", {file(u"qlby.exe"), file(u"qlby.ini"), file(u"Welcome.jpg"), file(u"Enter.jpg")}),
        file(u"Read me first.txt"),
        file(u"Read me later.txt"),
        file(u"read.me"),
        folder(u"Docs", {folder(u"2024", {file(u"a.pdf")}), folder(u"1999", {}), file(u"b.pdf")}),
        folder(u"Docs & more", {file(u"x"), folder(u"Sub", {file(u"y")})}),
        file(u"empty.txt", 0),
        folder(u"empty", {}),
    });
}

// Folders come by level, then by parent, then by name (the path table's
// order); each folder is named once by its parent; entries are sorted.
void expectWellFormed(const iso::View& view, bool isoNames)
{
    // Joliet identifiers are compared as bytes. With the high byte first, and std::string
    // comparing bytes as unsigned, that is the order of the UTF-16 units.
    const auto less = [&](const std::string& a, const std::string& b) {
        return isoNames ? iso::isoIdentifierLess(a, b) : a < b;
    };
    for (std::size_t i = 1; i < view.folders.size(); ++i) {
        const iso::Folder& f = view.folders[i];
        const iso::Folder& before = view.folders[i - 1];
        // Fatal, unlike the checks below, because level and the lookup of the parent's entries
        // rely on it.
        ASSERT_LT(f.parent, i);
        EXPECT_LE(level(view, i - 1), level(view, i));
        if (level(view, i - 1) == level(view, i)) {
            EXPECT_LE(before.parent, f.parent);
            if (before.parent == f.parent) {
                EXPECT_TRUE(less(before.identifier, f.identifier)) << before.identifier << " / " << f.identifier;
            }
        }
        // Exactly one entry of the parent may lead here: with none the folder could not be reached
        // from it, with two it would be listed twice.
        int named = 0;
        for (const iso::Entry& e : view.folders[f.parent].entries)
            if (e.isFolder && e.index == i) {
                ++named;
                EXPECT_EQ(e.identifier, f.identifier);
            }
        EXPECT_EQ(named, 1) << f.identifier;
    }
    // The comparison is strict, so two equal identifiers in one folder fail as well as a wrong
    // order.
    for (const iso::Folder& f : view.folders)
        for (std::size_t k = 1; k < f.entries.size(); ++k)
            EXPECT_TRUE(less(f.entries[k - 1].identifier, f.entries[k].identifier))
                << f.entries[k - 1].identifier << " / " << f.entries[k].identifier;
}

TEST(Volume, BothViewsHoldEveryFileOnceSortedInPathTableOrder)
{
    const SourceNode source = mixedTree();
    const iso::Volume volume = iso::buildVolume(source);
    ASSERT_EQ(volume.files.size(), 13u);
    expectWellFormed(volume.iso, true);
    expectWellFormed(volume.joliet, false);

    std::map<std::uint32_t, std::string> jolietFiles, isoFiles;
    collectFiles(volume.joliet, true, 0, "", jolietFiles);
    collectFiles(volume.iso, false, 0, "", isoFiles);
    // The maps are keyed by file index, so 13 entries in a map mean that no file is absent from
    // that view.
    ASSERT_EQ(jolietFiles.size(), volume.files.size());
    ASSERT_EQ(isoFiles.size(), volume.files.size());
    for (const auto& [index, path] : jolietFiles)
        EXPECT_EQ("cd" + path, volume.files[index]->path) << "the Joliet name leads to the file";
    EXPECT_EQ(isoFiles.at(0), "/AUTORUN.INF;1");
    EXPECT_EQ(volume.joliet.folders.size(), 8u);
    EXPECT_EQ(volume.iso.folders.size(), 8u);
}

TEST(Volume, NamesThatShortenAlikeAreNumberedInTheOrderOfTheRealNames)
{
    const SourceNode source = mixedTree();
    const iso::Volume volume = iso::buildVolume(source);
    std::map<std::string, std::string> shortOf; // real path -> ISO path
    std::map<std::uint32_t, std::string> isoFiles;
    collectFiles(volume.iso, false, 0, "", isoFiles);
    for (const auto& [index, path] : isoFiles)
        shortOf[volume.files[index]->path] = path;
    // Blanks become _ and the stem is cut to eight characters, so both names arrive at READ_ME_.
    // The first keeps it; for the second the stem is cut to six to make room for _1, giving
    // READ_M_1.
    EXPECT_EQ(shortOf["cd/Read me first.txt"], "/READ_ME_.TXT;1");
    EXPECT_EQ(shortOf["cd/Read me later.txt"], "/READ_M_1.TXT;1");
    EXPECT_EQ(shortOf["cd/read.me"], "/READ.ME;1");
    EXPECT_EQ(shortOf["cd/Docs & more/x"], "/DOCS___M/X.;1");
    EXPECT_EQ(shortOf["cd/_QLBY/qlby.exe"], "/_QLBY/QLBY.EXE;1");
}

TEST(Volume, FoldersBelowTheEighthLevelMoveUnderDeepInTheIsoViewOnly)
{
    SourceNode chain = folder(u"f20", {file(u"bottom.txt")});
    // Counts down because the chain is built from the inside out; f1 ends up directly below the
    // top.
    for (int i = 19; i >= 1; --i)
        chain = folder(u"f" + number(i), {std::move(chain)});
    // A folder of the user's that wants the name _DEEP gets another one.
    const SourceNode source = isotest::root({std::move(chain), folder(u"_deep", {file(u"mine.txt")})});
    const iso::Volume volume = iso::buildVolume(source);

    int deepest = 0;
    for (std::size_t i = 0; i < volume.iso.folders.size(); ++i)
        deepest = std::max(deepest, level(volume.iso, i));
    EXPECT_EQ(deepest, iso::isoMaxLevels);
    int jolietDeepest = 0;
    for (std::size_t i = 0; i < volume.joliet.folders.size(); ++i)
        jolietDeepest = std::max(jolietDeepest, level(volume.joliet, i));
    EXPECT_EQ(jolietDeepest, 21);
    // The top is level 1, so f7 is at level 8 and f8 would be at 9. Moved below _DEEP, f8 is at
    // level 3 and f13 at 8; f14 moves next, f19 is at 8 again, and f20 moves as the third.
    EXPECT_EQ(volume.movedFolders, 3u) << "f8, f14 and f20";
    // The extra folder is the added _DEEP, which the Joliet view does not have.
    EXPECT_EQ(volume.iso.folders.size(), volume.joliet.folders.size() + 1);
    expectWellFormed(volume.iso, true);

    std::map<std::uint32_t, std::string> isoFiles;
    collectFiles(volume.iso, false, 0, "", isoFiles);
    ASSERT_EQ(isoFiles.size(), 2u);
    std::set<std::string> paths;
    for (const auto& [index, path] : isoFiles)
        paths.insert(path);
    EXPECT_TRUE(paths.count("/_DEEP/F20/BOTTOM.TXT;1"));
    EXPECT_TRUE(paths.count("/_DEEP_1/MINE.TXT;1"));
}

TEST(Volume, NamesBeyondJolietsSixtyFourAreListedForTheWarning)
{
    // Lengths are UTF-16 units: 63 letters and one emoji, a surrogate pair, make 65. A name of 64
    // is not listed, and the folder's 103 units are the most that buildVolume accepts.
    const SourceNode source = isotest::root({file(std::u16string(64, u'a')), file(std::u16string(65, u'b')),
                                             folder(std::u16string(103, u'c'), {file(std::u16string(63, u'd') + u"\U0001F600")})});
    const iso::Volume volume = iso::buildVolume(source);
    std::vector<std::string> paths;
    for (const SourceNode* node : volume.longNames)
        paths.push_back(node->path);
    EXPECT_EQ(paths, (std::vector<std::string>{"cd/" + std::string(65, 'b'), "cd/" + std::string(103, 'c'),
                                               "cd/" + std::string(103, 'c') + "/" + std::string(63, 'd') +
                                                   "\xF0\x9F\x98\x80"}));
}

TEST(Volume, NoShortNameIsADeviceName)
{
    // Without their marks cön, nül and cöm1 would shorten to CON, NUL and COM1, so they get a
    // number. CONSOLE merely begins like a device and stays. Files end in ;1, the folder does not.
    const SourceNode source = isotest::root({file(u"c\u00F6n.txt"), file(u"n\u00FCl"), folder(u"c\u00F6m1", {}),
                                             file(u"CONSOLE.txt")});
    const iso::Volume volume = iso::buildVolume(source);
    std::set<std::string> ids;
    for (const iso::Entry& e : volume.iso.folders[0].entries)
        ids.insert(e.identifier);
    EXPECT_EQ(ids, (std::set<std::string>{"CON_1.TXT;1", "NUL_1.;1", "COM1_1", "CONSOLE.TXT;1"}));
}

// Windows' up-case table, which its file systems compare names by, leaves
// the dotless ı and the dotted İ as they are (Microsoft's documented exFAT
// up-case table, section 7.2.5.1, shows it): ı.txt, i.txt and İ.txt are three
// files there, as simple case folding has them.
TEST(Volume, DottedAndDotlessIAreNoCaseTwins)
{
    const SourceNode source = isotest::root({file(u"\u0131.txt"), file(u"i.txt"), file(u"\u0130.txt"), file(u"I.TXT")});
    try {
        iso::buildVolume(source);
        FAIL() << "i.txt and I.TXT are twins";
    } catch (const kit::Failure& failure) {
        EXPECT_STREQ(failure.what(), "cd/I.TXT and cd/i.txt: the names differ only in case, which Windows cannot tell apart");
    }
    // The same tree without I.TXT has to pass, which shows that i.txt and I.TXT alone caused the
    // refusal.
    const SourceNode apart = isotest::root({file(u"\u0131.txt"), file(u"i.txt"), file(u"\u0130.txt")});
    EXPECT_EQ(iso::buildVolume(apart).joliet.folders[0].entries.size(), 3u);
}

// Counted as Windows opens the path from the drive: "E:", then "\" and each
// name. The first entry past 259 is named; what lies below it is not.
TEST(Volume, PathsLongerThanWindowsOpensAreListedOnceForTheWarning)
{
    const std::u16string sixty(60, u'f');
    // E: + 4 x (1 + 60) = 246; a file of 12 reaches 259, one of 13 passes it.
    std::vector<SourceNode> deep{file(std::u16string(12, u'a')), file(std::u16string(13, u'b')),
                                 folder(sixty, {file(u"x.txt"), folder(u"y", {file(u"z")})})};
    // Each round puts the list so far into a folder of 60 letters and sets an empty folder beside
    // it. The braced list is complete before deep is assigned, so moving from deep in the same
    // statement is well defined.
    for (int i = 0; i < 4; ++i)
        deep = {folder(sixty + number(i), {}), folder(sixty, std::move(deep))};
    const SourceNode source = isotest::root(std::move(deep));
    const iso::Volume volume = iso::buildVolume(source);
    std::vector<std::pair<std::string, std::size_t>> listed;
    for (const iso::LongPath& p : volume.longPaths)
        listed.emplace_back(p.node->path, p.units);
    const std::string f(60, 'f');
    const std::string four = "cd/" + f + "/" + f + "/" + f + "/" + f;
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::size_t>>{{four + "/" + std::string(13, 'b'), 260},
                                                                        {four + "/" + f, 307}}));
    EXPECT_EQ(iso::windowsPathLength, 259u);
}

// libarchive reads a Joliet path of at most 512 units, its names joined
// by "/": a longer one is refused by name, the first that passes it.
TEST(Volume, APathLongerThanLibarchiveReadsIsRefused)
{
    // The folder names of 100 units stay below the limit of 103 for a name, so the path's length
    // alone decides. A path of 512 also passes the 259 of Windows, but that leads to a warning and
    // does not refuse the tree.
    const auto tree = [](std::u16string name) {
        SourceNode deep = file(std::move(name));
        for (int i = 0; i < 5; ++i)
            deep = folder(std::u16string(100, u'd'), {std::move(deep)});
        return isotest::root({std::move(deep)});
    };
    // 5 x 100 + 4 separators + 1 + 7 = 512.
    const SourceNode fits = tree(u"512.txt");
    EXPECT_EQ(iso::buildVolume(fits).files.size(), 1u);
    const SourceNode beyond = tree(u"513.text");
    // The message names the source path with its cd, but the count of 513 leaves cd out: 5 x 100 +
    // 5 separators + 8.
    std::string path = "cd";
    for (int i = 0; i < 5; ++i)
        path += "/" + std::string(100, 'd');
    try {
        iso::buildVolume(beyond);
        FAIL() << "no failure";
    } catch (const kit::Failure& failure) {
        EXPECT_EQ(failure.what(), path + "/513.text: the path on the disc is 513 characters long (UTF-16 units); "
                                         "libarchive, which reads images for tar and many archive programs, holds at "
                                         "most 512 and stops reading there");
    }
    EXPECT_EQ(iso::readerPathLength, 512u);
}

struct RefusedCase {
    // Becomes part of the test's name once blanks are turned into _. It has to be unique in the
    // table and hold no other punctuation, as GoogleTest takes only letters, digits and
    // underscores there.
    const char* what;
    std::vector<SourceNode> children;
    std::string message;
};

class VolumeRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(VolumeRefuses, WhatAnImageCannotCarryNamingTheFile)
{
    const SourceNode source = isotest::root(GetParam().children);
    try {
        iso::buildVolume(source);
        FAIL() << "no failure";
    } catch (const kit::Failure& failure) {
        // The expected message is a std::string, so this compares the text; two char pointers
        // would need EXPECT_STREQ.
        EXPECT_EQ(failure.what(), GetParam().message);
    }
}

// Limits are passed by the least step: 104 units where 103 are allowed, and 4,294,967,296 bytes,
// one more than 32 bits hold. Twins are named in the order of their code units, so Α (U+0391)
// precedes α (U+03B1) although the tree lists α first.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeRefuses,
    testing::Values(
        RefusedCase{"case twins", {folder(u"sub", {file(u"Photo.JPG"), file(u"photo.jpg")})},
                    "cd/sub/Photo.JPG and cd/sub/photo.jpg: the names differ only in case, which Windows cannot "
                    "tell apart"},
        RefusedCase{"reserved character", {folder(u"a", {file(u"x:y")})},
                    "cd/a/x:y: the name holds \":\", which Joliet does not allow"},
        RefusedCase{"Greek case twins", {folder(u"sub", {file(u"\u03B1.txt"), file(u"\u0391.txt")})},
                    "cd/sub/\xCE\x91.txt and cd/sub/\xCE\xB1.txt: the names differ only in case, which Windows cannot tell "
                    "apart"},
        RefusedCase{"Cyrillic case twins", {file(u"\u0434\u043E\u043C.txt"), file(u"\u0414\u041E\u041C.txt")},
                    "cd/\xD0\x94\xD0\x9E\xD0\x9C.txt and cd/\xD0\xB4\xD0\xBE\xD0\xBC.txt: the names differ only in case, which "
                    "Windows cannot tell apart"},
        RefusedCase{"device with a blank before the dot", {folder(u"logs", {file(u"COM1 .log")})},
                    "cd/logs/COM1 .log: Windows keeps the name for a device"},
        RefusedCase{"console device", {file(u"conout$.txt")}, "cd/conout$.txt: Windows keeps the name for a device"},
        RefusedCase{"device folder", {folder(u"LPT\u00B9", {})}, "cd/LPT\xC2\xB9: Windows keeps the name for a device"},
        RefusedCase{"long name", {file(std::u16string(104, u'n'))},
                    "cd/" + std::string(104, 'n') +
                        ": the name is 104 characters long (UTF-16 units); Joliet as Windows reads it holds at most 103"},
        RefusedCase{"4 GiB", {file(u"big.bin", 0x100000000ull)},
                    "cd/big.bin: the file is 4,294,967,296 bytes; ISO 9660 records files smaller than 4 GiB "
                    "only"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(Layout, ExtentsFollowEachOtherWithoutOverlapUpToTheImagesEnd)
{
    // The sizes lie around the sector of 2,048 bytes: 1 takes one sector, 0 none, 2,048 one, 2,049
    // two, and 4 GiB less a byte 2,097,152.
    const SourceNode source = isotest::root({file(u"a", 1), file(u"b", 0), file(u"c", 2048), file(u"d", 2049),
                                             folder(u"e", {file(u"f", 0xFFFFFFFFull)})});
    const iso::Volume volume = iso::buildVolume(source);
    const iso::Layout layout = iso::layOut(volume);

    // Filled in the order in which things must lie in the image: the L and M path tables of the
    // ISO view, then those of the Joliet view, the ISO folders, the Joliet folders, and the files
    // in the order of volume.files.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> used; // first sector, sectors
    for (const iso::ViewLayout* view : {&layout.iso, &layout.joliet}) {
        used.push_back({view->lPathTable, iso::sectorsFor(view->pathTableBytes)});
        used.push_back({view->mPathTable, iso::sectorsFor(view->pathTableBytes)});
    }
    for (const iso::ViewLayout* view : {&layout.iso, &layout.joliet})
        for (const iso::Extent& e : view->folders)
            used.push_back({e.sector, iso::sectorsFor(e.bytes)});
    for (std::size_t i = 0; i < volume.files.size(); ++i) {
        const iso::Extent& e = layout.files[i];
        EXPECT_EQ(e.bytes, volume.files[i]->size);
        if (e.bytes == 0) {
            EXPECT_EQ(e.sector, 0u) << "an empty file takes no sector";
        } else {
            used.push_back({e.sector, iso::sectorsFor(e.bytes)});
        }
    }
    // Three sectors from firstDescriptorSector on come before the first table. Demanding that an
    // extent start exactly where the last one ended catches a gap as well as an overlap.
    std::uint32_t next = iso::firstDescriptorSector + 3;
    for (const auto& [sector, count] : used) {
        EXPECT_EQ(sector, next);
        next = sector + count;
    }
    EXPECT_EQ(layout.totalSectors, next);
    // Rounding up must not happen in 32 bits: 4,294,967,295 + 2,047 would wrap to 2,046 and give 0
    // sectors.
    EXPECT_EQ(iso::sectorsFor(0xFFFFFFFFull), 2097152u);
}

TEST(Volume, HoldsAsManyFoldersAsPathTablesCanNumber)
{
    std::vector<SourceNode> many;
    // 65,534 folders and the top one make 65,535, the highest number that fits the 16 bits in
    // which a path table records a parent.
    for (int i = 0; i < 65534; ++i)
        many.push_back(folder(u"d" + number(i), {}));
    const SourceNode fits = isotest::root(many);
    EXPECT_EQ(iso::buildVolume(fits).iso.folders.size(), 65535u);
    many.push_back(folder(u"one more", {}));
    const SourceNode tooMany = isotest::root(std::move(many));
    try {
        iso::buildVolume(tooMany);
        FAIL() << "no failure";
    } catch (const kit::Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "cd: the image would need 65,536 folders, its top one included; ISO 9660 numbers at most 65,535");
    }
}

} // namespace
