// Reading the folder into a tree, with a folder listing of our own making.
#include "iso/scan.h"
#include "kit/failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using iso::Kind;
using iso::Listed;
using iso::Status;

// Files and folders get different times, 1000 and 2000, so a node that took its time from the
// wrong entry is noticed. A file is given no identity.
Status fileStatus(std::uint64_t size)
{
    Status s;
    s.kind = Kind::file;
    s.size = size;
    s.modified = 1000;
    return s;
}

// The node stands for the folder itself, whatever path leads to it, so two entries with the same
// node on device 1 play the part of a link and its target.
Status folderStatus(std::uint64_t node)
{
    Status s;
    s.kind = Kind::folder;
    s.modified = 2000;
    s.identity = {1, node};
    return s;
}

// Answers from a map keyed by the joined path, so no real folder is touched. A path without an
// entry fails like a folder that may not be read. A test therefore gives even an empty folder its
// entry, and can leave one out to find out whether the scan listed it.
class FakeFolders final : public iso::FolderReader {
public:
    std::vector<Listed> list(const std::string& folder) override
    {
        // Looked up with find because operator[] would add the missing folder as an empty one.
        const auto found = folders.find(folder);
        if (found == folders.end())
            throw kit::Failure(folder + ": cannot list the folder: Permission denied");
        return found->second;
    }
    std::string join(const std::string& folder, const std::string& name) const override { return folder + "/" + name; }

    std::map<std::string, std::vector<Listed>> folders;
};

// The top folder always has node 100 on device 1. Tests give their other folders different nodes,
// unless a link back to the top is meant.
iso::SourceNode scan(FakeFolders& folders, const std::function<bool()>& stop = {},
                     const iso::ScanLimits& limits = iso::scanLimits)
{
    return iso::scanFolder("cd", folderStatus(100), folders, stop, limits);
}

// Returns the message so that a test can compare it whole. A scan that succeeds gives "no
// failure", which matches no expected message, and an exception of another type passes through and
// fails the test.
std::string scanFailure(FakeFolders& folders, const std::function<bool()>& stop = {},
                        const iso::ScanLimits& limits = iso::scanLimits)
{
    try {
        scan(folders, stop, limits);
    } catch (const kit::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(Scan, ReadsTheTreeWithNamesInUcs2)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"Autorun.inf", fileStatus(60)}, {"_QLBY", folderStatus(101)}, {"empty", folderStatus(102)}};
    folders.folders["cd/_QLBY"] = {{"Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80.txt", fileStatus(5)}};
    folders.folders["cd/empty"] = {};
    const iso::SourceNode top = scan(folders);
    EXPECT_TRUE(top.isFolder);
    ASSERT_EQ(top.children.size(), 3u);
    EXPECT_EQ(top.children[0].name, u"Autorun.inf");
    EXPECT_EQ(top.children[0].size, 60u);
    EXPECT_FALSE(top.children[0].isFolder);
    const iso::SourceNode& qlby = top.children[1];
    EXPECT_TRUE(qlby.isFolder);
    EXPECT_EQ(qlby.modified, 2000);
    ASSERT_EQ(qlby.children.size(), 1u);
    EXPECT_EQ(qlby.children[0].name, u"Grüße \xD83D\xDE00.txt");
    // The path keeps the bytes the reader gave, unlike the converted name.
    EXPECT_EQ(qlby.children[0].path, "cd/_QLBY/Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80.txt");
    EXPECT_EQ(qlby.children[0].modified, 1000);
    EXPECT_TRUE(top.children[2].children.empty());
}

TEST(Scan, AFolderReachedASecondTimeThroughALinkIsRefused)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"a", folderStatus(7)}, {"b", folderStatus(8)}};
    folders.folders["cd/a"] = {{"x", fileStatus(1)}};
    // Node 7 was met as cd/a, so meeting it again two folders down is refused, with both paths in
    // the message.
    folders.folders["cd/b"] = {{"c", folderStatus(9)}, {"again", folderStatus(7)}};
    folders.folders["cd/b/c"] = {};
    EXPECT_EQ(scanFailure(folders), "cd/b/again: the folder is reached a second time through a link; it is in the "
                                    "image as cd/a already");
    // The same number on another device is another folder.
    folders.folders["cd/b"] = {{"c", folderStatus(9)}};
    iso::Status elsewhere = folderStatus(7);
    // A node number means something on its own device alone, so 7 on device 2 does not clash with
    // cd/a.
    elsewhere.identity.device = 2;
    folders.folders["cd"].push_back({"d", elsewhere});
    folders.folders["cd/d"] = {};
    EXPECT_EQ(scan(folders).children.size(), 3u);
}

// Links that lead to the next folder twice, 19 times over, reach 2^19
// folders: the first one reached again ends the scan, after 40 entries.
TEST(Scan, LinksLeadingToTheSameFoldersOverAndOverEndTheScanAtOnce)
{
    FakeFolders folders;
    const auto path = [](int level) {
        std::string p = "cd";
        for (int i = 0; i < level; ++i)
            p += "/a";
        return p;
    };
    // On each level a and b carry the same node, like two links to one folder. Just the path
    // through a is given a listing.
    for (int level = 0; level < 19; ++level)
        folders.folders[path(level)] = {{"a", folderStatus(200 + level)}, {"b", folderStatus(200 + level)}};
    folders.folders[path(19)] = {};
    std::size_t entries = 0;
    // The stop function counts the entries, as the scan asks it before each one. Its limit of 1000
    // also ends a scan that fails to notice the repetition, long before 2^19 folders.
    EXPECT_EQ(scanFailure(folders, [&] { return ++entries > 1000; }),
              path(18) + "/b: the folder is reached a second time through a link; it is in the image as " + path(19) +
                  " already");
    // The scan goes down before it goes on sideways: 19 folders named a, then the b next to the
    // deepest of them, which is the twentieth entry and already known.
    EXPECT_EQ(entries, 20u);
}

TEST(Scan, StopsWhenAskedBeforeTheNextEntry)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"a", fileStatus(1)}, {"sub", folderStatus(101)}};
    folders.folders["cd/sub"] = {{"b", fileStatus(1)}, {"c", fileStatus(1)}};
    int asked = 0;
    // The third question comes for cd/sub/b, so a yes there has to end the scan at once, with c
    // never asked about.
    EXPECT_EQ(scanFailure(folders, [&] { return ++asked == 3; }), "stopped before the image was complete");
    EXPECT_EQ(asked, 3) << "a, sub, then b";
    EXPECT_EQ(scan(folders, [] { return false; }).children.size(), 2u);
}

// Each limit holds exactly its number; one more ends the scan there.
TEST(Scan, TheLimitsAreCheckedWhileScanning)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"f1", fileStatus(1)}, {"d1", folderStatus(101)}, {"f2", fileStatus(1)}};
    folders.folders["cd/d1"] = {{"d2", folderStatus(102)}, {"f3", fileStatus(1)}};
    folders.folders["cd/d1/d2"] = {};
    // Paths: cd/f1 5, cd/d1 5, cd/d1/d2 8, cd/d1/f3 8, cd/f2 5: 31 bytes.
    EXPECT_EQ(scan(folders, {}, {3, 3, 31}).children.size(), 3u);
    // This and the next two scans lower one limit by one and leave the others, so each message can
    // come from that limit alone.
    EXPECT_EQ(scanFailure(folders, {}, {2, 3, 31}),
              "cd: the image would need more than 2 folders, its top one included; ISO 9660 numbers at most 2");
    EXPECT_EQ(scanFailure(folders, {}, {3, 2, 31}), "cd: the folder holds more than 2 files; qlbyiso images at most 2");
    EXPECT_EQ(scanFailure(folders, {}, {3, 3, 30}),
              "cd: the paths of the files and folders in it come to more than 30 bytes; qlbyiso holds at most that "
              "many");
    // Folder numbers in a path table are 16 bits wide, and 65535 is the largest of them.
    EXPECT_EQ(iso::scanLimits.folders, 65535u);
    EXPECT_EQ(iso::scanLimits.files, 1000000u);
    EXPECT_EQ(iso::scanLimits.pathBytes, 268435456u);
}

// A name Windows opens as a device is refused before its folder is listed
// or the file read: the listing's reader would open the device.
TEST(Scan, ANameWindowsKeepsForADeviceIsRefusedBeforeItIsOpened)
{
    // The names vary what might hide a device: a blank before the dot, an extension, small
    // letters, the dollar names, and the superscript one that Windows takes for a digit.
    for (const char* name : {"COM1 .log", "nul .txt", "CONIN$", "Lpt\xC2\xB9.txt"}) {
        FakeFolders folders;
        folders.folders["cd"] = {{"fine", fileStatus(1)}, {name, folderStatus(101)}};
        // cd/NAME is not listed: listing it would fail differently.
        EXPECT_EQ(scanFailure(folders), "cd/" + std::string(name) + ": Windows keeps the name for a device");
        // The same name as a file, which has to be refused with the same message.
        folders.folders["cd"] = {{name, fileStatus(1)}};
        EXPECT_EQ(scanFailure(folders), "cd/" + std::string(name) + ": Windows keeps the name for a device");
    }
}

// The image's folder, however it is named, is never reached by the scan:
// the top folder itself or one a link leads to.
TEST(Scan, TheImagesFolderReachedByTheScanIsRefused)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"a", folderStatus(101)}, {"b", folderStatus(102)}};
    folders.folders["cd/a"] = {};
    folders.folders["cd/b"] = {{"out", folderStatus(300)}};
    folders.folders["cd/b/out"] = {};
    // Gives the image's folder to the scan itself, which can then refuse it on the way.
    const auto failure = [&](const iso::Identity& identity) {
        try {
            iso::scanFolder("cd", folderStatus(100), folders, {}, iso::scanLimits, {identity, "out/cd.iso"});
        } catch (const kit::Failure& failure) {
            return std::string(failure.what());
        }
        return std::string("no failure");
    };
    // The same folder known only after the scan: checked against the
    // identities the scan reached, without reading the folder again.
    std::vector<iso::Identity> reached;
    // No image folder is given here, so the scan runs to its end and leaves the identities it met
    // in the vector.
    iso::scanFolder("cd", folderStatus(100), folders, {}, iso::scanLimits, {}, &reached);
    const auto failureAfter = [&](const iso::Identity& identity) {
        try {
            iso::refuseImageFolder(reached, {identity, "out/cd.iso"});
        } catch (const kit::Failure& failure) {
            return std::string(failure.what());
        }
        return std::string("no failure");
    };
    const std::string inside = "out/cd.iso: the image cannot lie inside the folder it is made of";
    const struct {
        iso::Identity identity;
        std::string expected;
        const char* what;
    } cases[] = {
        {{1, 300}, inside, "a folder two levels down"},
        {{1, 100}, inside, "the top folder"},
        {{1, 101}, inside, "an empty folder"},
        {{1, 102}, inside, "a folder with a folder in it"},
        {{2, 300}, "no failure", "another device"},
        {{1, 300, 1}, "no failure", "another 128-bit identity"},
        {{1, 301}, "no failure", "a folder not in it"},
        {{}, "no failure", "no identity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure(c.identity), c.expected) << c.what;
        EXPECT_EQ(failureAfter(c.identity), c.expected) << c.what << ", after the scan";
    }
}

// Folders without an identity are not among those reached, so a folder
// without one is never taken for the image's.
TEST(Scan, FoldersWithoutAnIdentityAreNotReached)
{
    FakeFolders folders;
    iso::Status unknown = folderStatus(0);
    unknown.identity = {5, 0};
    folders.folders["cd"] = {{"a", unknown}};
    folders.folders["cd/a"] = {};
    std::vector<iso::Identity> reached;
    iso::scanFolder("cd", folderStatus(100), folders, {}, iso::scanLimits, {}, &reached);
    // The top folder alone was recorded. The extra parentheses keep the macro from splitting the
    // braces at their commas.
    EXPECT_EQ(reached, (std::vector<iso::Identity>{iso::Identity{1, 100}}));
    // Even the very same device and zero node are not taken for a match.
    EXPECT_NO_THROW(iso::refuseImageFolder(reached, {{5, 0}, "out/cd.iso"}));
}

// A folder whose system gives no identity (a node of zero) is no folder
// seen before, whatever the device; 128-bit identities differ in either half.
TEST(Scan, AZeroIdentityIsNeverTheSameFolderAndAllOfAnIdentityCounts)
{
    FakeFolders folders;
    Status unknown = folderStatus(0);
    // The first two share a zero node, the last two share 7. Entry 3, d, then gets another upper
    // half, which makes it a different folder until that is set back to 0.
    folders.folders["cd"] = {{"a", unknown}, {"b", unknown}, {"c", folderStatus(7)}, {"d", folderStatus(7)}};
    folders.folders["cd/a"] = {};
    folders.folders["cd/b"] = {};
    folders.folders["cd/c"] = {};
    folders.folders["cd/d"] = {};
    folders.folders["cd"][3].status.identity.nodeHigh = 1;
    EXPECT_EQ(scan(folders).children.size(), 4u);
    folders.folders["cd"][3].status.identity.nodeHigh = 0;
    EXPECT_EQ(scanFailure(folders), "cd/d: the folder is reached a second time through a link; it is in the image as cd/c already");
}

TEST(Scan, AFolderThatHoldsItselfThroughALinkIsRefused)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"sub", folderStatus(101)}};
    // Node 100 is the top folder, which is still being scanned at this point. That gets a message
    // of its own, apart from the one for a folder already finished elsewhere.
    folders.folders["cd/sub"] = {{"back to top", folderStatus(100)}};
    EXPECT_EQ(scanFailure(folders), "cd/sub/back to top: the folder holds itself through a link");
}

struct BadEntryCase {
    const char* what;
    Listed entry;
    std::string message;
};

// Makes an entry that is neither a plain file nor a folder. The error is what the system said
// about it, and is left empty where there is nothing to report.
Listed withKind(std::string name, Kind kind, std::string error = "")
{
    Status s;
    s.kind = kind;
    s.error = std::move(error);
    return {std::move(name), s};
}

class ScanRefuses : public testing::TestWithParam<BadEntryCase> {};

TEST_P(ScanRefuses, AnEntryThatCannotBeImaged)
{
    FakeFolders folders;
    // The bad entry comes last and one folder down, after entries that are fine, so the message
    // has to carry its full path.
    folders.folders["cd"] = {{"fine", fileStatus(1)}, {"sub", folderStatus(101)}};
    folders.folders["cd/sub"] = {{"also fine", fileStatus(2)}, GetParam().entry};
    EXPECT_EQ(scanFailure(folders), GetParam().message);
}

// In badName the byte E9 opens a three-byte UTF-8 sequence, but a dot follows where a continuation
// byte is needed. The unlistable folder has no listing in the fake reader, so the failure comes
// from there and has to arrive unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanRefuses,
    testing::Values(
        BadEntryCase{"brokenLink", withKind("gone", Kind::missing, "No such file or directory"),
                     "cd/sub/gone: cannot be read: No such file or directory"},
        BadEntryCase{"device", withKind("pipe", Kind::other),
                     "cd/sub/pipe: is neither a file nor a folder, which an image cannot hold"},
        BadEntryCase{"badName", {"caf\xE9.txt", fileStatus(1)}, "cd/sub/caf\xE9.txt: the name is not valid UTF-8"},
        BadEntryCase{"unlistable", {"locked", folderStatus(102)}, "cd/sub/locked: cannot list the folder: Permission denied"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
