/*
 * Checks the settings text in both directions. Writing goes through settingsLinesFor, which builds
 * five strings, and settingsFileText, which ends each with CR LF. Reading goes through
 * readSettingsText, or through a SettingsFileReader that is fed chunks until feed returns false
 * and then gives its lines from finish. The table of cases pins what happens with odd line ends,
 * missing lines and surplus lines.
 */
#include "startup/settings_file.h"

#include <gtest/gtest.h>

namespace {

using qlby::SettingsLines;

// The expected strings stand in file order. Each field has its own non-fatal check, so one run
// shows which of the lines differ.
void expectLines(const SettingsLines& lines, const std::array<std::string, 5>& expected)
{
    EXPECT_EQ(lines.kind, expected[0]);
    EXPECT_EQ(lines.delay, expected[1]);
    EXPECT_EQ(lines.enterX, expected[2]);
    EXPECT_EQ(lines.enterY, expected[3]);
    EXPECT_EQ(lines.target, expected[4]);
}

TEST(SettingsFileWriter, TheDefaultsGiveTwentyOneBytes)
{
    const std::string text = qlby::settingsFileText(qlby::settingsLinesFor("click", "3", 0, 0, ""));
    EXPECT_EQ(text, "click\r\n3\r\n0\r\n0\r\n..\\\r\n");
    EXPECT_EQ(text.size(), 21u);
}

TEST(SettingsFileWriter, WritesEveryLineForEveryKind)
{
    EXPECT_EQ(qlby::settingsFileText(qlby::settingsLinesFor("none", "20", -5, 460, "-")),
              "none\r\n20\r\n-5\r\n460\r\n..\\-\r\n");
    // The smallest int is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // so a plain negated literal would not have that type.
    EXPECT_EQ(qlby::settingsFileText(qlby::settingsLinesFor("time", "1", -2147483647 - 1, 2147483647,
                                                            "Docs\\Read me.txt")),
              "time\r\n1\r\n-2147483648\r\n2147483647\r\n..\\Docs\\Read me.txt\r\n");
}

TEST(SettingsFileWriter, TheTargetLineStartsWithTheWayUpToTheCDRoot)
{
    EXPECT_EQ(qlby::settingsLinesFor("click", "3", 0, 0, "").target, "..\\");
    EXPECT_EQ(qlby::settingsLinesFor("click", "3", 0, 0, "-").target, "..\\-");
    EXPECT_EQ(qlby::doNothingTarget, "..\\-");
}

TEST(SettingsFileReader, ReadsBackWhatWasWritten)
{
    // 19 + 300 + 4 characters make a target of 323, so a reader with a path-sized line buffer of
    // 260 would cut it and fail here.
    const std::string longTarget = "Folder with blanks\\" + std::string(300, 'x') + ".txt";
    const SettingsLines written = qlby::settingsLinesFor("click", "3", -12, 380, longTarget);
    const SettingsLines read = qlby::readSettingsText(qlby::settingsFileText(written));
    expectLines(read, {"click", "3", "-12", "380", "..\\" + longTarget});
    // 8-bit text passes unchanged.
    expectLines(qlby::readSettingsText("time\r\n5\r\n0\r\n0\r\n..\\\xC4rger \xFC.txt\r\n"),
                {"time", "5", "0", "0", "..\\\xC4rger \xFC.txt"});
}

struct ReadCase {
    const char* name;
    // A std::string, not a C string, so that the bytes can include NUL; the Binary case passes its
    // length of 6 for the same reason.
    std::string bytes;
    std::array<std::string, 5> lines;
};

class SettingsFileLines : public testing::TestWithParam<ReadCase> {};

// The cases fix these rules: LF ends a line, CR is dropped wherever it stands, byte 0x1A ends the
// input, and lines not reached stay empty. So "3\r\r\n" gives "3", and "3\x1A" gives "3" followed
// by three empty fields.
TEST_P(SettingsFileLines, ReadByTheLineRules)
{
    expectLines(qlby::readSettingsText(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileLines,
    testing::Values(
        ReadCase{"LfAlone", "click\n3\n0\n0\n..\\\n", {"click", "3", "0", "0", "..\\"}},
        ReadCase{"MixedEnds", "time\r\n5\n1\r\n2\n..\\a", {"time", "5", "1", "2", "..\\a"}},
        ReadCase{"LoneCrDropped", "cl\rick\r\n3\r\r\n0\r\n0\r\n..\\x\r", {"click", "3", "0", "0", "..\\x"}},
        ReadCase{"ThreeLines", "click\r\n3\r\n0\r\n", {"click", "3", "0", "", ""}},
        ReadCase{"Empty", "", {"", "", "", "", ""}},
        ReadCase{"NoLineEnd", "click", {"click", "", "", "", ""}},
        ReadCase{"EofByteEndsTheFile", "click\r\n3\x1A\r\n0\r\n0\r\n..\\\r\n", {"click", "3", "", "", ""}},
        ReadCase{"LinesAfterTheFifthNotRead", "a\nb\nc\nd\ne\nf\ng\n", {"a", "b", "c", "d", "e"}},
        ReadCase{"BlanksKept", "click \r\n 3\r\n0 \r\n\t0\r\n..\\ a b \r\n", {"click ", " 3", "0 ", "\t0", "..\\ a b "}},
        ReadCase{"ByteOrderMarkKept", "\xEF\xBB\xBF" "click\r\n", {"\xEF\xBB\xBF" "click", "", "", "", ""}},
        ReadCase{"EmptyLines", "\r\n\r\n\r\n\r\n\r\n", {"", "", "", "", ""}},
        ReadCase{"Binary", std::string("\x00\x01\xFF\n\x00\n", 6), {std::string("\x00\x01\xFF", 3), std::string(1, '\0'), "", "", ""}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(SettingsFileReader, ALineOfAMegabyteIsReadWhole)
{
    const std::string line(1 << 20, 'q');
    const SettingsLines lines = qlby::readSettingsText("time\r\n" + line + "\r\n0\r\n0\r\n..\\\r\n");
    EXPECT_EQ(lines.delay.size(), line.size());
    EXPECT_EQ(lines.target, "..\\");
}

TEST(SettingsFileReader, ChunksMayEndAnywhere)
{
    // The fifth LF is byte 27 of 33. With chunks of 4 the last chunk fed also holds the "m" of
    // "more", which must not get into the target.
    const std::string bytes = "click\r\n3\r\n-4\r\n17\r\n..\\dir\\\r\nmore\r\n";
    for (std::size_t size = 1; size <= 4; ++size) {
        qlby::SettingsFileReader reader;
        bool wantsMore = true;
        for (std::size_t at = 0; at < bytes.size() && wantsMore; at += size)
            wantsMore = reader.feed(std::string_view(bytes).substr(at, size));
        EXPECT_FALSE(wantsMore) << "five lines read, nothing more wanted";
        expectLines(reader.finish(), {"click", "3", "-4", "17", "..\\dir\\"});
    }
}

} // namespace
