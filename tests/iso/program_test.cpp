// qlbyiso run as a user runs it: what it says, its exit code, and that a
// run that fails leaves no image and no temporary file behind.
#include "image_reader.h"
#include "program.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace isotest;
using isotest::ReadImage;
using testing::HasSubstr;
using testing::StartsWith;

// Each test gets a fixture and a temporary folder of its own. `cd` and `image` are built from
// `work`, so `work` must stay declared before them: members are initialised in the order of their
// declaration.
struct Qlbyiso : testing::Test {
    TempFolder work{"program"};
    fs::path cd = work / "cd";
    fs::path image = work / "cd.iso";

    void SetUp() override
    {
        // Creates `cd` as well as the folder in it. These two files and one folder are what the
        // summaries count as "2 files in 1 folder"; the root is not counted.
        fs::create_directories(cd / "_QLBY");
        writeFile(cd / "Autorun.inf", "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\n");
        writeFile(cd / "_QLBY" / "qlby.ini", "none\r\n3\r\n0\r\n0\r\n..\\-\r\n");
    }

    Outcome make(std::vector<std::string> more = {})
    {
        // The folder and the image come first, and further arguments follow them.
        std::vector<std::string> args{text(cd), text(image)};
        args.insert(args.end(), more.begin(), more.end());
        return runQlbyiso(args);
    }

    // A failed run: exit code 1, the message, nothing new beside the folder.
    void expectRefused(const Outcome& run, const std::string& message,
                       const std::vector<std::string>& left = {"cd"})
    {
        // 1 is a run that failed; arguments that make no sense end with 2 instead, so the two
        // kinds of refusal cannot be mistaken for each other here.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, StartsWith("qlbyiso: "));
        EXPECT_THAT(run.err, HasSubstr(message));
        EXPECT_THAT(run.err, HasSubstr("no image was written"));
        EXPECT_EQ(run.out, "");
        // The whole listing is compared, so a partial image or a temporary file left behind fails
        // the test. `left` names what the test itself had put there, including an older image
        // where there was one.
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
    // The volume descriptors begin at sector 16. The first byte there is the descriptor's type and
    // the next five are the standard's mark, so the text starts at 16 x 2048 + 1 = 32769.
    EXPECT_EQ(readFile(image).substr(16 * 2048 + 1, 5), "CD001");
    EXPECT_THAT(run.out, StartsWith(text(image) + ": 2 files in 1 folder, 0.1 MB ("));
    std::string bytes = run.out.substr(run.out.find('(') + 1);
    // Must stop the test when it fails: the blank found here is where the next line cuts, and
    // erasing from a position that was not found throws.
    ASSERT_THAT(bytes, testing::EndsWith(" bytes)\n"));
    bytes.erase(bytes.find(' '));
    // Leaves the bare digits, so that a figure such as "737,331,200" can be compared with the size
    // of the file on disk.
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
    // The expected text ends at the opening bracket, which leaves open the reason given inside it.
    expectRefused(none, text(missing) + ": no such folder (");

    const fs::path file = cd / "Autorun.inf";
    expectRefused(runQlbyiso({text(file), text(image)}), text(file) + ": is not a folder");
}

TEST_F(Qlbyiso, TheImageCannotLieInsideTheFolder)
{
    // Directly in the folder and one level down. expectRefused looks just at what lies beside the
    // folder, so the two listings below check that nothing was left inside it.
    for (const fs::path& inside : {cd / "cd.iso", cd / "_QLBY" / "cd.iso"}) {
        expectRefused(runQlbyiso({text(cd), text(inside)}), "the image cannot lie inside the folder it is made of");
        EXPECT_EQ(names(cd), (std::vector<std::string>{"Autorun.inf", "_QLBY"}));
        EXPECT_EQ(names(cd / "_QLBY"), (std::vector<std::string>{"qlby.ini"}));
    }
}

#ifndef _WIN32
// A link inside the folder leads to the image's folder: each run would put
// the image before into the next one.
TEST_F(Qlbyiso, TheImageCannotLieInsideTheFolderThroughALink)
{
    fs::create_directory(work / "out");
    // The link's target is relative to the folder the link lies in, so "../out" from `cd` is `work
    // / "out"`. The image's path does not start with the folder's path; the two are related
    // through the link alone.
    fs::create_directory_symlink("../out", cd / "out");
    const fs::path inside = work / "out" / "cd.iso";
    const Outcome run = runQlbyiso({text(cd), text(inside)});
    expectRefused(run, text(inside) + ": the image cannot lie inside the folder it is made of", {"cd", "out"});
    EXPECT_EQ(names(work / "out"), std::vector<std::string>{});
}
#else
// Under other spellings of the folder: a \\?\ path, a short (8.3) path.
TEST_F(Qlbyiso, TheImageCannotLieInsideTheFolderUnderAnotherSpelling)
{
    const fs::path folder = work / "A folder with a long name";
    fs::rename(cd, folder);
    wchar_t shortPath[MAX_PATH]{};
    ASSERT_NE(GetShortPathNameW(folder.wstring().c_str(), shortPath, MAX_PATH), 0u);
    // Where the volume gives no short names the call returns the long one. The test then stops
    // here, as it would otherwise repeat the plain spelling and prove nothing.
    ASSERT_NE(fs::path(shortPath).filename(), folder.filename()) << "a short name is given";
    const std::vector<fs::path> images{fs::path(L"\\\\?\\" + fs::absolute(folder).wstring()) / "cd.iso",
                                       fs::path(shortPath) / "cd.iso"};
    for (const fs::path& image : images) {
        const Outcome run = runQlbyiso({text(folder), text(image)});
        expectRefused(run, text(image) + ": the image cannot lie inside the folder it is made of",
                      {"A folder with a long name"});
        EXPECT_EQ(names(folder), (std::vector<std::string>{"Autorun.inf", "_QLBY"}));
    }
}
#endif

// Windows opens nul.iso, con.iso and the like as devices: the image would
// go into the device and nothing would be kept.
TEST_F(Qlbyiso, AnImageNamedAfterADeviceIsAUsageError)
{
    // The extension and the case make no difference, and C2 B9 is the superscript one, which
    // counts as a digit here.
    for (const char* name : {"nul.iso", "CON.iso", "aux.iso", "conin$.iso", "Lpt\xC2\xB9.iso"}) {
        const fs::path device = work / pathOf(name);
        const Outcome run = runQlbyiso({text(cd), text(device)});
        // The name was typed as an argument, so this is a usage error: exit code 2, with the usage
        // shown after the message.
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_THAT(run.err, StartsWith("qlbyiso: " + text(device) +
                                        ": Windows keeps the name for a device, which would take the image and keep "
                                        "nothing; give the image another name\n"));
        EXPECT_THAT(run.err, HasSubstr("usage: qlbyiso FOLDER [IMAGE.iso] [--label NAME]"));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(names(work.path()), std::vector<std::string>{"cd"});
    }
}

#ifndef _WIN32
// With the folder alone, a folder CONIN$ would give the image CONIN$.iso.
TEST_F(Qlbyiso, AnImageBesideTheFolderNamedAfterADeviceIsRefused)
{
    const fs::path console = work / "CONIN$";
    fs::rename(cd, console);
    const Outcome run = runQlbyiso({text(console)});
    // Here the image's name comes from the folder's and was not typed, so the same message ends an
    // ordinary failure with exit code 1.
    expectRefused(run, text(work / "CONIN$.iso") + ": Windows keeps the name for a device, which would take the image "
                                                   "and keep nothing; give the image another name",
                  {"CONIN$"});
}
#endif

// The summary names the image as it names a file in a failure: what a
// terminal would obey is shown escaped.
TEST_F(Qlbyiso, TheSummaryShowsTheImagesNameEscaped)
{
#ifdef _WIN32
    const std::string name = "report\xE2\x80\xAEosi.iso"; // Windows allows no control characters
    const std::string shownName = "report\\u202Eosi.iso";
#else
    // The first part is a terminal sequence that clears the screen; E2 80 AE is U+202E, which
    // reverses the direction of the text after it. The control byte is shown as \x1B and the other
    // by its code point.
    const std::string name = "clear\x1B[2J report\xE2\x80\xAEosi.iso";
    const std::string shownName = "clear\\x1B[2J report\\u202Eosi.iso";
#endif
    const fs::path named = work / pathOf(name);
    const Outcome run = runQlbyiso({text(cd), text(named)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string path = text(named);
    // Cutting the length of the real name off the path leaves the folder part with its separator,
    // and the escaped name is put in its place.
    EXPECT_THAT(run.out, StartsWith(path.substr(0, path.size() - name.size()) + shownName + ": 2 files in 1 folder, "));
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(run.out.find("\xE2\x80\xAE"), std::string::npos);
    // Escaping concerns the display alone: the file on disk carries the real name.
    EXPECT_TRUE(fs::exists(named));
}

// Folders of 60 characters: the fifth one's path on the disc passes the
// 259 characters Windows opens (E: + 5 x 61 = 307), and is named once; nine
// of them pass the 512 libarchive reads, and nothing is written.
TEST_F(Qlbyiso, PathsLongerThanWindowsOpensAreNamedAndLongerThanReadersHoldRefused)
{
    const std::string sixty(60, 's');
    fs::path deep = cd;
    for (int i = 0; i < 5; ++i)
        deep /= sixty;
    // Four folders give 2 + 4 x 61 = 246 characters, still within 259, so the fifth is the first
    // to pass the limit.
    fs::create_directories(deep);
    writeFile(deep / "a.txt", "a");
    writeFile(deep / "b.txt", "b");
    const Outcome run = make();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compared whole: the two files below the fifth folder have longer paths still, yet they add
    // no warnings of their own.
    EXPECT_EQ(run.err, "qlbyiso: warning: " + text(deep) +
                           ": the path on the disc is 307 characters long with the drive (E:\\...), more than the "
                           "259 Windows opens without its long-path setting\n");
    // The next run is refused, and expectRefused then wants nothing but the folder to be there.
    fs::remove(image);

    // Four more make nine. Eight folders are 8 x 60 + 7 = 487 characters and still fit into 512;
    // the count here leaves out the drive.
    for (int i = 0; i < 4; ++i)
        deep /= sixty;
    fs::create_directories(deep);
    writeFile(deep / "a.txt", "a");
    // The ninth folder is the first past 512: 9 x 60 + 8.
    expectRefused(make(), text(deep) +
                              ": the path on the disc is 548 characters long (UTF-16 units); libarchive, which reads "
                              "images for tar and many archive programs, holds at most 512 and stops reading there");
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
    // One byte more than the largest size a 32-bit field holds, 4,294,967,295.
    fs::resize_file(big, 4ull << 30); // sparse: nothing is stored
    expectRefused(make(), text(big) + ": the file is 4,294,967,296 bytes; ISO 9660 records files smaller than 4 GiB only");
}

// What the folder holds that an image cannot carry: `make` puts it in the
// folder and gives the message that names it.
struct Uncarried {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* what;
    std::function<std::string(const fs::path& cd)> make;
};

// GoogleTest finds this function by the argument's type and prints the case by its name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Uncarried& c, std::ostream* out)
{
    *out << c.what;
}

class QlbyisoRefuses : public Qlbyiso, public testing::WithParamInterface<Uncarried> {};

TEST_P(QlbyisoRefuses, WhatTheImageCannotCarryNamingTheFile)
{
    // The folder must be changed before the run. The expected message comes from the same call
    // because it holds paths in the test's temporary folder.
    const std::string message = GetParam().make(cd);
    const Outcome run = make();
    expectRefused(run, message);
    EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << "no escape character reaches the terminal";
}

// A file of these bytes, and the message that names it.
std::string put(const fs::path& path, const std::string& message, const std::string& bytes = "x")
{
    // Returns the message as the program should say it, with the file's path in front.
    writeFile(path, bytes);
    return text(path) + ": " + message;
}

// `cd` is passed in because the table exists before any test has its folder; the functions run
// inside the test, after SetUp has filled that folder.
const Uncarried uncarried[] = {
    {"longName",
     [](const fs::path& cd) {
         // 100 letters and ".txt" are 104 units, one too many.
         return put(cd / "_QLBY" / (std::string(100, 'x') + ".txt"),
                    "the name is 104 characters long (UTF-16 units); Joliet as Windows reads it holds at most 103");
     }},
#ifndef _WIN32
    // Windows' own file systems hold no case twins.
    {"greekCaseTwins",
     [](const fs::path& cd) {
         // Capital and small alpha, two bytes each in UTF-8: comparing the names without regard to
         // case in ASCII alone would miss the clash.
         const fs::path first = cd / "\xCE\x91.txt", second = cd / "\xCE\xB1.txt";
         writeFile(first, "x");
         writeFile(second, "y");
         return text(first) + " and " + text(second) + ": the names differ only in case, which Windows cannot tell apart";
     }},
    {"escapeSequence",
     [](const fs::path& cd) {
         // 9B without a lead byte is not UTF-8, so the name is refused for that before its control
         // characters matter. The message is shown with escapes, so it is written out here and not
         // taken from the path.
         writeFile(cd / "clear\x1B[2J\x9B.txt", "x");
         return text(cd) + "/clear\\x1B[2J\\x9B.txt: the name is not valid UTF-8";
     }},
    {"controlCharacter",
     [](const fs::path& cd) {
         writeFile(cd / "bell\x07\xC2\x9B.txt", "x");
         return text(cd) + "/bell\\x07\\u009B.txt: the name holds a control character, which Joliet does not allow";
     }},
    {"notUtf8",
     [](const fs::path& cd) {
         writeFile(cd / "caf\xE9.txt", "x");
         return text(cd) + "/caf\\xE9.txt: the name is not valid UTF-8";
     }},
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
         // Opening a pipe to read waits until someone writes to it, so its kind has to be found
         // out before it is opened, or the run would hang.
         mkfifo((cd / "pipe").c_str(), 0600);
         return text(cd / "pipe") + ": is neither a file nor a folder, which an image cannot hold";
     }},
    {"brokenLink",
     [](const fs::path& cd) {
         // Nothing creates "gone", so following the link fails with the system's own reason.
         fs::create_symlink(cd / "gone", cd / "link");
         return text(cd / "link") + ": cannot be read: No such file or directory";
     }},
    {"deviceWithABlankBeforeTheDot",
     [](const fs::path& cd) { return put(cd / "COM1 .log", "Windows keeps the name for a device"); }},
    {"consoleDevice", [](const fs::path& cd) { return put(cd / "_QLBY" / "CONIN$", "Windows keeps the name for a device"); }},
    {"superscriptDevice",
     [](const fs::path& cd) { return put(cd / "lpt\xC2\xB9 .txt", "Windows keeps the name for a device"); }},
    {"deviceFolder",
     [](const fs::path& cd) {
         fs::create_directory(cd / "nul .d");
         // `put` is used for its file, which gives the folder some content. Its message names that
         // file, so it is cut back to the length of the folder's path: the folder is what must be
         // named.
         return put(cd / "nul .d" / "inside.txt", "x").substr(0, text(cd / "nul .d").size()) +
                ": Windows keeps the name for a device";
     }},
    {"linkLoop",
     [](const fs::path& cd) {
         // The link in "_QLBY" leads back to the root, so a scan that followed links without
         // noticing would go down forever.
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
    // The names put this file ahead of "z locked.txt", and its 3 MiB give the run something to
    // write before the failure.
    writeFile(cd / "a large file.bin", std::string(3 << 20, 'a'));
    const fs::path locked = cd / "z locked.txt";
#ifdef _WIN32
    writeFile(locked, "in use");
    // Open without sharing, as a program holding the file open does.
    const HANDLE held = CreateFileW(locked.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // With a share mode of 0 another attempt to open the file fails for as long as this handle is
    // open, so it is closed after the run and not before.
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
    // "self" means the process that opens the path, so qlbyiso reads its own memory here and not
    // that of the test.
    expectRefused(run, text(locked) + ": cannot read the file: Input/output error", {"cd", "cd.iso"});
#endif
    EXPECT_EQ(readFile(image), "an older image");
}

TEST_F(Qlbyiso, ArgumentsThatMakeNoSenseShowTheUsage)
{
    // In order: no arguments, a label without its value, an unknown option, an empty image name,
    // an empty folder name, a label without a folder, and one name too many.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {text(cd), text(image), "--label"}, {text(cd), text(image), "-x"},
          {text(cd), ""}, {"", text(image)}, {"--label", "x"}, {text(cd), text(image), "more"}}) {
        const Outcome run = runQlbyiso(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr("usage: qlbyiso FOLDER [IMAGE.iso] [--label NAME]"));
    }
    EXPECT_THAT(runQlbyiso({text(cd), ""}).err, StartsWith("qlbyiso: the image's name is empty\n"));
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd"}));
    const Outcome help = runQlbyiso({"--help"});
    // Help that was asked for is a success and goes to standard output; the usage after a mistake
    // goes to standard error with exit code 2.
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("usage: qlbyiso"));
}

// The names people have: beyond U+FFFF, up to 103 UTF-16 units, the 8.3
// ones of device names. With the folder alone, the image goes beside it.
TEST_F(Qlbyiso, WithTheFolderAloneWritesFolderIsoBesideItWithEveryName)
{
    const std::string name64 = "A file name of exactly sixty-four characters, up to the end.text";
    const std::string name103 = std::string(93, 'L') + " 103 units";
    const std::string emoji = "Urlaub \xF0\x9F\x98\x80.jpg";                    // 12 units
    // 61 letters and two emoji are 63 characters but 65 UTF-16 units, so the warning below appears
    // just when units are counted.
    const std::string emojiLong = std::string(61, 'E') + "\xF0\x9F\x98\x80\xF0\x9F\x8C\x8D"; // 65 units
    // Without their accents "cön.txt", "nül" and "cöm1.txt" would become the device names CON, NUL
    // and COM1 in the 8.3 view. The 5000 bytes take three sectors of 2048, so content that runs
    // over a sector's end is read back too.
    const std::map<std::string, std::string> files{
        {name64, "64"},        {name103, "103"},     {emoji, std::string(5000, 'u')}, {emojiLong, "65"},
        {"c\xC3\xB6n.txt", "con"}, {"n\xC3\xBCl", "nul"}, {"c\xC3\xB6m1.txt", "com1"},
        {"\xCE\xB1.txt", "alpha"}, {"\xD0\xB4\xD0\xBE\xD0\xBC.txt", "dom"}};
    for (const auto& [name, bytes] : files)
        writeFile(cd / pathOf(name), bytes);
    fs::create_directory(cd / pathOf("Ordner \xF0\x9F\x93\x81"));
    writeFile(cd / pathOf("Ordner \xF0\x9F\x93\x81") / "inside.txt", "in");

    const Outcome run = runQlbyiso({text(cd)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Nine files from the map, "inside.txt" and the two from SetUp make 12; the folders are
    // "_QLBY" and the new one.
    EXPECT_THAT(run.out, StartsWith(text(image) + ": 12 files in 2 folders, "));
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd", "cd.iso"}));
    // One warning line for each name beyond 64 units, none for 64.
    const std::string warned = "qlbyiso: warning: " + text(cd / pathOf(name103)) +
                               ": the name is 103 characters long, more than Joliet's 64; readers older than Windows "
                               "NT may cut it\n";
    const std::string warnedToo = "qlbyiso: warning: " + text(cd / pathOf(emojiLong)) +
                                  ": the name is 65 characters long, more than Joliet's 64; readers older than Windows "
                                  "NT may cut it\n";
    EXPECT_THAT(run.err, HasSubstr(warned));
    EXPECT_THAT(run.err, HasSubstr(warnedToo));
    // Both warnings were found above, so an equal total length means that nothing else was said,
    // whichever of the two came first.
    EXPECT_EQ(run.err.size(), warned.size() + warnedToo.size()) << run.err;

    const std::string bytes = readFile(image);
    const ReadImage read = readImage(bytes);
    EXPECT_EQ(read.problems, std::vector<std::string>{});
    // No label was given, so both come from the folder's name: upper case in the ISO view,
    // unchanged in Joliet.
    EXPECT_EQ(read.iso.volumeId, "CD");
    EXPECT_EQ(read.joliet.volumeId, "cd");
    for (const auto& [name, content] : files) {
        // Stops the test on a missing name, as `at` in the next line would throw.
        ASSERT_TRUE(read.joliet.tree.count(name)) << name;
        EXPECT_EQ(fileBytes(bytes, read.joliet.tree.at(name)), content) << name;
    }
    EXPECT_EQ(fileBytes(bytes, read.joliet.tree.at("Ordner \xF0\x9F\x93\x81/inside.txt")), "in");
    // In "Urlaub" with an emoji, the blank and the emoji each become one '_', which fills the
    // eight characters: "URLAUB__".
    for (const char* shortName : {"CON_1.TXT;1", "NUL_1.;1", "COM1_1.TXT;1", "URLAUB__.JPG;1", "ORDNER__/INSIDE.TXT;1"})
        EXPECT_TRUE(read.iso.tree.count(shortName)) << shortName;
    for (const char* device : {"CON.TXT;1", "NUL.;1", "COM1.TXT;1"})
        EXPECT_FALSE(read.iso.tree.count(device)) << device;
}

TEST_F(Qlbyiso, AFolderWithNoNameOfItsOwnGetsTheImageNamedAfterItsFullPath)
{
    // The last part of this path is "..", which names no folder. Resolved, the path is `cd`, so
    // the image must be "cd.iso" beside it.
    const Outcome run = runQlbyiso({text(cd / "_QLBY" / "..")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd", "cd.iso"}));
}

// The temporary image is named after the image: a run that was killed
// leaves it, and the next run into the same place removes it.
TEST_F(Qlbyiso, ATemporaryImageThatARunLeftIsRemovedByTheNext)
{
    // Nobody holds a lock on this file, which is what sets it apart from the temporary file of a
    // run still at work in the next test.
    writeFile(work / "cd.iso.qlbyiso.tmp", "half an image");
    const Outcome run = make();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd", "cd.iso"}));
}

// A run writing the image now holds its temporary file; a second one at
// the same time is refused and leaves it alone.
TEST_F(Qlbyiso, ASecondRunIntoTheSameImageAtTheSameTimeIsRefused)
{
    const fs::path pending = work / "cd.iso.qlbyiso.tmp";
    writeFile(pending, "being written");
#ifdef _WIN32
    // Sharing allows deletion but neither reading nor writing, so a second attempt to open the
    // file for writing fails while this handle is held.
    const HANDLE held = CreateFileW(pending.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
#else
    const int held = open(pending.c_str(), O_WRONLY);
    ASSERT_GE(held, 0);
    // The lock belongs to the open file and goes when its last descriptor is closed or the process
    // ends, so a killed run leaves the file but no lock.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
#endif
    const Outcome run = make();
#ifdef _WIN32
    CloseHandle(held);
#else
    close(held);
#endif
    expectRefused(run, text(image) + ": another qlbyiso is writing this image now (" + text(pending) + ")",
                  {"cd", "cd.iso.qlbyiso.tmp"});
    // The listing shows that the file still exists; this shows that it was not emptied or written
    // to either.
    EXPECT_EQ(readFile(pending), "being written");
}

#ifdef _WIN32
// Started as Explorer starts a program dropped on: in a console of its own,
// which closes when the program ends. It waits for a key then, success or
// failure; standard input is a pipe here, and a byte into it is the key.
struct OwnConsole {
    HANDLE process = nullptr;
    HANDLE key = nullptr; // the pipe's writing end
    fs::path err;

    OwnConsole(const std::vector<std::string>& args, const fs::path& errFile) : err(errFile)
    {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE in = nullptr;
        CreatePipe(&in, &key, &inherit, 0);
        // Both ends of the pipe were created inheritable. The child must not get the writing end:
        // with a copy of its own it would never see the input end when the test closes `key`.
        SetHandleInformation(key, HANDLE_FLAG_INHERIT, 0);
        // Reading is shared because untilAsked reads the file while the program still has it open.
        HANDLE errHandle = CreateFileW(errFile.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                       &inherit, CREATE_ALWAYS, 0, nullptr);
        std::wstring line = L"\"" + wideText(qlbyiso()) + L"\"";
        for (const std::string& arg : args)
            line += L" \"" + wideText(arg) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWMINNOACTIVE;
        startup.hStdInput = in;
        // Both streams go into one file, so the summary, the errors and the request for a key are
        // found in the same text.
        startup.hStdOutput = errHandle;
        startup.hStdError = errHandle;
        PROCESS_INFORMATION info{};
        // The command line is passed as a writable buffer because CreateProcessW may change it.
        // Handles must be inherited for the three standard streams to reach the child. On failure
        // `process` stays null.
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                           &startup, &info)) {
            process = info.hProcess;
            CloseHandle(info.hThread);
        }
        // The child has its own copies by now; these two were needed only to start it.
        CloseHandle(in);
        CloseHandle(errHandle);
    }
    ~OwnConsole()
    {
        // Closing the pipe ends the program's input, so one still waiting for a key can finish.
        // After ten seconds it is terminated, and a failed test leaves no process holding files in
        // the temporary folder.
        CloseHandle(key);
        if (process) {
            if (WaitForSingleObject(process, 10000) == WAIT_TIMEOUT)
                TerminateProcess(process, 99);
            CloseHandle(process);
        }
    }

    // A wait of 0 returns at once and so just asks whether the process has ended.
    bool running() const { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }
    // What it said, once it asks for the key (or has ended).
    std::string untilAsked() const
    {
        // 600 rounds of 50 ms: gives up after about 30 seconds and returns what was said until
        // then, for the test to judge.
        for (int i = 0; i < 600; ++i) {
            const std::string said = readFile(err);
            if (said.find("Press a key") != std::string::npos || !running())
                return said;
            Sleep(50);
        }
        return readFile(err);
    }
    int pressKey()
    {
        DWORD written = 0;
        WriteFile(key, "\n", 1, &written, nullptr);
        // Stays 99 if the program does not end within 20 seconds, a value that neither expected
        // result, 0 or 1, can be confused with.
        DWORD code = 99;
        if (WaitForSingleObject(process, 20000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process, &code);
        return static_cast<int>(code);
    }
};

TEST_F(Qlbyiso, InAConsoleOfItsOwnItWaitsForAKeyAtTheEndSuccessOrFailure)
{
    {
        OwnConsole run({text(cd)}, work / "said.txt");
        ASSERT_TRUE(run.process);
        const std::string said = run.untilAsked();
        EXPECT_THAT(said, HasSubstr(text(image) + ": 2 files in 1 folder, "));
        EXPECT_THAT(said, testing::EndsWith("Press a key to close this window."));
        // Checked after the request has been read: a program that printed it and ended without
        // waiting would fail here.
        EXPECT_TRUE(run.running()) << "it waits";
        EXPECT_TRUE(fs::exists(image)) << "the image is complete before the wait";
        EXPECT_EQ(run.pressKey(), 0);
    }
    {
        // A second file, so that the first run's text cannot be taken for this one's.
        OwnConsole run({text(work / "missing")}, work / "said again.txt");
        const std::string said = run.untilAsked();
        EXPECT_THAT(said, HasSubstr("no such folder"));
        EXPECT_THAT(said, testing::EndsWith("Press a key to close this window."));
        EXPECT_TRUE(run.running()) << "it waits";
        EXPECT_EQ(run.pressKey(), 1);
    }
}
#endif

} // namespace
