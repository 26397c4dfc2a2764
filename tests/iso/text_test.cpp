// The command line, the console's texts and path checks.
#include "iso/arguments.h"
#include "iso/number_text.h"
#include "iso/paths.h"
#include "iso/report.h"

#include <gtest/gtest.h>

namespace {

// Pins the exact texts and answers of the console side: argument parsing, number formatting,
// warnings, progress, escaping and path questions. Results are compared as whole strings, so a
// changed word, blank or rounding fails a test. Argument and containment checks are tables: a case
// struct feeds a fixture class, the TEST_P body runs once per row, and INSTANTIATE_TEST_SUITE_P
// supplies the rows. Path functions take their rules as an argument, iso::posixPaths or
// iso::windowsPaths, so both conventions are tested on whatever system runs the tests.
struct ArgumentsCase {
    std::vector<std::string> args;
    std::string folder, image, label, error;
};

class ParseArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ParseArguments, FolderImageAndLabel)
{
    const iso::Arguments a = iso::parseArguments(GetParam().args);
    EXPECT_EQ(a.error, GetParam().error);
    // A refused command line is judged by its error alone; the empty folder, image and label in
    // such rows are filler, not a promise about what parsing leaves behind. In the other rows
    // "(none)" stands for a label that was not given.
    if (GetParam().error.empty()) {
        EXPECT_EQ(a.folder, GetParam().folder);
        EXPECT_EQ(a.image, GetParam().image);
        EXPECT_EQ(a.label.value_or("(none)"), GetParam().label);
    }
}

// --label may stand before, between or after the names and takes its value from the next argument
// or after "=". What follows "--" is a name, so {"--", "-cd", "--label"} gives the folder -cd and
// the image --label. A missing image is accepted and left empty, while an image given as "" is an
// error; an empty image without an error therefore means that none was given.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseArguments,
    testing::Values(ArgumentsCase{{"cd", "cd.iso"}, "cd", "cd.iso", "(none)", ""},
                    ArgumentsCase{{"cd", "cd.iso", "--label", "My CD"}, "cd", "cd.iso", "My CD", ""},
                    ArgumentsCase{{"--label", "X", "cd", "cd.iso"}, "cd", "cd.iso", "X", ""},
                    ArgumentsCase{{"cd", "--label=Y", "cd.iso"}, "cd", "cd.iso", "Y", ""},
                    ArgumentsCase{{"--", "-cd", "--label"}, "-cd", "--label", "(none)", ""},
                    ArgumentsCase{{"cd"}, "cd", "", "(none)", ""},
                    ArgumentsCase{{"cd", "--label", "X"}, "cd", "", "X", ""},
                    ArgumentsCase{{}, "", "", "", "a folder is needed"},
                    ArgumentsCase{{"--label", "X"}, "", "", "", "a folder is needed"},
                    ArgumentsCase{{"cd", ""}, "", "", "", "the image's name is empty"},
                    ArgumentsCase{{"", "cd.iso"}, "", "", "", "the folder's name is empty"},
                    ArgumentsCase{{""}, "", "", "", "the folder's name is empty"},
                    ArgumentsCase{{"a", "b", "c"}, "", "", "", "too many arguments"},
                    ArgumentsCase{{"cd", "cd.iso", "--label"}, "", "", "", "--label needs a name"},
                    ArgumentsCase{{"cd", "cd.iso", "--label="}, "", "", "", "the label must not be empty"},
                    ArgumentsCase{{"cd", "cd.iso", "-J"}, "", "", "", "unknown option -J"}));

TEST(ParseArguments, HelpNeedsNothingElse)
{
    const iso::Arguments a = iso::parseArguments({"--help"});
    EXPECT_TRUE(a.help);
    EXPECT_EQ(a.error, "");
}

TEST(NumberText, ThousandsAndMegabytes)
{
    EXPECT_EQ(iso::thousands(0), "0");
    EXPECT_EQ(iso::thousands(999), "999");
    EXPECT_EQ(iso::thousands(1000), "1,000");
    EXPECT_EQ(iso::thousands(737280000), "737,280,000");
    EXPECT_EQ(iso::megabytes(0), "0.0 MB");
    EXPECT_EQ(iso::megabytes(1048576), "1.0 MB");
    // A megabyte is 1,048,576 bytes here. A twentieth of it is 52,428.8, so 52,428 rounds down to
    // 0.0 and 52,429 up to 0.1.
    EXPECT_EQ(iso::megabytes(52428), "0.0 MB");
    EXPECT_EQ(iso::megabytes(52429), "0.1 MB") << "rounded to the nearest tenth";
    EXPECT_EQ(iso::megabytes(737280000), "703.1 MB");
    EXPECT_EQ(iso::megabytes(5ull << 40), "5,242,880.0 MB");
}

TEST(Report, ACdHoldsThreeHundredSixtyThousandSectorsLargerImagesNeedADvd)
{
    // 360,000 sectors of 2,048 bytes are 737,280,000 bytes and still fit. One sector more also
    // rounds to 703.1 MB, so it is the bytes and sectors in the text that show the difference.
    EXPECT_EQ(iso::capacityWarning(360000), std::nullopt);
    EXPECT_EQ(iso::capacityWarning(360001),
              "warning: the image is 703.1 MB (737,282,048 bytes, 360,001 sectors), more than a 700 MB CD holds "
              "(360,000 sectors); it needs a DVD");
}

TEST(Report, TheProgressLineChangesOnlyWithItsPercentage)
{
    // The object remembers the percentage it last gave, so the order of these calls matters. One
    // percent of 200 MB is 2,097,152 bytes: 1,048,575 still reads 0% and returns nothing, 2 *
    // 1048576 gives 1%, and five bytes more change nothing. The leading \r lets a new text
    // overwrite the last one.
    iso::ProgressLine line(200 * 1048576);
    EXPECT_EQ(line.update(0), "\rwriting 0% of 200.0 MB");
    EXPECT_EQ(line.update(1048575), std::nullopt);
    EXPECT_EQ(line.update(2 * 1048576), "\rwriting 1% of 200.0 MB");
    EXPECT_EQ(line.update(2 * 1048576 + 5), std::nullopt);
    EXPECT_EQ(line.update(200 * 1048576), "\rwriting 100% of 200.0 MB");
}

TEST(Report, ALongNameIsNamedWithItsLength)
{
    EXPECT_EQ(iso::longNameWarning("cd/x", 65), "warning: cd/x: the name is 65 characters long, more than Joliet's 64; "
                                                "readers older than Windows NT may cut it");
}

TEST(Report, APathLongerThanWindowsOpensIsNamedWithItsLength)
{
    EXPECT_EQ(iso::longPathWarning("cd/x", 260),
              "warning: cd/x: the path on the disc is 260 characters long with the drive (E:\\...), more than the 259 "
              "Windows opens without its long-path setting");
}

// An IMAGE that Windows would open as a device is refused by its last name.
TEST(ParseArguments, AnImageNamedAfterADeviceIsRefused)
{
    // A device is recognised whatever its letter case, with or without an extension, with a
    // superscript digit (C2 B9 is ¹) and with a blank before the dot.
    for (const char* image : {"nul.iso", "CON.iso", "aux", "out/Lpt\xC2\xB9.iso", "conin$.iso", "COM1 .iso"})
        EXPECT_EQ(iso::imageNameProblem(image, iso::posixPaths),
                  std::string(image) + ": Windows keeps the name for a device, which would take the image and keep "
                                       "nothing; give the image another name")
            << image;
    EXPECT_TRUE(iso::imageNameProblem("C:\\images\\prn.iso", iso::windowsPaths));
    // A folder, a longer word or an extension that reads like a device does no harm. Under POSIX
    // rules a backslash is an ordinary character, so nul\cd.iso is a single name whose stem is
    // nul\cd; under Windows rules, tested below, its last name is cd.iso.
    for (const char* image : {"cd.iso", "nul/cd.iso", "console.iso", "a.nul", "nul\\cd.iso"})
        EXPECT_EQ(iso::imageNameProblem(image, iso::posixPaths), std::nullopt) << image;
    EXPECT_EQ(iso::imageNameProblem("nul\\cd.iso", iso::windowsPaths), std::nullopt);
}

TEST(Report, ShownTextEscapesWhatATerminalWouldObey)
{
    // The literal is split after \x9F because a hex escape takes in all hex digits that follow,
    // and the e of the word is one.
    EXPECT_EQ(iso::shown("cd/Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80.txt"), "cd/Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80.txt");
    EXPECT_EQ(iso::shown("a\x1B[2Jb"), "a\\x1B[2Jb");
    EXPECT_EQ(iso::shown("tab\there\r\n\x7F"), "tab\\x09here\\x0D\\x0A\\x7F");
    // The explicit length of 5 carries the zero byte into the string; built from the literal alone
    // it would end at nul.
    EXPECT_EQ(iso::shown(std::string("nul\0x", 5)), "nul\\x00x");
    // C2 80 to C2 9F encode the control characters U+0080 to U+009F, of which U+009B starts a
    // terminal sequence as ESC [ does. U+00A0 is the first code past them and stays.
    EXPECT_EQ(iso::shown("csi \xC2\x9B" "2J \xC2\x80 \xC2\x9F \xC2\xA0"), "csi \\u009B2J \\u0080 \\u009F \xC2\xA0");
    EXPECT_EQ(iso::shown("caf\xE9 \x9B \xC3"), "caf\\xE9 \\x9B \\xC3") << "bytes that are not UTF-8";
    EXPECT_EQ(iso::shown("C:\\Bilder\\x"), "C:\\Bilder\\x") << "backslashes stay";
    // Direction overrides, isolates and marks: shown, not obeyed; the letters
    // of right-to-left scripts stay.
    EXPECT_EQ(iso::shown("report\xE2\x80\xAEgpj.exe"), "report\\u202Egpj.exe");
    EXPECT_EQ(iso::shown("\xE2\x80\xAA \xE2\x81\xA6 \xE2\x81\xA9 \xE2\x80\x8E \xE2\x80\x8F \xD8\x9C"),
              "\\u202A \\u2066 \\u2069 \\u200E \\u200F \\u061C");
    EXPECT_EQ(iso::shown("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\x8D \xE2\x81\xA0"),
              "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\x8D \xE2\x81\xA0")
        << "Hebrew letters, the zero-width joiner and the word joiner stay";
}

TEST(Report, TheSummaryCountsFilesAndFolders)
{
    // The last argument counts sectors of 2,048 bytes: 20 x 2,048 = 40,960. The singular is used
    // for 1; 0 takes the plural like 1,200.
    EXPECT_EQ(iso::summary("cd.iso", 1, 1, 20), "cd.iso: 1 file in 1 folder, 0.0 MB (40,960 bytes)");
    EXPECT_EQ(iso::summary("cd.iso", 1200, 0, 512), "cd.iso: 1,200 files in 0 folders, 1.0 MB (1,048,576 bytes)");
}

struct WithinCase {
    const char* folder;
    const char* path;
    bool windows;
    bool within;
};

class IsWithin : public testing::TestWithParam<WithinCase> {};

TEST_P(IsWithin, FolderAndPath)
{
    const WithinCase& c = GetParam();
    EXPECT_EQ(iso::isWithin(c.folder, c.path, c.windows ? iso::windowsPaths : iso::posixPaths), c.within);
}

// A match must end at a separator, so /home/cd does not hold /home/cdrom.iso, yet a folder counts
// as within itself. Windows rules ignore case beyond ASCII too and take / as well as \. Folding
// has to work on characters, not bytes: Ω is CE A9 and ω is CF 89, which differ in both bytes.
INSTANTIATE_TEST_SUITE_P(Cases, IsWithin,
                         testing::Values(WithinCase{"/home/cd", "/home/cd/x.iso", false, true},
                                         WithinCase{"/home/cd", "/home/cd/sub/x.iso", false, true},
                                         WithinCase{"/home/cd/", "/home/cd/x.iso", false, true},
                                         WithinCase{"/home/cd", "/home/cd", false, true},
                                         WithinCase{"/home/cd", "/home/cdrom.iso", false, false},
                                         WithinCase{"/home/cd", "/home/x.iso", false, false},
                                         WithinCase{"/home/cd", "/home/CD/x.iso", false, false},
                                         WithinCase{"/", "/x.iso", false, true},
                                         WithinCase{"C:\\Cd", "c:\\cD\\x.iso", true, true},
                                         WithinCase{"C:\\Cd", "C:\\Cd/x.iso", true, true},
                                         WithinCase{"C:\\Caf\xC3\x89", "C:\\caf\xC3\xA9\\x.iso", true, true},
                                         WithinCase{"C:\\\xCE\x91\xCE\xA9", "C:\\\xCE\xB1\xCF\x89\\x.iso", true, true},
                                         WithinCase{"C:\\Caf\xC3\x89", "C:\\caf\xC3\xA9x\\x.iso", true, false},
                                         // Ã (C3 83) and É (C3 89) share their first byte.
                                         WithinCase{"C:\\Caf\xC3\x89", "C:\\caf\xC3\x83\\x.iso", true, false},
                                         WithinCase{"/home/Caf\xC3\x89", "/home/Caf\xC3\xA9/x.iso", false, false},
                                         WithinCase{"C:\\Cd", "C:\\Cd2\\x.iso", true, false},
                                         WithinCase{"C:\\", "C:\\x.iso", true, true},
                                         WithinCase{"C:\\Cd", "D:\\Cd\\x.iso", true, false}));

TEST(Paths, LastNameAndFolderPart)
{
    EXPECT_EQ(iso::lastName("/home/My CD/", iso::posixPaths), "My CD");
    EXPECT_EQ(iso::lastName("My CD", iso::posixPaths), "My CD");
    EXPECT_EQ(iso::lastName("/", iso::posixPaths), "");
    EXPECT_EQ(iso::lastName("C:\\Data\\Cd\\", iso::windowsPaths), "Cd");
    EXPECT_EQ(iso::lastName("C:\\", iso::windowsPaths), "");
    EXPECT_EQ(iso::lastName("C:", iso::windowsPaths), "");
    EXPECT_EQ(iso::folderPart("/home/x.iso", iso::posixPaths), "/home");
    EXPECT_EQ(iso::folderPart("/x.iso", iso::posixPaths), "/");
    EXPECT_EQ(iso::folderPart("x.iso", iso::posixPaths), "");
    // The root keeps its separator, since C: alone means the current folder of that drive.
    EXPECT_EQ(iso::folderPart("C:\\x.iso", iso::windowsPaths), "C:\\");
}

TEST(Paths, TheImageBesideTheFolderIsItsNameWithIso)
{
    EXPECT_EQ(iso::imageBeside("/home/My CD/", iso::posixPaths), "/home/My CD.iso");
    EXPECT_EQ(iso::imageBeside("cd", iso::posixPaths), "cd.iso");
    EXPECT_EQ(iso::imageBeside("C:\\CD\\Ferien \xF0\x9F\x98\x80\\", iso::windowsPaths), "C:\\CD\\Ferien \xF0\x9F\x98\x80.iso");
    EXPECT_EQ(iso::imageBeside("D:\\CD.v2", iso::windowsPaths), "D:\\CD.v2.iso");
    // The names . and .. say where a folder is, not what it is called, so no image name comes from
    // them, nor from a root.
    for (const char* noName : {".", "..", "/", "/home/..", "./"})
        EXPECT_EQ(iso::imageBeside(noName, iso::posixPaths), std::nullopt) << noName;
    for (const char* noName : {"C:\\", "C:", "C:\\CD\\.", "\\"})
        EXPECT_EQ(iso::imageBeside(noName, iso::windowsPaths), std::nullopt) << noName;
}

} // namespace
