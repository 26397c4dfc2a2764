// Images read back by independent readers: xorriso lists the Joliet tree
// and extracts every file, isoinfo and blkid report the labels and the
// Joliet escape sequence, and the ISO 9660 view holds the same files under
// 8.3 names no deeper than eight levels. No reader may warn.
#include "image_reader.h"
#include "program.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace isotest;
using testing::HasSubstr;

// Looks through PATH and then the two system folders, so tools kept there are found even when PATH
// leaves them out. An unset PATH is replaced by an empty string because std::string cannot be made
// from a null pointer. The empty element this leaves at the front is skipped, and a program found
// nowhere gives an empty result.
std::string findProgram(const std::string& name)
{
    std::istringstream path(std::string(std::getenv("PATH") ? std::getenv("PATH") : "") + ":/usr/sbin:/sbin");
    for (std::string folder; std::getline(path, folder, ':');)
        if (!folder.empty() && fs::exists(fs::path(folder) / name))
            return (fs::path(folder) / name).string();
    return "";
}

// libisofs notes each Joliet name with a surrogate pair, which it reads as
// UTF-16 (as Windows does) rather than as UCS-2; the names are checked.
const std::regex utf16Note("libisofs: WARNING : (Joliet filename valid only with character set UTF-16 : [^\n]*|"
                           "(Sum of|More) filenames (found which were )?not suitable for Joliet character set "
                           "UCS-2[^\n]*)\n");

// What a reader says, checked for warnings and errors.
std::string read(const std::string& program, const std::vector<std::string>& args)
{
    const std::string exe = findProgram(program);
    // A missing reader is a failure and not a skipped test. The empty text returned lets the
    // caller go on to its own checks, which will mostly fail as well.
    if (exe.empty()) {
        ADD_FAILURE() << program << " is missing (tools/setup installs it)";
        return "";
    }
    const Outcome run = runProgram(exe, args);
    EXPECT_EQ(run.exitCode, 0) << program << " failed:\n" << run.err;
    // The words cover xorriso's severity names and the usual spellings of error and warning, since
    // a tool may complain and still exit with 0.
    const std::regex complaint("WARNING|SORRY|MISHAP|FAILURE|FATAL|ABORT|[Ee]rror|[Ww]arning");
    // The accepted notes are cut out before the search, because they contain the word WARNING
    // themselves. Output and error text are joined, so a complaint is found in either.
    const std::string said = std::regex_replace(run.out + run.err, utf16Note, "");
    EXPECT_FALSE(std::regex_search(said, complaint)) << program << " complained:\n" << run.err << run.out;
    // The text goes back whole, notes included and error text last. A caller that compares it
    // exactly therefore also demands that nothing was written to the error stream.
    return run.out + run.err;
}

// Puts together a command line that loads one tree of the image: "norock" leads to the Joliet
// names and "ecma119" to the plain ISO 9660 ones. The parameter fs does not get in the way of
// fs::path, since a name before :: is looked up among namespaces and types alone.
std::vector<std::string> xorriso(const std::string& fs, const fs::path& image, std::vector<std::string> more)
{
    // A warning fails the run only through the check of what it says.
    std::vector<std::string> args{"-return_with", "SORRY", "32", "-read_fs", fs, "-indev", image.string()};
    // xorriso carries out its commands in the order given, so the tree is chosen before -indev
    // loads it, and the caller's commands come after both.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A file or folder as found on disk. A folder has no bytes, so the flag is what tells it from an
// empty file.
struct Entry {
    bool folder;
    std::string bytes;
    bool operator==(const Entry&) const = default;
};

// Everything below a folder by its path relative to it.
std::map<std::string, Entry> tree(const fs::path& top)
{
    std::map<std::string, Entry> entries;
    // Folders appear as entries of their own, so an empty one that went missing is noticed too.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(top)) {
        const bool folder = e.is_directory();
        entries[fs::relative(e.path(), top).string()] = {folder, folder ? "" : readFile(e.path())};
    }
    return entries;
}

// Compares names first and contents second, which makes a missing or surplus file show up as a
// difference between two lists of paths.
void expectSameTree(const std::map<std::string, Entry>& found, const std::map<std::string, Entry>& source)
{
    std::set<std::string> foundPaths, sourcePaths;
    for (const auto& [path, entry] : found)
        foundPaths.insert(path);
    for (const auto& [path, entry] : source)
        sourcePaths.insert(path);
    // This has to stop the function, because found.at would throw for a path that is not there. It
    // leaves just this helper; the calling test goes on.
    ASSERT_EQ(foundPaths, sourcePaths);
    for (const auto& [path, entry] : source) {
        const Entry& got = found.at(path);
        EXPECT_EQ(got.folder, entry.folder) << path;
        // The comparison is made inside EXPECT_TRUE so that a difference in a file of several
        // megabytes prints the two sizes and not the contents.
        EXPECT_TRUE(got.bytes == entry.bytes) << path << ": " << got.bytes.size() << " bytes, not the "
                                              << entry.bytes.size() << " written";
    }
}

// Makes bytes that depend on size and seed alone, so each run writes the same files, while
// different seeds keep the contents of two files apart if their data were mixed up in the image.
std::string pattern(std::size_t size, int seed)
{
    std::string bytes(size, '\0');
    std::uint32_t x = 2166136261u ^ static_cast<std::uint32_t>(seed);
    for (char& c : bytes) {
        // The arithmetic is unsigned and wraps at 2^32, which the language defines.
        x = x * 1103515245u + 12345u;
        // Takes bits 23 to 30. The low bits of such a generator repeat after a few steps, the
        // lowest one simply alternating, and would make a pattern in which misplaced blocks look
        // alike.
        c = static_cast<char>(x >> 23);
    }
    return bytes;
}

// One source folder to image: fill receives an empty folder and puts the contents in it. The text
// also becomes part of the test's name, so it has to be made of letters, digits or underscores.
struct Folder {
    const char* what;
    std::function<void(const fs::path&)> fill;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter. Without
// it the struct would be printed as raw bytes.
void PrintTo(const Folder& f, std::ostream* out)
{
    *out << f.what;
}

// Makes the folders on the way as needed, so a case can name a nested path directly. Left without
// bytes, it makes an empty file.
void put(const fs::path& path, const std::string& bytes = "")
{
    fs::create_directories(path.parent_path());
    writeFile(path, bytes);
}

const fs::path fixtures = fs::path(QLBY_SOURCE_DIR) / "tests" / "fixtures";

const Folder folders[] = {
    {"finishedCdFolder",
     [](const fs::path& cd) {
         put(cd / "Autorun.inf", "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n");
         // 362496 is 177 times 2048, so this file fills its sectors to the last byte.
         put(cd / "_QLBY" / "qlby.exe", pattern(362496, 1));
         put(cd / "_QLBY" / "qlby.ini", "click\r\n3\r\n225\r\n380\r\n..\\Start here.html\r\n");
         fs::copy_file(fixtures / "bg_600x450.jpg", cd / "_QLBY" / "Welcome.jpg");
         fs::copy_file(fixtures / "enter_150x40.jpg", cd / "_QLBY" / "Enter.jpg");
         put(cd / "Start here.html", "<html>Hello</html>");
     }},
    {"deepTree",
     [](const fs::path& cd) {
         fs::path p = cd;
         // The path grows by one folder each round, so the file at level 12 is 13 names deep, well
         // past the eight levels of the ISO 9660 view. With a file on each level, a folder lost on
         // the way is noticed.
         for (int level = 1; level <= 12; ++level) {
             p /= "Level " + std::to_string(level);
             put(p / ("file at level " + std::to_string(level) + ".txt"), std::to_string(level));
         }
         // A second branch from the first level, so that not every folder lies on one line.
         put(cd / "Level 1" / "Side" / "Branch" / "leaf.txt", "leaf");
     }},
    {"longNames",
     [](const fs::path& cd) {
         // 64 characters are 128 bytes in Joliet's two-byte units, the longest name its
         // specification provides for.
         const std::string name64 = "A file name of exactly sixty-four characters, up to the end.text";
         put(cd / name64, "64");
         put(cd / std::string("A folder name that is quite long, sixty-four characters in all!!") / "x", "x");
         // Enough long names that each view's directory needs several sectors.
         for (int i = 0; i < 90; ++i)
             put(cd / "Many" / ("Holiday picture number " + std::to_string(i) + " from the beach at dawn.jpg"),
                 pattern(100 + i, i));
     }},
    {"namesPeopleHave",
     [](const fs::path& cd) {
         // The emoji is one character of four bytes in UTF-8, but lies beyond the 16-bit range and
         // so takes two units in the Joliet name.
         put(cd / "Urlaub \xF0\x9F\x98\x80.jpg", pattern(3000, 11));
         // The c of the word is written as \x63 because a plain c would be read as another digit
         // of the hex escape before it.
         put(cd / "\xF0\x9F\x8E\x89 Party \xF0\x9F\x8E\x89" / "Gl\xC3\xBC\xC3\xBC\x63k \xF0\x9F\x8D\x80.txt", "clover");
         // 93 letters and the 10 characters after them make 103 units, or 206 bytes in the
         // directory record, well past 64 units.
         put(cd / (std::string(93, 'L') + " 103 units"), "103");
         put(cd / (std::string(50, 'F') + " 103 units") / (std::string(99, 'f') + ".txt"), "inside");
         put(cd / "A file name of exactly sixty-four characters, up to the end.text", "64");
         // Length counts in 16-bit units: 99 letters and two emoji of two units each are 103,
         // though the name has 101 characters and takes 107 bytes in UTF-8.
         put(cd / (std::string(99, 'E') + "\xF0\x9F\x98\x80\xF0\x9F\x8C\x8D"), "103 with pairs");
         // The names here and in the next line have no Latin letter before the dot, yet the short
         // view must still give them names made of A to Z, digits and underscores.
         put(cd / "\xCE\xB1\xCE\xB2\xCE\xB3.txt", "greek");
         put(cd / "\xD0\xB4\xD0\xBE\xD0\xBC.txt", "dom");
         // Stripped of their accents, names such as these turn into CON, NUL, COM1 and AUX, which
         // Windows keeps for devices.
         for (const char* device : {"c\xC3\xB6n.txt", "n\xC3\xBCl", "c\xC3\xB6m1.txt", "l\xC3\xB6pt9", "A\xC3\xBCX.doc"})
             put(cd / "Devices" / device, device);
     }},
    {"specialCharacters",
     [](const fs::path& cd) {
         put(cd / "Tom & Jerry 100%.txt", "&%");
         put(cd / "Caf\xC3\xA9 au lait.doc", "\xC3\xA9");
         // The literals are split before each e, which would otherwise count as a hex digit of the
         // escape before it.
         put(cd / "Stra\xC3\x9F" "e" / "Gr\xC3\xBC\xC3\x9F" "e & K\xC3\xBCsse.txt", "\xC3\x9F");
         put(cd / "Pre\xC3\xA7os \xE2\x82\xAC 5 (\xC2\xBD).txt", "euro");
         put(cd / "  leading blanks and (brackets) [and] {braces}.txt", "b");
         put(cd / "#hash, comma = + ~ ^ ! @ $ ` {}.txt", "punct");
     }},
    {"shortNameTwins",
     [](const fs::path& cd) {
         // Cut to eight characters and a short extension, several of these come out the same: the
         // first two would both be PHOTO_OF.JPG. Each file holds its own full name, so one that
         // replaced another in the short view is missed when the contents are compared.
         for (const char* name : {"Photo of day one.jpg", "Photo of day two.jpg", "Photo-of-day 3.jpg",
                                  "photo_of.jpg", "PHOTO_OF.JPEG", "Report.2023.final.pdf", "Report.2024.final.pdf"})
             put(cd / name, name);
         // The same clash among folders. Each has an a.txt with different contents, so two folders
         // merged into one would lose a file.
         put(cd / "Documents 2023" / "a.txt", "2023");
         put(cd / "Documents 2024" / "a.txt", "2024");
         put(cd / "documents" / "a.txt", "none");
     }},
    {"emptyFilesAndFolders",
     [](const fs::path& cd) {
         put(cd / "empty.txt");
         put(cd / "Sub" / "also empty");
         // These folders are made directly because put always leaves a file behind.
         fs::create_directories(cd / "Empty folder");
         fs::create_directories(cd / "Nested" / "empty" / "folders");
         put(cd / "Nested" / "one byte", "1");
     }},
    {"nothingAtAll", [](const fs::path&) {}},
    {"largeFiles",
     [](const fs::path& cd) {
         // Sizes around a sector's end: 5 MiB and one byte need 2561 sectors with a single byte in
         // the last, the trailer fills exactly 1000, and Setup.exe falls one byte short of 1536.
         put(cd / "Videos" / "Film.mpg", pattern(5 * 1024 * 1024 + 1, 7));
         put(cd / "Videos" / "Trailer.mpg", pattern(2048 * 1000, 8));
         put(cd / "Setup.exe", pattern(3 * 1024 * 1024 - 1, 9));
         put(cd / "Autorun.inf", "[Autorun]\r\n");
     }},
};

class RoundTrip : public testing::TestWithParam<Folder> {};

TEST_P(RoundTrip, IndependentReadersFindEveryFileAsItWas)
{
    TempFolder work("round-trip");
    // No label is passed, so the image takes this folder's name. It has 17 characters, one more
    // than a Joliet label holds, as well as an accent and an ampersand that the ISO 9660 label
    // cannot keep.
    const fs::path cd = work / "Round trip \xC3\xA9 & co";
    fs::create_directories(cd);
    GetParam().fill(cd);
    // The image lies beside the folder and not in it, since it may not lie inside the folder it is
    // made of.
    const fs::path image = work / "cd.iso";
    const Outcome made = runQlbyiso({cd.string(), image.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The tree is read from disk after the image is made, and every view below is compared with
    // it.
    const std::map<std::string, Entry> source = tree(cd);

    // Every field as the standard has it, read by the tests' own reader.
    const std::string bytes = readFile(image);
    const ReadImage own = readImage(bytes);
    EXPECT_EQ(own.problems, std::vector<std::string>{});
    for (const auto& [path, entry] : source) {
        const auto found = own.joliet.tree.find(path);
        // Stops the test here, as the lines below use the iterator.
        ASSERT_NE(found, own.joliet.tree.end()) << path;
        EXPECT_EQ(found->second.folder, entry.folder) << path;
        if (!entry.folder) {
            EXPECT_TRUE(fileBytes(bytes, found->second) == entry.bytes) << path;
        }
    }
    // Each source path was found above, so equal counts mean that the image has no further names.
    EXPECT_EQ(own.joliet.tree.size(), source.size());
    EXPECT_LE(own.iso.depth, 8);

    // The Joliet view: the same names, folders and bytes.
    std::set<std::string> paths;
    {
        const std::string found = read("xorriso", xorriso("norock", image, {"-find", "/"}));
        std::istringstream lines(found);
        // xorriso prints each path in single quotes, and other lines are messages. Of '/Sub/x' the
        // slice drops the opening quote, the slash and the closing quote, leaving Sub/x as in the
        // source tree. The root itself is passed over.
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 3 && line.front() == '\'' && line.back() == '\'' && line != "'/'")
                paths.insert(line.substr(2, line.size() - 3));
    }
    std::set<std::string> expected;
    for (const auto& [path, entry] : source)
        expected.insert(path);
    EXPECT_EQ(paths, expected);

    const fs::path out = work / "joliet";
    // xorriso refuses to write files to disk until -osirrox switches it on, so that comes before
    // -extract.
    read("xorriso", xorriso("norock", image, {"-osirrox", "on", "-extract", "/", out.string()}));
    expectSameTree(tree(out), source);

    // The ISO 9660 view: the same files under 8.3 names.
    const fs::path shortOut = work / "iso9660";
    read("xorriso", xorriso("ecma119", image, {"-osirrox", "on", "-extract", "/", shortOut.string()}));
    // Short names cannot be matched to the long ones, so the views are compared by contents.
    // Multisets count equal files, empty ones for instance, as often as they occur.
    std::multiset<std::string> contents, shortContents;
    for (const auto& [path, entry] : source)
        if (!entry.folder)
            contents.insert(entry.bytes);
    const std::regex fileName("[A-Z0-9_]{1,8}(\\.[A-Z0-9_]{0,3})?"), folderName("[A-Z0-9_]{1,8}");
    for (const auto& [path, entry] : tree(shortOut)) {
        const fs::path relative(path);
        EXPECT_TRUE(std::regex_match(relative.filename().string(), entry.folder ? folderName : fileName)) << path;
        // The distance is the number of names in the path. The root is level one, so a folder
        // seven names down is on level eight, and a file in it has eight names.
        EXPECT_LE(std::distance(relative.begin(), relative.end()), entry.folder ? 7 : 8) << path << ": too deep";
        if (!entry.folder)
            shortContents.insert(entry.bytes);
    }
    EXPECT_TRUE(contents == shortContents) << "the ISO 9660 view holds the same files";

    // Labels: ISO 9660 from the primary descriptor, Joliet as blkid reads it.
    const std::string info = read("isoinfo", {"-d", "-i", image.string()});
    // Blanks and the ampersand each become an underscore and é becomes E, so " & " gives three
    // underscores in a row.
    EXPECT_THAT(info, HasSubstr("Volume id: ROUND_TRIP_E___CO\n"));
    EXPECT_THAT(info, HasSubstr("Joliet with UCS level 3 found"));
    // These two listings are run for the checks inside read; what they return is not needed.
    read("isoinfo", {"-l", "-i", image.string()});
    read("isoinfo", {"-J", "-l", "-i", image.string()});
    // With -p blkid probes the image itself and not its cache. The 16 characters that fit end at
    // the c of "co".
    EXPECT_EQ(read("blkid", {"-p", "-s", "LABEL", "-o", "value", image.string()}), "Round trip \xC3\xA9 & c\n") << "cut to 16";
}

// Names each test after its folder, so a failure shows the case and not just an index.
INSTANTIATE_TEST_SUITE_P(Folders, RoundTrip, testing::ValuesIn(folders),
                         [](const auto& info) { return std::string(info.param.what); });

// A record's year ends at 2155: later files read back as its last second,
// never earlier than a file of 2155-12-31 nor on a day the year lacks.
TEST(Dates, LaterThanTwentyOneFiftyFiveReadBackAsItsLastSecond)
{
    TempFolder work("dates");
    const fs::path cd = work / "cd";
    // One moment inside the range and two beyond it. The noon file must keep its time, which shows
    // that the limit itself is not applied too early.
    const std::pair<const char*, std::int64_t> files[] = {
        {"real.txt", 5869540800},  // 2155-12-31 12:00:00
        {"later.txt", 5869584000}, // 2156-01-01 00:00:00
        {"leap.txt", 6000948000},  // 2160-02-29 10:00:00
    };
    for (const auto& [name, seconds] : files) {
        put(cd / name, name);
        // The first value is the access time, the second the modification time.
        const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (cd / name).c_str(), times, 0), 0) << name;
    }
    const fs::path image = work / "cd.iso";
    ASSERT_EQ(runQlbyiso({cd.string(), image.string()}).exitCode, 0);

    // xorriso sets each extracted file's time from its record.
    const fs::path out = work / "out";
    read("xorriso", xorriso("norock", image, {"-osirrox", "on", "-extract", "/", out.string()}));
    // The two later files share 5869583999, one second before 2156 begins. That is still after the
    // noon file, so their order in time is not turned round.
    const std::map<std::string, std::int64_t> expected{
        {"real.txt", 5869540800}, {"later.txt", 5869583999}, {"leap.txt", 5869583999}};
    for (const auto& [name, seconds] : expected) {
        struct stat st {};
        ASSERT_EQ(stat((out / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mtime, seconds) << name;
    }
    // isoinfo shows the day of each tree's records.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-l", "-i", image.string()},
                                                 std::vector<std::string>{"-J", "-l", "-i", image.string()}}) {
        const std::string listing = read("isoinfo", args);
        // One pattern serves both trees: the ISO 9660 listing shows REAL.TXT;1, the Joliet one
        // real.txt.
        const std::regex dated("Dec 31 2155 \\[[^\\]]*\\]  (REAL|LATER|LEAP|real|later|leap)\\.(TXT;1|txt) \n");
        // Counts the matches, one for each of the three files. A file shown with another day is
        // missing from the count.
        const auto found = std::distance(std::sregex_iterator(listing.begin(), listing.end(), dated), std::sregex_iterator());
        EXPECT_EQ(found, 3) << listing;
    }
}

// blkid shows the Joliet label; when that is cut to 16 characters it goes
// on with the rest of the ISO 9660 label.
TEST(Label, IsGivenOrTheFolderNameCutAndMapped)
{
    TempFolder work("label");
    const fs::path cd = work / "cd";
    put(cd / "x.txt", "x");
    const fs::path image = work / "cd.iso";
    // Each row is the label given, the ISO 9660 label expected and the Joliet one. The colon is
    // replaced in both, the blank in the first alone, hence two underscores in FERIEN__BILDER. For
    // that view ü becomes U and ß becomes SS. The last row is cut at 32 characters in one and 16
    // in the other.
    for (const auto& [label, isoLabel, jolietLabel] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Ferien: Bilder", "FERIEN__BILDER", "Ferien_ Bilder"},
             {"x", "X", "x"},
             {"Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", "GRUSSE_AUS_KOLN", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln"},
             {"A label longer than thirty-two characters", "A_LABEL_LONGER_THAN_THIRTY_TWO_C", "A label longer t"}}) {
        // Each round writes to the same path, so replacing the image of the round before has to
        // succeed.
        ASSERT_EQ(runQlbyiso({cd.string(), image.string(), "--label", label}).exitCode, 0);
        EXPECT_THAT(read("isoinfo", {"-d", "-i", image.string()}), HasSubstr("Volume id: " + isoLabel + "\n"));
        const std::string shown = read("blkid", {"-p", "-s", "LABEL", "-o", "value", image.string()});
        if (label.size() <= 16)
            EXPECT_EQ(shown, jolietLabel + "\n");
        else
            EXPECT_THAT(shown, testing::StartsWith(jolietLabel));
    }
}

} // namespace
