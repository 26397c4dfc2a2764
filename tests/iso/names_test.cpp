// The names of both views: 8.3 names and their order, distinct names in a
// folder, what Joliet and Windows accept, case folding, and UTF-8 and UTF-16.
#include "iso/case_fold.h"
#include "iso/iso_name.h"
#include "iso/joliet_name.h"
#include "iso/name_codec.h"
#include "iso/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using iso::ShortName;

// One input name and the identifier the ISO view must give it. `folder` matters to the result: a
// file's identifier ends in a version such as ";1", a folder's is the bare name.
struct ShortCase {
    std::u16string name;
    bool folder;
    std::string identifier;
};

class ShortNames : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortNames, AreUpperCaseDCharactersInEightDotThree)
{
    const ShortCase& c = GetParam();
    // The flag picks the pair of calls. A file keeps its dot even without an extension, so
    // "README" gives "README.;1"; in a folder's name a dot is one more character to replace, so
    // "v1.2" gives "V1_2".
    const std::string id = c.folder ? iso::folderIdentifier(iso::shortFolderName(c.name))
                                    : iso::fileIdentifier(iso::shortFileName(c.name));
    EXPECT_EQ(id, c.identifier);
}

// Letters are replaced before the name is cut: "Grüße 100%" becomes "GRUSSE_100_" and its first
// eight characters are "GRUSSE_1"; "Æsop œuvre" becomes "AESOP_OEUVRE" and then "AESOP_OE". The
// last dot starts the extension, so "archive.tar.gz" has "GZ" and the earlier dot turns into '_'.
// A dot in first place starts no extension: ".profile" gives "_PROFILE.;1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortNames,
    testing::Values(ShortCase{u"Autorun.inf", false, "AUTORUN.INF;1"}, ShortCase{u"_QLBY", true, "_QLBY"},
                    ShortCase{u"qlby.exe", false, "QLBY.EXE;1"},
                    ShortCase{u"Grüße 100%.txt", false, "GRUSSE_1.TXT;1"},
                    ShortCase{u"archive.tar.gz", false, "ARCHIVE_.GZ;1"},
                    ShortCase{u"picture.jpeg", false, "PICTURE.JPE;1"},
                    ShortCase{u".profile", false, "_PROFILE.;1"}, ShortCase{u"README", false, "README.;1"},
                    ShortCase{u"notes.", false, "NOTES.;1"},
                    ShortCase{u"Æsop œuvre.doc", false, "AESOP_OE.DOC;1"},
                    ShortCase{u"Šum€.txt", false, "SUM_.TXT;1"}, ShortCase{u"é.ß", false, "E.SS;1"},
                    ShortCase{u"Docs & more", true, "DOCS___M"}, ShortCase{u"v1.2", true, "V1_2"},
                    ShortCase{u"\u65E5\u672C", true, "__"},
                    // A character beyond U+FFFF, two UTF-16 units, is one '_'.
                    ShortCase{u"\U0001F600\U0001F600.txt", false, "__.TXT;1"}, ShortCase{u"a\U0001F600b", true, "A_B"}));

TEST(IsoVolumeId, IsTheLabelInDCharactersCutToThirtyTwo)
{
    EXPECT_EQ(iso::isoVolumeId(u"My CD"), "MY_CD");
    // "EIN_SEHR_LANGER_NAME_FUR_EINE_CD" is exactly 32 characters, so the cut drops "-ROM". The
    // blank becomes '_', and ü becomes a single U.
    EXPECT_EQ(iso::isoVolumeId(u"Ein sehr langer Name für eine CD-ROM"), "EIN_SEHR_LANGER_NAME_FUR_EINE_CD");
}

// Records compare by name, then extension, each padded with blanks, then
// by version, higher first. A plain byte comparison of "A.B;1" and
// "A.B1;1" puts the second first, as ';' comes after the digits.
TEST(IsoIdentifierOrder, ComparesNameThenExtensionPaddedWithBlanks)
{
    // "A" comes first because its missing extension counts as blanks, and "A.B;2" precedes "A.B;1"
    // as the higher version. Among the names, a blank sorts before '0', '0' before 'B' and 'B'
    // before '_', which gives A, A0, AB, A_.
    const std::vector<std::string> sorted{"A", "A.B;2", "A.B;1", "A.B1;1", "A0.;1", "AB", "A_.;1", "B.;1"};
    std::vector<std::string> shuffled{"A_.;1", "B.;1", "A.B1;1", "AB", "A.B;1", "A0.;1", "A", "A.B;2"};
    std::sort(shuffled.begin(), shuffled.end(), iso::isoIdentifierLess);
    EXPECT_EQ(shuffled, sorted);
    // std::sort needs a strict order: a comparison that called a name less than itself would make
    // the sort's behaviour undefined.
    for (const std::string& id : sorted)
        EXPECT_FALSE(iso::isoIdentifierLess(id, id)) << id;
}

// Builds the names from text split at the first dot. A trailing dot leaves the extension empty,
// just as no dot does, so "AUX." and "AUX" stand for the same ShortName here.
std::vector<ShortName> shortNames(std::initializer_list<const char*> names)
{
    std::vector<ShortName> out;
    for (std::string_view n : names) {
        const std::size_t dot = n.find('.');
        out.push_back({std::string(n.substr(0, dot)), dot == n.npos ? "" : std::string(n.substr(dot + 1))});
    }
    return out;
}

// Both lists run in step: the name at a position in `given` is the answer to the wish at the same
// position in `wanted`. The vectors are compared whole, so the order and the number of entries
// count too.
struct DistinctCase {
    std::vector<ShortName> wanted;
    std::vector<ShortName> given;
};

class DistinctShortNames : public testing::TestWithParam<DistinctCase> {};

TEST_P(DistinctShortNames, FirstKeepsItsNameLaterOnesAreNumbered)
{
    EXPECT_EQ(iso::distinctShortNames(GetParam().wanted), GetParam().given);
}

// In the second case the repeated "A.TXT" would become "A_1.TXT", but the third entry wants
// exactly that, so the number moves on to 2. "LONGNAME" already fills eight characters, so "_1"
// replaces its last two. The number belongs to name and extension together: "A.TXT" and "A.DOC" do
// not clash.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistinctShortNames,
    testing::Values(
        DistinctCase{shortNames({"FILE.TXT", "FILE.TXT", "FILE.TXT"}), shortNames({"FILE.TXT", "FILE_1.TXT", "FILE_2.TXT"})},
        // A numbered name never takes a name that another entry wants as it is.
        DistinctCase{shortNames({"A.TXT", "A.TXT", "A_1.TXT"}), shortNames({"A.TXT", "A_2.TXT", "A_1.TXT"})},
        DistinctCase{shortNames({"LONGNAME.TXT", "LONGNAME.TXT"}), shortNames({"LONGNAME.TXT", "LONGNA_1.TXT"})},
        DistinctCase{shortNames({"A.TXT", "A.DOC", "A"}), shortNames({"A.TXT", "A.DOC", "A"})},
        // A folder and a file without extension share the name "README".
        DistinctCase{shortNames({"README", "README"}), shortNames({"README", "README_1"})},
        // DOS opens devices by these names, whatever the extension: nobody keeps one.
        DistinctCase{shortNames({"CON.TXT", "NUL", "COM1.TXT", "LPT9", "AUX.", "PRN.DOC", "CON.TXT"}),
                     shortNames({"CON_1.TXT", "NUL_1", "COM1_1.TXT", "LPT9_1", "AUX_1.", "PRN_1.DOC", "CON_2.TXT"})},
        DistinctCase{shortNames({"COM0.TXT", "COM10", "LPT", "CONX", "NUL_1", "NUL"}),
                     shortNames({"COM0.TXT", "COM10", "LPT", "CONX", "NUL_1", "NUL_2"})}));

TEST(DistinctShortNames, ManyWantingOneNameAllGetDistinctNamesOfEightCharacters)
{
    // One of the 250 keeps the plain name and 249 need a number, so the suffix reaches three
    // digits and the stem must shrink from six characters to four to stay within eight. The two
    // names added after them look like numbered ones, with one digit and with two, and must not be
    // handed out again.
    std::vector<ShortName> wanted(250, ShortName{"DOCUMENT", "PDF"});
    wanted.push_back({"DOCUME_7", "PDF"});
    wanted.push_back({"DOCUM_12", "PDF"});
    const std::vector<ShortName> given = iso::distinctShortNames(wanted);
    ASSERT_EQ(given.size(), wanted.size());
    EXPECT_EQ(given.front(), (ShortName{"DOCUMENT", "PDF"}));
    EXPECT_EQ(given[250], wanted[250]) << "wanted as it is";
    EXPECT_EQ(given[251], wanted[251]) << "wanted as it is";
    // A set drops duplicates, so equal sizes prove that no two entries were given the same name.
    EXPECT_EQ(std::set<ShortName>(given.begin(), given.end()).size(), given.size());
    for (const ShortName& name : given) {
        EXPECT_LE(name.name.size(), iso::isoNameLength) << name.name;
        EXPECT_EQ(name.extension, "PDF");
    }
}

struct JolietCase {
    std::u16string name;
    bool accepted;
};

class JolietNames : public testing::TestWithParam<JolietCase> {};

TEST_P(JolietNames, AreRefusedWhenJolietOrWindowsCannotCarryThem)
{
    // The result is empty for an accepted name and otherwise holds the reason, which the failure
    // message prints to show why a name was refused.
    const auto problem = iso::jolietNameProblem(GetParam().name);
    EXPECT_EQ(!problem, GetParam().accepted) << (problem ? *problem : "accepted");
}

// The limit counts UTF-16 units: 103 pass and 104 do not, and 100 letters with two emoji are 104
// units though just 102 characters. A dot or blank is refused at the end, while a blank at the
// start is allowed. "COM0" is refused here although the 8.3 names above keep "COM0.TXT": the two
// device rules are not the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, JolietNames,
    testing::Values(JolietCase{u"Grüße 100%.txt", true}, JolietCase{u"Tom & Jerry (1).jpg", true},
                    JolietCase{std::u16string(64, u'x'), true}, JolietCase{std::u16string(65, u'x'), true},
                    JolietCase{std::u16string(103, u'x'), true}, JolietCase{std::u16string(104, u'x'), false},
                    JolietCase{u"Urlaub \U0001F600.jpg", true}, JolietCase{std::u16string(100, u'x') + u"\U0001F600\U0001F600", false},
                    JolietCase{u"a:b", false}, JolietCase{u"a*b", false}, JolietCase{u"a?b", false},
                    JolietCase{u"a\\b", false}, JolietCase{u"a;1", false}, JolietCase{u"tab\there", false},
                    JolietCase{u"a|b", false}, JolietCase{u"a<b>", false}, JolietCase{u"say \"hi\"", false},
                    JolietCase{u"name.", false}, JolietCase{u"name ", false}, JolietCase{u" name", true},
                    JolietCase{u"CON", false}, JolietCase{u"nul.txt", false}, JolietCase{u"Lpt1.log", false},
                    JolietCase{u"COM0", false}, JolietCase{u"com²", false}, JolietCase{u"COM10", true}, JolietCase{u"CONSOLE", true}, JolietCase{u"icon", true},
                    JolietCase{u".con", true}));

struct DeviceCase {
    std::u16string name;
    bool device;
};

class WindowsDeviceNames : public testing::TestWithParam<DeviceCase> {};

// The part before the first dot, trailing blanks removed, in any case.
TEST_P(WindowsDeviceNames, AreTheNamesWindowsOpensAsADevice)
{
    // A device name must also be refused by the Joliet check, and for this very reason. Nothing is
    // asked of the other names there, as they may be refused on other grounds.
    EXPECT_EQ(iso::windowsDeviceName(GetParam().name), GetParam().device);
    if (GetParam().device) {
        EXPECT_EQ(iso::jolietNameProblem(GetParam().name), "Windows keeps the name for a device");
    }
}

// The superscripts ¹, ² and ³ count as digits after COM and LPT, but ⁴ does not. Blanks are
// dropped just before the first dot, so "nul .txt" is a device and "n ul.txt" is none. In ".nul"
// the part before the dot is empty, so what follows does not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsDeviceNames,
    testing::Values(DeviceCase{u"CON", true}, DeviceCase{u"prn.txt", true}, DeviceCase{u"Aux.tar.gz", true},
                    DeviceCase{u"nul .txt", true}, DeviceCase{u"COM1 .log", true}, DeviceCase{u"lPt9   .x", true},
                    DeviceCase{u"CONIN$", true}, DeviceCase{u"conout$.txt", true}, DeviceCase{u"CoNiN$ .txt", true},
                    DeviceCase{u"COM¹", true}, DeviceCase{u"com².txt", true}, DeviceCase{u"Com³ .d", true},
                    DeviceCase{u"LPT¹", true}, DeviceCase{u"lpt² .txt", true}, DeviceCase{u"LPT³.doc", true},
                    DeviceCase{u"com5", true}, DeviceCase{u"LPT0", true},
                    DeviceCase{u"CONIN", false}, DeviceCase{u"CONOUT", false}, DeviceCase{u"conin$x", false},
                    DeviceCase{u"CONERR$", false}, DeviceCase{u"COM⁴", false}, DeviceCase{u"LPT10.txt", false},
                    DeviceCase{u"nul_.txt", false}, DeviceCase{u"n ul.txt", false}, DeviceCase{u"a.con", false},
                    DeviceCase{u".nul", false}, DeviceCase{u"COMA", false}, DeviceCase{u"CONSOLE", false},
                    DeviceCase{u"", false}));

TEST(JolietNames, TheReasonNamesTheCharacter)
{
    EXPECT_EQ(iso::jolietNameProblem(u"a:b"), "the name holds \":\", which Joliet does not allow");
    EXPECT_EQ(iso::jolietNameProblem(std::u16string(110, u'x')),
              "the name is 110 characters long (UTF-16 units); Joliet as Windows reads it holds at most 103");
    EXPECT_EQ(iso::jolietNameProblem(std::u16string(100, u'x') + u"\U0001F600\U0001F600"),
              "the name is 104 characters long (UTF-16 units); Joliet as Windows reads it holds at most 103")
        << "a character beyond U+FFFF counts twice";
}

TEST(JolietIdentifier, IsUtf16BigEndianWithSurrogatePairs)
{
    // The length is given because the expected bytes contain zeros; without it the string would
    // end before its first byte.
    EXPECT_EQ(iso::jolietIdentifier(u"Aé€"), std::string("\x00\x41\x00\xE9\x20\xAC", 6));
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give the unit D83D and its lower
    // ten, 0x200, give DE00, each written high byte first.
    EXPECT_EQ(iso::jolietIdentifier(u"\U0001F600"), std::string("\xD8\x3D\xDE\x00", 4));
}

TEST(JolietVolumeId, IsCutToSixteenWithReservedCharactersReplaced)
{
    EXPECT_EQ(iso::jolietVolumeId(u"Urlaub: Fotos 2024 *neu*"), u"Urlaub_ Fotos 20");
    // The text before the emoji is 15 units long, so the pair would fill units 16 and 17. It is
    // dropped whole and the result stays at 15; with one letter less, as in the next check, it
    // ends exactly at 16.
    EXPECT_EQ(iso::jolietVolumeId(u"Urlaub 2024 mit\U0001F600"), u"Urlaub 2024 mit") << "a pair is never cut in half";
    EXPECT_EQ(iso::jolietVolumeId(u"Urlaub 2024 mi\U0001F600"), u"Urlaub 2024 mi\U0001F600");
}

// Expected values from Unicode's CaseFolding.txt, by hand.
TEST(FoldCase, IsUnicodesSimpleCaseFolding)
{
    EXPECT_EQ(iso::foldCase(u"Ärger über Öl.TXT"), u"ärger über öl.txt");
    EXPECT_EQ(iso::foldCase(u"ŠŒŽŸ"), u"šœžÿ");
    EXPECT_EQ(iso::foldCase(u"\u0391\u0392\u0393 \u03A3\u03A9.txt"), u"\u03B1\u03B2\u03B3 \u03C3\u03C9.txt");
    EXPECT_EQ(iso::foldCase(u"\u03C2"), u"\u03C3") << "final sigma";
    EXPECT_EQ(iso::foldCase(u"\u0414\u041E\u041C \u0401\u0436 \u0400"), u"\u0434\u043E\u043C \u0451\u0436 \u0450");
    EXPECT_EQ(iso::foldCase(u"\u0531\u0544"), u"\u0561\u0574") << "Armenian";
    // The capital, title-case and small forms of this letter meet in the small one.
    EXPECT_EQ(iso::foldCase(u"\u01C4\u01C5\u01C6"), u"\u01C6\u01C6\u01C6");
    EXPECT_EQ(iso::foldCase(u"\u212A\u2126\u00B5"), u"k\u03C9\u03BC") << "Kelvin, Ohm and micro signs";
    EXPECT_EQ(iso::foldCase(u"\u1E9E"), u"ß") << "capital sharp s folds to ß, not to \"ss\"";
    EXPECT_EQ(iso::foldCase(u"\u24B6 \uFF21"), u"\u24D0 \uFF41");
    EXPECT_EQ(iso::foldCase(u"\U00010400\U0001E900"), u"\U00010428\U0001E922") << "Deseret and Adlam, beyond U+FFFF";
    EXPECT_EQ(iso::foldCase(u"a÷×ß0_\u0130\u0131"), u"a÷×ß0_\u0130\u0131") << "no simple folding";
    // The lone first half must not swallow the unit after it: "A" is no second half, so it is read
    // by itself and still folded.
    EXPECT_EQ(iso::foldCase(std::u16string(1, char16_t(0xD801)) + u"A"), std::u16string(1, char16_t(0xD801)) + u"a")
        << "a surrogate that stands alone stays";
}

TEST(FoldCase, CodePointsAtTheEdgesOfTheTablesRuns)
{
    // Runs of the generated table: A-Z, the Latin-1 letters but ×, the
    // every-other-letter runs of Latin Extended-A, Cherokee small letters.
    const std::pair<char32_t, char32_t> cases[] = {
        {0x40, 0x40},       {0x41, 0x61},     {0x5A, 0x7A},     {0x5B, 0x5B},     {0xBF, 0xBF},
        {0xC0, 0xE0},       {0xD6, 0xF6},     {0xD7, 0xD7},     {0xD8, 0xF8},     {0xDE, 0xFE},
        {0xDF, 0xDF},       {0x100, 0x101},   {0x101, 0x101},   {0x12E, 0x12F},   {0x130, 0x130},
        {0x132, 0x133},     {0x178, 0xFF},    {0x17F, 0x73},    {0x13F8, 0x13F0}, {0xAB70, 0x13A0},
        {0xABBF, 0x13EF},   {0xFF21, 0xFF41}, {0xFF3A, 0xFF5A}, {0x10FFFF, 0x10FFFF}, {0, 0},
    };
    // The cast makes a failure print the code point as a hexadecimal number.
    for (const auto& [code, folded] : cases)
        EXPECT_EQ(iso::foldCodePoint(code), folded) << std::hex << static_cast<unsigned>(code);
}

// `units` is empty where the bytes are not well-formed UTF-8 and the conversion must refuse them.
struct CodecCase {
    std::string bytes;
    std::optional<std::u16string> units;
};

class Utf8 : public testing::TestWithParam<CodecCase> {};

TEST_P(Utf8, BytesToUtf16)
{
    EXPECT_EQ(iso::utf8ToUtf16(GetParam().bytes), GetParam().units);
}

// Refused are sequences cut short, a continuation byte on its own (80), forms longer than needed
// (C0 AF and E0 80 AF both spell '/'), an encoded surrogate (ED A0 80) and values past U+10FFFF
// (F4 90 80 80). The literal is split before "e" because a hex escape would otherwise take that
// letter as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8,
    testing::Values(CodecCase{"Abc", u"Abc"}, CodecCase{"Gr\xC3\xBC\xC3\x9F" "e", u"Grüße"},
                    CodecCase{"\xE2\x82\xAC", u"€"}, CodecCase{"\xEF\xBF\xBF", u"\uFFFF"},
                    CodecCase{"\xC3", std::nullopt}, CodecCase{"\xE2\x82", std::nullopt},
                    CodecCase{"\x80", std::nullopt}, CodecCase{"\xC0\xAF", std::nullopt},
                    CodecCase{"\xE0\x80\xAF", std::nullopt}, CodecCase{"\xED\xA0\x80", std::nullopt},
                    CodecCase{"\xF0\x9F\x98\x80", u"\xD83D\xDE00"}, CodecCase{"\xF0\x90\x80\x80", u"\U00010000"},
                    CodecCase{"\xF4\x8F\xBF\xBF", u"\U0010FFFF"}, CodecCase{"\xF4\x90\x80\x80", std::nullopt},
                    CodecCase{"\xF0\x8F\xBF\xBF", std::nullopt}, CodecCase{"\xF0\x9F\x98", std::nullopt},
                    CodecCase{"\xF8\x88\x80\x80\x80", std::nullopt}, CodecCase{"\xC3(", std::nullopt},
                    CodecCase{"\xFF", std::nullopt}));

TEST(Utf16, ToUtf8RefusesASurrogateThatStandsAlone)
{
    EXPECT_EQ(iso::utf16ToUtf8(u"Gr\u00FC\u00DFe \u20AC \U0001F600"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(iso::utf16ToUtf8(std::u16string(1, char16_t(0xD83D)) + u"x"), std::nullopt);
    EXPECT_EQ(iso::utf16ToUtf8(std::u16string(1, char16_t(0xDE00))), std::nullopt);
    // EF BF BD is U+FFFD, the replacement character: the lossy form puts it in place of the lone
    // half and keeps the "x".
    EXPECT_EQ(iso::utf16ToUtf8Lossy(std::u16string(1, char16_t(0xDE00)) + u"x"), "\xEF\xBF\xBDx");
    // E9 announces a three-byte sequence, but F0 cannot continue it. Just E9 is replaced, and
    // reading resumes at F0, so the emoji survives.
    EXPECT_EQ(iso::utf8ToUtf16Lossy("a\xE9\xF0\x9F\x98\x80"), u"a\uFFFD\U0001F600");
}

} // namespace
