// Reading the folder into a tree, with a folder listing of our own making.
#include "iso/scan.h"
#include "kit/failure.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using iso::Kind;
using iso::Listed;
using iso::Status;

Status fileStatus(std::uint64_t size)
{
    Status s;
    s.kind = Kind::file;
    s.size = size;
    s.modified = 1000;
    return s;
}

Status folderStatus(std::uint64_t node)
{
    Status s;
    s.kind = Kind::folder;
    s.modified = 2000;
    s.identity = {1, node};
    return s;
}

class FakeFolders final : public iso::FolderReader {
public:
    std::vector<Listed> list(const std::string& folder) override
    {
        const auto found = folders.find(folder);
        if (found == folders.end())
            throw kit::Failure(folder + ": cannot list the folder: Permission denied");
        return found->second;
    }
    std::string join(const std::string& folder, const std::string& name) const override { return folder + "/" + name; }

    std::map<std::string, std::vector<Listed>> folders;
};

iso::SourceNode scan(FakeFolders& folders, std::uint64_t topNode = 100)
{
    return iso::scanFolder("cd", folderStatus(topNode), folders, iso::Utf8Codec());
}

std::string scanFailure(FakeFolders& folders)
{
    try {
        scan(folders);
    } catch (const kit::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(Scan, ReadsTheTreeWithNamesInUcs2)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"Autorun.inf", fileStatus(60)}, {"_QLBY", folderStatus(101)}, {"empty", folderStatus(102)}};
    folders.folders["cd/_QLBY"] = {{"Gr\xC3\xBC\xC3\x9F" "e.txt", fileStatus(5)}};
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
    EXPECT_EQ(qlby.children[0].name, u"Grüße.txt");
    EXPECT_EQ(qlby.children[0].path, "cd/_QLBY/Gr\xC3\xBC\xC3\x9F" "e.txt");
    EXPECT_EQ(qlby.children[0].modified, 1000);
    EXPECT_TRUE(top.children[2].children.empty());
}

TEST(Scan, TheSameFolderLinkedTwiceSideBySideIsNoLoop)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"a", folderStatus(7)}, {"b", folderStatus(7)}};
    folders.folders["cd/a"] = {{"x", fileStatus(1)}};
    folders.folders["cd/b"] = {{"x", fileStatus(1)}};
    EXPECT_EQ(scan(folders).children.size(), 2u);
}

TEST(Scan, AFolderThatHoldsItselfThroughALinkIsRefused)
{
    FakeFolders folders;
    folders.folders["cd"] = {{"sub", folderStatus(101)}};
    folders.folders["cd/sub"] = {{"back to top", folderStatus(100)}};
    EXPECT_EQ(scanFailure(folders), "cd/sub/back to top: the folder holds itself through a link");
}

struct BadEntryCase {
    const char* what;
    Listed entry;
    std::string message;
};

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
    folders.folders["cd"] = {{"fine", fileStatus(1)}, {"sub", folderStatus(101)}};
    folders.folders["cd/sub"] = {{"also fine", fileStatus(2)}, GetParam().entry};
    EXPECT_EQ(scanFailure(folders), GetParam().message);
}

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
