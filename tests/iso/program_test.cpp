// qlbyiso run as a user runs it: what it says, its exit code, and that a
// run that fails leaves no image and no temporary file behind.
#include "program.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

using namespace isotest;
using testing::HasSubstr;
using testing::StartsWith;

struct Qlbyiso : testing::Test {
    TempFolder work{"program"};
    fs::path cd = work / "cd";
    fs::path image = work / "cd.iso";

    void SetUp() override
    {
        fs::create_directories(cd / "_QLBY");
        writeFile(cd / "Autorun.inf", "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\n");
        writeFile(cd / "_QLBY" / "qlby.ini", "none\r\n3\r\n0\r\n0\r\n..\\-\r\n");
    }

    Outcome make(std::vector<std::string> more = {})
    {
        std::vector<std::string> args{text(cd), text(image)};
        args.insert(args.end(), more.begin(), more.end());
        return runQlbyiso(args);
    }

    // A failed run: exit code 1, the message, nothing new beside the folder.
    void expectRefused(const Outcome& run, const std::string& message,
                       const std::vector<std::string>& left = {"cd"})
    {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, StartsWith("qlbyiso: "));
        EXPECT_THAT(run.err, HasSubstr(message));
        EXPECT_THAT(run.err, HasSubstr("no image was written"));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(names(work.path()), left);
    }
};

TEST_F(Qlbyiso, WritesTheImageAndSaysHowManyFilesAndHowLarge)
{
    const Outcome run = make();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::uintmax_t size = fs::file_size(image);
    EXPECT_EQ(size % 2048, 0u);
    EXPECT_EQ(readFile(image).substr(16 * 2048 + 1, 5), "CD001");
    EXPECT_THAT(run.out, StartsWith(text(image) + ": 2 files in 1 folder, 0.1 MB ("));
    std::string bytes = run.out.substr(run.out.find('(') + 1);
    ASSERT_THAT(bytes, testing::EndsWith(" bytes)\n"));
    bytes.erase(bytes.find(' '));
    std::erase(bytes, ',');
    EXPECT_EQ(bytes, std::to_string(size));
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd", "cd.iso"})) << "no temporary file left";
}

TEST_F(Qlbyiso, ReplacesAnExistingImage)
{
    writeFile(image, "an older image");
    ASSERT_EQ(make().exitCode, 0);
    EXPECT_EQ(readFile(image).substr(16 * 2048 + 1, 5), "CD001");
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd", "cd.iso"}));
}

TEST_F(Qlbyiso, AFolderThatIsMissingOrNoFolderIsRefused)
{
    const fs::path missing = work / "no such folder";
    const Outcome none = runQlbyiso({text(missing), text(image)});
    expectRefused(none, text(missing) + ": no such folder (");

    const fs::path file = cd / "Autorun.inf";
    expectRefused(runQlbyiso({text(file), text(image)}), text(file) + ": is not a folder");
}

TEST_F(Qlbyiso, TheImageCannotLieInsideTheFolder)
{
    for (const fs::path& inside : {cd / "cd.iso", cd / "_QLBY" / "cd.iso"}) {
        expectRefused(runQlbyiso({text(cd), text(inside)}), "the image cannot lie inside the folder it is made of");
        EXPECT_EQ(names(cd), (std::vector<std::string>{"Autorun.inf", "_QLBY"}));
        EXPECT_EQ(names(cd / "_QLBY"), (std::vector<std::string>{"qlby.ini"}));
    }
}

TEST_F(Qlbyiso, AFolderInTheImagesPlaceIsLeftAlone)
{
    fs::create_directory(image);
    expectRefused(make(), text(image) + ": is a folder", {"cd", "cd.iso"});
    EXPECT_TRUE(fs::is_directory(image));
}

TEST_F(Qlbyiso, AFileOfFourGibibytesIsRefused)
{
    const fs::path big = cd / "disc image.bin";
    { writeFile(big, ""); }
    fs::resize_file(big, 4ull << 30); // sparse: nothing is stored
    expectRefused(make(), text(big) + ": the file is 4,294,967,296 bytes; ISO 9660 records files smaller than 4 GiB only");
}

// What the folder holds that an image cannot carry: `make` puts it in the
// folder and gives the message that names it.
struct Uncarried {
    const char* what;
    std::function<std::string(const fs::path& cd)> make;
};

void PrintTo(const Uncarried& c, std::ostream* out)
{
    *out << c.what;
}

class QlbyisoRefuses : public Qlbyiso, public testing::WithParamInterface<Uncarried> {};

TEST_P(QlbyisoRefuses, WhatTheImageCannotCarryNamingTheFile)
{
    const std::string message = GetParam().make(cd);
    expectRefused(make(), message);
}

// A file of these bytes, and the message that names it.
std::string put(const fs::path& path, const std::string& message, const std::string& bytes = "x")
{
    writeFile(path, bytes);
    return text(path) + ": " + message;
}

const Uncarried uncarried[] = {
    {"longName",
     [](const fs::path& cd) {
         return put(cd / "_QLBY" / (std::string(61, 'x') + ".txt"),
                    "the name is 65 characters long; Joliet holds at most 64");
     }},
#ifdef _WIN32
    {"outsideTheCodePage",
     [](const fs::path& cd) {
         writeFile(cd / L"\u03A9mega.txt", "x");
         return text(cd / "?mega.txt") + ": the name holds characters outside Windows-1252";
     }},
#else
    {"notUtf8", [](const fs::path& cd) { return put(cd / "caf\xE9.txt", "the name is not valid UTF-8"); }},
    {"reservedCharacter",
     [](const fs::path& cd) { return put(cd / "why?.txt", "the name holds \"?\", which Joliet does not allow"); }},
    {"caseTwins",
     [](const fs::path& cd) {
         const fs::path first = cd / "_QLBY" / "Welcome.jpg", second = cd / "_QLBY" / "welcome.JPG";
         writeFile(first, "x");
         writeFile(second, "y");
         return text(first) + " and " + text(second) +
                ": the names differ only in case, which Windows cannot tell apart";
     }},
    {"pipe",
     [](const fs::path& cd) {
         mkfifo((cd / "pipe").c_str(), 0600);
         return text(cd / "pipe") + ": is neither a file nor a folder, which an image cannot hold";
     }},
    {"brokenLink",
     [](const fs::path& cd) {
         fs::create_symlink(cd / "gone", cd / "link");
         return text(cd / "link") + ": cannot be read: No such file or directory";
     }},
    {"linkLoop",
     [](const fs::path& cd) {
         fs::create_directory_symlink(cd, cd / "_QLBY" / "back");
         return text(cd / "_QLBY" / "back") + ": the folder holds itself through a link";
     }},
    // The system gives it no size, and then it has content.
    {"growingFile",
     [](const fs::path& cd) {
         fs::create_symlink("/proc/self/status", cd / "status.txt");
         return text(cd / "status.txt") + ": the file grew while it was read";
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, QlbyisoRefuses, testing::ValuesIn(uncarried),
                         [](const auto& info) { return std::string(info.param.what); });

// A file that cannot be read once writing has begun: the older image stays
// as it was, and the unfinished one is removed.
TEST_F(Qlbyiso, AFileThatCannotBeReadKeepsTheOlderImage)
{
    writeFile(image, "an older image");
    writeFile(cd / "a large file.bin", std::string(3 << 20, 'a'));
    const fs::path locked = cd / "z locked.txt";
#ifdef _WIN32
    writeFile(locked, "in use");
    // Open without sharing, as a program holding the file open does.
    const HANDLE held = CreateFileW(locked.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Outcome run = make();
    CloseHandle(held);
#else
    // Reading a process's memory at address 0 fails.
    fs::create_symlink("/proc/self/mem", locked);
    const Outcome run = make();
#endif
#ifdef _WIN32
    expectRefused(run, text(locked) + ": cannot open the file: ", {"cd", "cd.iso"});
#else
    expectRefused(run, text(locked) + ": cannot read the file: Input/output error", {"cd", "cd.iso"});
#endif
    EXPECT_EQ(readFile(image), "an older image");
}

TEST_F(Qlbyiso, ArgumentsThatMakeNoSenseShowTheUsage)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {text(cd)}, {text(cd), text(image), "--label"}, {text(cd), text(image), "-x"}}) {
        const Outcome run = runQlbyiso(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr("usage: qlbyiso FOLDER IMAGE.iso [--label NAME]"));
    }
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd"}));
    const Outcome help = runQlbyiso({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("usage: qlbyiso"));
}

} // namespace
