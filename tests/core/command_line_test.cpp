/*
 * Pins how a start line becomes a role: splitCommandLine cuts it into parameters,
 * roleForFirstParameter maps one parameter to a StartRole, and lowerAscii and folderOf are checked
 * on their own. A single table of lines drives the splitting tests for both the byte and the
 * UTF-16 overload, so the two cannot drift apart unnoticed. The widened helper turns the byte
 * table into its UTF-16 twin.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

using qlby::StartRole;

namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> expected;
};

// Parameterised on one table, so a case added below is run through both overloads.
class SplitCommandLine : public testing::TestWithParam<SplitCase> {};

// Each byte as the UTF-16 unit of the same number (Latin-1 read as UTF-16).
std::wstring widened(std::string_view text)
{
    std::wstring wide;
    // The step through unsigned char matters where char is signed: 0xE4 would otherwise be
    // sign-extended to 0xFFE4 instead of becoming 0x00E4.
    for (const char c : text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

TEST_P(SplitCommandLine, SplitsTheWindowsWay)
{
    EXPECT_EQ(qlby::splitCommandLine(GetParam().line), GetParam().expected);
}

TEST_P(SplitCommandLine, SplitsTheSystemsUtf16LineByTheSameRules)
{
    std::vector<std::wstring> expected;
    for (const std::string& parameter : GetParam().expected)
        expected.push_back(widened(parameter));
    // Both the input and the expected parameters are widened, so the wide overload has to cut at
    // exactly the same places as the narrow one.
    EXPECT_EQ(qlby::splitCommandLine(widened(GetParam().line)), expected);
}

TEST(SplitCommandLine, CharactersBeyondTheAnsiCodePageAreOrdinaryCharacters)
{
    // U+3000 is a blank in Unicode but not a separator here, so it stays at the front of the last
    // parameter. U+0141 has no Latin-1 byte, so the table could not express it.
    EXPECT_EQ(qlby::splitCommandLine(std::wstring_view(L"qlby.exe editor \"C:\\\u0141ukasz\\My CD\" \u3000x")),
              (std::vector<std::wstring>{L"qlby.exe", L"editor", L"C:\\\u0141ukasz\\My CD", L"\u3000x"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLine,
    testing::Values(
        SplitCase{"qlby.exe", {"qlby.exe"}},
        SplitCase{"", {}},
        SplitCase{"   ", {}},
        SplitCase{"qlby.exe welcome", {"qlby.exe", "welcome"}},
        SplitCase{"  qlby.exe   editor   extra  ", {"qlby.exe", "editor", "extra"}},
        // Tabs and other control characters separate like blanks.
        SplitCase{"qlby.exe\teditor\x01x\ny", {"qlby.exe", "editor", "x", "y"}},
        // Quotes group blanks and are dropped, also in the middle of a parameter.
        SplitCase{"\"C:\\Program Files\\qlby.exe\" \"C:\\My CD\\a b.txt\"",
                  {"C:\\Program Files\\qlby.exe", "C:\\My CD\\a b.txt"}},
        SplitCase{"qlby.exe ab\"c d\"e", {"qlby.exe", "abc de"}},
        // An unclosed quote runs to the end.
        SplitCase{"qlby.exe \"open end ", {"qlby.exe", "open end "}},
        // An empty pair is an empty parameter.
        SplitCase{"qlby.exe \"\" welcome", {"qlby.exe", "", "welcome"}},
        // No backslash escapes: backslashes stay as they are.
        SplitCase{"qlby.exe ..\\- C:\\dir\\", {"qlby.exe", "..\\-", "C:\\dir\\"}},
        // Bytes above 127 are ordinary characters, not separators.
        SplitCase{"qlby.exe \xE4rger \xA0x", {"qlby.exe", "\xE4rger", "\xA0x"}}));

TEST(LowerAscii, ChangesOnlyTheLettersAToZ)
{
    EXPECT_EQ(qlby::lowerAscii("EDITOR Welcome"), "editor welcome");
    // The characters @ [ ` { sit directly beside the ranges A-Z and a-z, so a bound that is off by
    // one shows up here. The umlaut bytes must stay unchanged too.
    EXPECT_EQ(qlby::lowerAscii("\xC4\xD6\xDC-@[`{_Z"), "\xC4\xD6\xDC-@[`{_z");
    EXPECT_EQ(qlby::lowerAscii(""), "");
}

struct RoleCase {
    const char* parameter;
    StartRole role;
};

class RoleForFirstParameter : public testing::TestWithParam<RoleCase> {};

TEST_P(RoleForFirstParameter, ComparesTheWholeLowerCasedText)
{
    // A prefix, a longer word or a leading blank is not a role name and gives OpenPath; only the
    // empty text gives None.
    EXPECT_EQ(qlby::roleForFirstParameter(GetParam().parameter), GetParam().role);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoleForFirstParameter,
    testing::Values(RoleCase{"editor", StartRole::Editor}, RoleCase{"EDITOR", StartRole::Editor},
                    RoleCase{"Editor", StartRole::Editor}, RoleCase{"welcome", StartRole::Welcome},
                    RoleCase{"WELCOME", StartRole::Welcome}, RoleCase{"tovikel", StartRole::Wander},
                    RoleCase{"ToViKeL", StartRole::Wander}, RoleCase{"editor2", StartRole::OpenPath},
                    RoleCase{" editor", StartRole::OpenPath}, RoleCase{"edit", StartRole::OpenPath},
                    RoleCase{"..\\-", StartRole::OpenPath}, RoleCase{"C:\\", StartRole::OpenPath},
                    RoleCase{"", StartRole::None}));

TEST(FolderOf, KeepsEverythingUpToTheLastBackslashOrColon)
{
    EXPECT_EQ(qlby::folderOf("C:\\NewCD\\_QLBY\\qlby.exe"), "C:\\NewCD\\_QLBY\\");
    // Without a backslash the colon ends the folder, so the drive-relative form keeps "D:" and
    // gains no backslash.
    EXPECT_EQ(qlby::folderOf("D:qlby.exe"), "D:");
    EXPECT_EQ(qlby::folderOf("D:\\qlby.exe"), "D:\\");
    EXPECT_EQ(qlby::folderOf("\\\\server\\share\\qlby.exe"), "\\\\server\\share\\");
    // With neither separator the folder is empty, not ".".
    EXPECT_EQ(qlby::folderOf("qlby.exe"), "");
}

} // namespace
