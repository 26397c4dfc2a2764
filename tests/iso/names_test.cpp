// The names of both views: 8.3 names and their order, distinct names in a
// folder, what Joliet and Windows accept, and the conversion to UCS-2.
#include "iso/iso_name.h"
#include "iso/joliet_name.h"
#include "iso/name_codec.h"
#include "iso/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using iso::ShortName;

struct ShortCase {
    std::u16string name;
    bool folder;
    std::string identifier;
};

class ShortNames : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortNames, AreUpperCaseDCharactersInEightDotThree)
{
    const ShortCase& c = GetParam();
    const std::string id = c.folder ? iso::folderIdentifier(iso::shortFolderName(c.name))
                                    : iso::fileIdentifier(iso::shortFileName(c.name));
    EXPECT_EQ(id, c.identifier);
}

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
                    ShortCase{u"日本", true, "__"}));

TEST(IsoVolumeId, IsTheLabelInDCharactersCutToThirtyTwo)
{
    EXPECT_EQ(iso::isoVolumeId(u"My CD"), "MY_CD");
    EXPECT_EQ(iso::isoVolumeId(u"Ein sehr langer Name für eine CD-ROM"), "EIN_SEHR_LANGER_NAME_FUR_EINE_CD");
}

// Records compare by name, then extension, each padded with blanks, then
// by version, higher first. A plain byte comparison of "A.B;1" and
// "A.B1;1" puts the second first, as ';' comes after the digits.
TEST(IsoIdentifierOrder, ComparesNameThenExtensionPaddedWithBlanks)
{
    const std::vector<std::string> sorted{"A", "A.B;2", "A.B;1", "A.B1;1", "A0.;1", "AB", "A_.;1", "B.;1"};
    std::vector<std::string> shuffled{"A_.;1", "B.;1", "A.B1;1", "AB", "A.B;1", "A0.;1", "A", "A.B;2"};
    std::sort(shuffled.begin(), shuffled.end(), iso::isoIdentifierLess);
    EXPECT_EQ(shuffled, sorted);
    for (const std::string& id : sorted)
        EXPECT_FALSE(iso::isoIdentifierLess(id, id)) << id;
}

std::vector<ShortName> shortNames(std::initializer_list<const char*> names)
{
    std::vector<ShortName> out;
    for (std::string_view n : names) {
        const std::size_t dot = n.find('.');
        out.push_back({std::string(n.substr(0, dot)), dot == n.npos ? "" : std::string(n.substr(dot + 1))});
    }
    return out;
}

struct DistinctCase {
    std::vector<ShortName> wanted;
    std::vector<ShortName> given;
};

class DistinctShortNames : public testing::TestWithParam<DistinctCase> {};

TEST_P(DistinctShortNames, FirstKeepsItsNameLaterOnesAreNumbered)
{
    EXPECT_EQ(iso::distinctShortNames(GetParam().wanted), GetParam().given);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DistinctShortNames,
    testing::Values(
        DistinctCase{shortNames({"FILE.TXT", "FILE.TXT", "FILE.TXT"}), shortNames({"FILE.TXT", "FILE_1.TXT", "FILE_2.TXT"})},
        // A numbered name never takes a name that another entry wants as it is.
        DistinctCase{shortNames({"A.TXT", "A.TXT", "A_1.TXT"}), shortNames({"A.TXT", "A_2.TXT", "A_1.TXT"})},
        DistinctCase{shortNames({"LONGNAME.TXT", "LONGNAME.TXT"}), shortNames({"LONGNAME.TXT", "LONGNA_1.TXT"})},
        DistinctCase{shortNames({"A.TXT", "A.DOC", "A"}), shortNames({"A.TXT", "A.DOC", "A"})},
        // A folder and a file without extension share the name "README".
        DistinctCase{shortNames({"README", "README"}), shortNames({"README", "README_1"})}));

TEST(DistinctShortNames, ManyWantingOneNameAllGetDistinctNamesOfEightCharacters)
{
    std::vector<ShortName> wanted(250, ShortName{"DOCUMENT", "PDF"});
    wanted.push_back({"DOCUME_7", "PDF"});
    wanted.push_back({"DOCUM_12", "PDF"});
    const std::vector<ShortName> given = iso::distinctShortNames(wanted);
    ASSERT_EQ(given.size(), wanted.size());
    EXPECT_EQ(given.front(), (ShortName{"DOCUMENT", "PDF"}));
    EXPECT_EQ(given[250], wanted[250]) << "wanted as it is";
    EXPECT_EQ(given[251], wanted[251]) << "wanted as it is";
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
    const auto problem = iso::jolietNameProblem(GetParam().name);
    EXPECT_EQ(!problem, GetParam().accepted) << (problem ? *problem : "accepted");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JolietNames,
    testing::Values(JolietCase{u"Grüße 100%.txt", true}, JolietCase{u"Tom & Jerry (1).jpg", true},
                    JolietCase{std::u16string(64, u'x'), true}, JolietCase{std::u16string(65, u'x'), false},
                    JolietCase{u"a:b", false}, JolietCase{u"a*b", false}, JolietCase{u"a?b", false},
                    JolietCase{u"a\\b", false}, JolietCase{u"a;1", false}, JolietCase{u"tab\there", false},
                    JolietCase{u"a|b", false}, JolietCase{u"a<b>", false}, JolietCase{u"say \"hi\"", false},
                    JolietCase{u"name.", false}, JolietCase{u"name ", false}, JolietCase{u" name", true},
                    JolietCase{u"CON", false}, JolietCase{u"nul.txt", false}, JolietCase{u"Lpt1.log", false},
                    JolietCase{u"COM0", false}, JolietCase{u"com²", false}, JolietCase{u"COM10", true}, JolietCase{u"CONSOLE", true}, JolietCase{u"icon", true},
                    JolietCase{u".con", true}));

TEST(JolietNames, TheReasonNamesTheCharacter)
{
    EXPECT_EQ(iso::jolietNameProblem(u"a:b"), "the name holds \":\", which Joliet does not allow");
    EXPECT_EQ(iso::jolietNameProblem(std::u16string(70, u'x')),
              "the name is 70 characters long; Joliet holds at most 64");
}

TEST(JolietIdentifier, IsUcs2BigEndian)
{
    EXPECT_EQ(iso::jolietIdentifier(u"Aé€"), std::string("\x00\x41\x00\xE9\x20\xAC", 6));
}

TEST(JolietVolumeId, IsCutToSixteenWithReservedCharactersReplaced)
{
    EXPECT_EQ(iso::jolietVolumeId(u"Urlaub: Fotos 2024 *neu*"), u"Urlaub_ Fotos 20");
}

TEST(FoldCase, MatchesNamesAsWindowsDoes)
{
    EXPECT_EQ(iso::foldCase(u"Ärger über Öl.txt"), iso::foldCase(u"äRGER ÜBER öL.TXT"));
    EXPECT_EQ(iso::foldCase(u"šœžÿ"), u"ŠŒŽŸ");
    EXPECT_NE(iso::foldCase(u"a÷b"), iso::foldCase(u"a×b")) << "÷ and × are no letters";
    EXPECT_NE(iso::foldCase(u"straße"), iso::foldCase(u"STRASSE"));
}

struct CodecCase {
    std::string bytes;
    std::optional<std::u16string> units;
};

class Windows1252 : public testing::TestWithParam<CodecCase> {};

TEST_P(Windows1252, BytesToUcs2)
{
    EXPECT_EQ(iso::Windows1252Codec().toUcs2(GetParam().bytes), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Cases, Windows1252,
                         testing::Values(CodecCase{"Abc", u"Abc"}, CodecCase{"Gr\xFC\xDF" "e", u"Grüße"},
                                         CodecCase{"\x80", u"€"}, CodecCase{"\x8A\x9F", u"ŠŸ"},
                                         CodecCase{"\x81", std::nullopt}, CodecCase{"a\x9D", std::nullopt},
                                         CodecCase{"\xA0\xFF", u"\u00A0ÿ"}));

TEST(Windows1252, Ucs2ToBytesIsTheWayBack)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const auto units = iso::Windows1252Codec().toUcs2(byte);
        if (units) {
            EXPECT_EQ(iso::toWindows1252(*units), byte) << b;
        }
    }
    EXPECT_EQ(iso::toWindows1252(u"\u03A9mega"), std::nullopt);
    EXPECT_EQ(iso::toWindows1252(u"\u0081"), std::nullopt) << "no byte stands for it";
    EXPECT_EQ(iso::toWindows1252(u"€ ß"), "\x80 \xDF");
}

class Utf8 : public testing::TestWithParam<CodecCase> {};

TEST_P(Utf8, BytesToUcs2)
{
    EXPECT_EQ(iso::Utf8Codec().toUcs2(GetParam().bytes), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8,
    testing::Values(CodecCase{"Abc", u"Abc"}, CodecCase{"Gr\xC3\xBC\xC3\x9F" "e", u"Grüße"},
                    CodecCase{"\xE2\x82\xAC", u"€"}, CodecCase{"\xEF\xBF\xBF", u"\uFFFF"},
                    CodecCase{"\xC3", std::nullopt}, CodecCase{"\xE2\x82", std::nullopt},
                    CodecCase{"\x80", std::nullopt}, CodecCase{"\xC0\xAF", std::nullopt},
                    CodecCase{"\xE0\x80\xAF", std::nullopt}, CodecCase{"\xED\xA0\x80", std::nullopt},
                    CodecCase{"\xF0\x9F\x98\x80", std::nullopt}, CodecCase{"\xC3(", std::nullopt},
                    CodecCase{"\xFF", std::nullopt}));

} // namespace
