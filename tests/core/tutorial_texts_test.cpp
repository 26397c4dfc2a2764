/*
 * Checks the tutorial texts, three levels in English and German, and the two sets of window
 * captions. linesOf splits a text at CR LF, and the parameterized tests then compare the pieces
 * with tables: the overall layout of each view, lines with fixed wording, the bullet sections of
 * the advanced texts, and phrases that may stand anywhere. Line numbers in the tables count from
 * 1, so the tests subtract 1 to index the split lines. A change to a text usually needs the same
 * change in more than one table.
 */
#include "editor/tutorial_captions.h"
#include "editor/tutorial_texts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qlby::TutorialLevel;

// Used both for printing parameters and as a test name suffix, so the result must stay made of
// letters and digits, as GoogleTest requires of such names.
std::string viewName(TutorialLevel level, bool english)
{
    // Indexed by the enumerator's value, so the order here must follow TutorialLevel, with
    // beginner as 0 and professional as 2.
    const char* names[] = {"Beginner", "Advanced", "Professional"};
    return std::string(names[static_cast<int>(level)]) + (english ? "English" : "German");
}

// The text split at CR LF; a lone CR or LF stays inside its line.
std::vector<std::string> linesOf(const std::string& text)
{
    // There is one line more than there are CR LF pairs: "a\r\nb" gives "a" and "b", a text ending
    // in CR LF gives an empty last line, and an empty text gives one empty line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        // On the last line end is npos, and the huge count that npos - start yields is cut by
        // substr to the rest of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

std::string lineOf(TutorialLevel level, bool english, std::size_t number)
{
    const std::vector<std::string> lines = linesOf(qlby::tutorialText(level, english));
    return number >= 1 && number <= lines.size() ? lines[number - 1] : "<no line " + std::to_string(number) + ">";
}

// The expected layout of one view. The line sets count from 1, as do the failure messages.
struct Frame {
    TutorialLevel level;
    bool english;
    std::size_t lineCount;
    const char* heading;
    // Kept apart from the heading because the row of asterisks need not be as long: the English
    // beginner heading has 26 characters and 34 asterisks below it.
    std::size_t asterisks;
    // How many lines at the end belong to the closing remark. The line before them must be empty,
    // so that line has to be in emptyLines too.
    std::size_t closingLines;
    std::set<std::size_t> emptyLines;
    // Lines with text whose last character is a blank. Editors that strip trailing blanks would
    // break these, so they are listed and compared.
    std::set<std::size_t> linesEndingInBlank;
};

// GoogleTest finds this overload through the parameter's namespace and prints the view's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const Frame& f, std::ostream* os) { *os << viewName(f.level, f.english); }

const Frame frames[] = {
    {TutorialLevel::beginner, true, 19, "Your first CD-Quillbay CD:", 34, 1, {3, 18}, {4}},
    {TutorialLevel::advanced, true, 25, "Use all Settings:", 19, 1, {3, 12, 19, 24}, {}},
    {TutorialLevel::professional, true, 15, "Use Command-Line Parameters:", 38, 2, {3, 5, 10, 13}, {}},
    {TutorialLevel::beginner, false, 19, "Die erste CD-Quillbay CD:", 34, 1, {3, 18}, {4}},
    {TutorialLevel::advanced, false, 30, "Alle Einstellungen nutzen:", 30, 1, {3, 13, 23, 29}, {}},
    {TutorialLevel::professional, false, 15, "Befehlszeilen-Parameter nutzen:", 38, 2, {3, 5, 10, 13}, {}},
};

class TutorialTextFrame : public testing::TestWithParam<Frame> {};

TEST_P(TutorialTextFrame, HasTheLineCount)
{
    const Frame& f = GetParam();
    EXPECT_EQ(linesOf(qlby::tutorialText(f.level, f.english)).size(), f.lineCount);
}

TEST_P(TutorialTextFrame, StartsWithHeadingAsterisksAndAnEmptyLine)
{
    const Frame& f = GetParam();
    const std::vector<std::string> lines = linesOf(qlby::tutorialText(f.level, f.english));
    // Fatal, because the checks below index the lines and would read past the end of a shorter
    // text.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], f.heading);
    EXPECT_EQ(lines[1], std::string(f.asterisks, '*'));
    EXPECT_EQ(lines[2], "");
}

// The remark starts with ">> " on its first line only. In a professional view, 15 lines with 2
// closing ones put the empty line at number 13, the marked line at 14 and the continuation at 15.
TEST_P(TutorialTextFrame, EndsWithAnEmptyLineAndTheClosingRemark)
{
    const Frame& f = GetParam();
    const std::vector<std::string> lines = linesOf(qlby::tutorialText(f.level, f.english));
    // Also keeps the index arithmetic below within the lines, since it starts from the expected
    // count and not from the real one.
    ASSERT_EQ(lines.size(), f.lineCount);
    const std::size_t closing = f.lineCount - f.closingLines; // index of its first line
    EXPECT_EQ(lines[closing - 1], "");
    EXPECT_EQ(lines[closing].substr(0, 3), ">> ");
    EXPECT_GT(lines[closing].size(), 3u);
    for (std::size_t i = closing + 1; i < lines.size(); ++i) {
        // A continuation line must hold something other than blanks; an empty line gives npos here
        // as well.
        EXPECT_NE(lines[i].find_first_not_of(' '), std::string::npos) << "line " << i + 1;
        EXPECT_NE(lines[i].substr(0, 2), ">>") << "line " << i + 1;
    }
}

// Collects the numbers of the lines found and compares whole sets, so a surplus line fails just as
// a missing one does. A line goes into at most one set, as back() may only be called on a line
// that is not empty.
TEST_P(TutorialTextFrame, EmptyLinesOnlyWhereTheLayoutPutsThem)
{
    const Frame& f = GetParam();
    const std::vector<std::string> lines = linesOf(qlby::tutorialText(f.level, f.english));
    std::set<std::size_t> empty;
    std::set<std::size_t> endingInBlank;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line of blanks only would look empty but is not.
        EXPECT_TRUE(lines[i].empty() || lines[i].find_first_not_of(' ') != std::string::npos) << "line " << i + 1;
        if (lines[i].empty())
            empty.insert(i + 1);
        else if (lines[i].back() == ' ')
            endingInBlank.insert(i + 1);
    }
    EXPECT_EQ(empty, f.emptyLines);
    EXPECT_EQ(endingInBlank, f.linesEndingInBlank);
}

// linesOf has already taken out the CR LF pairs, so a CR or LF still found inside a line stood
// alone in the text. Tabs are refused too, which leaves blanks as the only means of indenting.
TEST_P(TutorialTextFrame, LinesAreSeparatedByCrLfWithNoBreakAfterTheLast)
{
    const Frame& f = GetParam();
    const std::string& text = qlby::tutorialText(f.level, f.english);
    // back() on an empty string is undefined, so an empty text has to end the test here.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.back(), '\r');
    for (const std::string& line : linesOf(text)) {
        EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << line;
    }
}

// English is plain ASCII; German adds only the Windows-1252 bytes of its
// umlauts and sharp s. UTF-8 would bring 0xC3 lead bytes instead.
TEST_P(TutorialTextFrame, HoldsOnlyPrintableWindows1252Text)
{
    const Frame& f = GetParam();
    const std::string_view germanLetters = "\xE4\xF6\xFC\xC4\xD6\xDC\xDF";
    for (const char c : qlby::tutorialText(f.level, f.english)) {
        if (c == '\r' || c == '\n')
            continue;
        // Where char is signed, 0xE4 would be a negative number and the message would print it
        // sign-extended; the cast keeps it at 228.
        const auto byte = static_cast<unsigned char>(c);
        const bool ascii = byte >= 0x20 && byte < 0x7F;
        // In an English view a German letter counts as an error, even though its byte is in the
        // list.
        const bool germanLetter = !f.english && germanLetters.find(c) != std::string_view::npos;
        EXPECT_TRUE(ascii || germanLetter) << "byte 0x" << std::hex << int(byte);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, TutorialTextFrame, testing::ValuesIn(frames),
                         [](const testing::TestParamInfo<Frame>& info) {
                             return viewName(info.param.level, info.param.english);
                         });

// The lines whose wording is fixed, byte for byte. German letters are spelt
// as Windows-1252 escapes here, so a wrong execution charset shows up.
struct FixedLine {
    TutorialLevel level;
    bool english;
    // Counted from 1. Together with level and language it forms the test name, so a line may be
    // listed only once.
    std::size_t number;
    const char* text;
};

void PrintTo(const FixedLine& l, std::ostream* os) { *os << viewName(l.level, l.english) << " line " << l.number; }

// Spelling and spacing are compared as they stand, so an edit to a text needs the same edit here.
// Some literals are split, as in "\xE4" "che", because a hex escape takes in every hex digit that
// follows and "c" is one.
const FixedLine fixedLines[] = {
    {TutorialLevel::beginner, true, 4, "1.   Paint a Welcome-Picture for your CD (600 x 450 pixels) "},
    {TutorialLevel::beginner, true, 5, "      and save it in JPG-format."},
    {TutorialLevel::beginner, true, 6, "2.   Paint a Enter-Picture (smaller as the first picture)"},
    {TutorialLevel::beginner, true, 7, "      and save it in JPG-format too."},
    {TutorialLevel::beginner, true, 8, "3.   Run QLBY.exe"},
    {TutorialLevel::beginner, true, 9, "4.   -> Editor -> Welcome-Screen Settings"},
    {TutorialLevel::beginner, true, 10, "5.   Load Background-Picture and Enter-Picture -> Apply Changes"},
    {TutorialLevel::beginner, true, 11, "6.   Drag'n'Drop the Enter-Picture to the prefered Position"},
    {TutorialLevel::beginner, true, 12, "7.   -> Autorun Settings"},
    {TutorialLevel::beginner, true, 13, "8.   Insert the File which should start automaticly in the third Field"},
    {TutorialLevel::beginner, true, 14, "      (Path has to be relative to the CD-root-dir) -> Apply Changes"},
    {TutorialLevel::beginner, true, 15, "9.   -> Create CD-Quillbay -> Finish"},
    {TutorialLevel::beginner, true, 16, "10. Burn the File \"Autorun.inf\" and the Folder \"!QLBY\" in \"C:\\NewCD\\\""},
    {TutorialLevel::beginner, true, 17, "      and your other data with your prefered programm on a CD."},
    {TutorialLevel::advanced, true, 4, "- Welcome-Screen Settings:"},
    {TutorialLevel::advanced, true, 13, "- Autorun Settings:"},
    {TutorialLevel::advanced, true, 20, "- Create CD-Quillbay:"},
    {TutorialLevel::professional, true, 4, " \"editor\"                    Opens the Editor at once."},
    {TutorialLevel::professional, true, 5, ""},
    {TutorialLevel::professional, true, 6, " \"welcome\"               Actual it's only used in the Autorun-process. (Autorun.inf)"},
    {TutorialLevel::professional, true, 7, "                                 Loads the Settings form \"qlby.ini\" in the same dir"},
    {TutorialLevel::professional, true, 8, "                                 and then loads \"welcome.jpg\" and/or \"enter.jpg\"."},
    {TutorialLevel::professional, true, 9, "                                 (Perhaps for testing-use suitable)"},
    {TutorialLevel::professional, true, 10, ""},
    {TutorialLevel::professional, true, 11, " Path                         Direktcall of a File of Directory:"},
    {TutorialLevel::professional, true, 12, "                                 Nearly the same as \"Do not show Welcome-Screen\"."},
    {TutorialLevel::beginner, false, 4, "1.   Male ein Begr\xFC\xDFungsbild f\xFCr deine CD (600 x 450 Pixel) "},
    {TutorialLevel::beginner, false, 5, "      und speicher es im JPG-Format."},
    {TutorialLevel::beginner, false, 6, "2.   Male eine OK-Schaltfl\xE4" "che (Kleiner als das erste Bild)"},
    {TutorialLevel::beginner, false, 7, "      und speicher ebenfalls im JPG-Format."},
    {TutorialLevel::beginner, false, 8, "3.   Starte QLBY.exe"},
    {TutorialLevel::beginner, false, 9, "4.   -> Editor -> Begr\xFC\xDFungsbild Optionen"},
    {TutorialLevel::beginner, false, 10, "5.   Begr\xFC\xDFungsbild und OK-Schaltfl\xE4" "che laden -> \xDC" "bernehmen"},
    {TutorialLevel::beginner, false, 11, "6.   Die OK-Schaltfl\xE4" "che per Drag'n'Drop an die gew\xFCnschte Stelle schieben"},
    {TutorialLevel::beginner, false, 12, "7.   -> Autorun Optionen"},
    {TutorialLevel::beginner, false, 13, "8.   Im dritten Feld die Datei angeben, die automatisch gestartet werden soll."},
    {TutorialLevel::beginner, false, 14, "      (Pfad muss relativ zum CD-Grundverzeichnis sein) -> \xDC" "bernehmen"},
    {TutorialLevel::beginner, false, 15, "9.   -> Quillbay erstellen -> Fertigstellen"},
    {TutorialLevel::beginner, false, 16, "10. Die Datei \"Autorun.inf\" und der Ordner \"!QLBY\" im Verzeichnis \"C:\\NewCD\\\""},
    {TutorialLevel::beginner, false, 17, "      mit einem geeigneten Programm mit den anderen Daten auf eine CD brennen."},
    {TutorialLevel::advanced, false, 4, "- Begr\xFC\xDFungsbild Optionen:"},
    {TutorialLevel::advanced, false, 14, "- Autorun Optionen:"},
    {TutorialLevel::advanced, false, 24, "- Quillbay erstellen:"},
    {TutorialLevel::professional, false, 4, " \"editor\"                    \xD6" "ffnet direkt den Editor"},
    {TutorialLevel::professional, false, 5, ""},
    {TutorialLevel::professional, false, 6, " \"welcome\"               Wird eigentlich nur zum Autorun selbst gebraucht:"},
    {TutorialLevel::professional, false, 7, "                                 L\xE4" "d die Einstellungen aus \"qlby.ini\" im gleichen Ordner"},
    {TutorialLevel::professional, false, 8, "                                 und l\xE4" "d dann \"welcome.jpg\" und/oder \"enter.jpg\"."},
    {TutorialLevel::professional, false, 9, "                                 (Evtl. zum Testen geeignet)"},
    {TutorialLevel::professional, false, 10, ""},
    {TutorialLevel::professional, false, 11, " Pfad                         Direktaufruf einer Datei / eines Ordners:"},
    {TutorialLevel::professional, false, 12, "                                 Mit \"Kein Begr\xFC\xDFungsbild anzeigen\" vergleichbar."},
};

class TutorialTextLine : public testing::TestWithParam<FixedLine> {};

TEST_P(TutorialTextLine, IsExact)
{
    const FixedLine& l = GetParam();
    EXPECT_EQ(lineOf(l.level, l.english, l.number), l.text);
}

// Builds names such as BeginnerEnglishLine4, so a failing line can be picked out with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Views, TutorialTextLine, testing::ValuesIn(fixedLines),
                         [](const testing::TestParamInfo<FixedLine>& info) {
                             return viewName(info.param.level, info.param.english) + "Line" +
                                    std::to_string(info.param.number);
                         });

// The advanced texts' sections: a heading, then bullets starting with four
// blanks and "- ", their continuation lines indented by eight or nine blanks.
struct Section {
    bool english;
    std::size_t heading;
    std::size_t firstLine;
    std::size_t lastLine;
    std::size_t bullets;
};

void PrintTo(const Section& s, std::ostream* os)
{
    *os << viewName(TutorialLevel::advanced, s.english) << " line " << s.heading;
}

const Section sections[] = {
    {true, 4, 5, 11, 4},  {true, 13, 14, 18, 3},  {true, 20, 21, 23, 2},
    {false, 4, 5, 12, 4}, {false, 14, 15, 22, 3}, {false, 24, 25, 28, 2},
};

class TutorialTextSection : public testing::TestWithParam<Section> {};

TEST_P(TutorialTextSection, IsAHeadingFollowedByBullets)
{
    const Section& s = GetParam();
    const std::vector<std::string> lines = linesOf(qlby::tutorialText(TutorialLevel::advanced, s.english));
    // Asks for one line more than the section has, because the empty line after it is read as
    // well.
    ASSERT_GE(lines.size(), s.lastLine + 1);
    EXPECT_EQ(lines[s.heading - 1].substr(0, 2), "- ");
    EXPECT_EQ(lines[s.heading - 1].back(), ':');
    EXPECT_EQ(lines[s.firstLine - 1].substr(0, 6), "    - ") << "the section starts with a bullet";
    EXPECT_EQ(lines[s.lastLine], "") << "an empty line follows the section";
    std::size_t bullets = 0;
    for (std::size_t n = s.firstLine; n <= s.lastLine; ++n) {
        const std::string& line = lines[n - 1];
        const std::size_t indent = line.find_first_not_of(' ');
        // Fatal, because the branches below use indent as an index, and a line without text would
        // give npos.
        ASSERT_NE(indent, std::string::npos) << "line " << n;
        // A bullet has exactly one blank after its dash, and text must follow. A line that misses
        // any of this falls to the continuation rule, where a dash pushed in to column 8 or 9 is
        // refused.
        if (indent == 4 && line.compare(4, 2, "- ") == 0 && line.size() > 6 && line[6] != ' ')
            ++bullets;
        else
            EXPECT_TRUE((indent == 8 || indent == 9) && line[indent] != '-') << "line " << n << ": " << line;
    }
    EXPECT_EQ(bullets, s.bullets);
}

INSTANTIATE_TEST_SUITE_P(Advanced, TutorialTextSection, testing::ValuesIn(sections),
                         [](const testing::TestParamInfo<Section>& info) {
                             return std::string(info.param.english ? "English" : "German") + "Line" +
                                    std::to_string(info.param.heading);
                         });

// Names the described lines take from the program: the example folder, the
// review dialog's button, the German name of the enter picture and the menu
// path where the DOS window's closing is set.
struct Phrase {
    TutorialLevel level;
    bool english;
    const char* text;
};

void PrintTo(const Phrase& p, std::ostream* os) { *os << viewName(p.level, p.english) << ": " << p.text; }

class TutorialTextPhrase : public testing::TestWithParam<Phrase> {};

TEST_P(TutorialTextPhrase, AppearsInTheText)
{
    const Phrase& p = GetParam();
    EXPECT_NE(qlby::tutorialText(p.level, p.english).find(p.text), std::string::npos) << p.text;
}

// No name function is given here, so the tests are numbered from 0, and the printed parameter
// tells which phrase is missing.
INSTANTIATE_TEST_SUITE_P(Advanced, TutorialTextPhrase,
                         testing::Values(Phrase{TutorialLevel::advanced, true, "\"!QLBY\\\""},
                                         Phrase{TutorialLevel::advanced, true, "\"Finish\""},
                                         Phrase{TutorialLevel::advanced, false, "\"!QLBY\\\""},
                                         Phrase{TutorialLevel::advanced, false, "\"Fertigstellen\""},
                                         Phrase{TutorialLevel::advanced, false, "OK-Schaltfl\xE4" "che"},
                                         Phrase{TutorialLevel::advanced, false, "\"Datei\\Einstellungen\""}));

// A caption set of the program next to the strings it should hold.
struct CaptionCase {
    const char* name;
    // Points at the program's own object, so the checks read the captions in use and not a second
    // list kept here.
    const qlby::TutorialCaptions* captions;
    const char* window;
    const char* close;
    const char* beginner;
    const char* advanced;
    const char* professional;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class TutorialCaptionSet : public testing::TestWithParam<CaptionCase> {};

// The bytes are compared exactly, so the German captions must be in Windows-1252, with 0xDF for
// the sharp s.
TEST_P(TutorialCaptionSet, IsExact)
{
    const CaptionCase& c = GetParam();
    // A caption left null ends the test here, before texts are compared.
    ASSERT_NE(c.captions->window, nullptr);
    ASSERT_NE(c.captions->close, nullptr);
    ASSERT_NE(c.captions->beginner, nullptr);
    ASSERT_NE(c.captions->advanced, nullptr);
    ASSERT_NE(c.captions->professional, nullptr);
    EXPECT_STREQ(c.captions->window, c.window);
    EXPECT_STREQ(c.captions->close, c.close);
    EXPECT_STREQ(c.captions->beginner, c.beginner);
    EXPECT_STREQ(c.captions->advanced, c.advanced);
    EXPECT_STREQ(c.captions->professional, c.professional);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TutorialCaptionSet,
    testing::Values(CaptionCase{"English", &qlby::tutorialCaptionsEnglish, "Tutorial", "Close", "Beginner",
                                "Advanced", "Professional"},
                    CaptionCase{"German", &qlby::tutorialCaptionsGerman, "Anleitung", "Schlie\xDF" "en",
                                "Anf\xE4nger", "Fortgeschrittene", "Profis"}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

} // namespace
