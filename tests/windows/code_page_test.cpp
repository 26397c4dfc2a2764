// Paths between the system's UTF-16 and the program's ANSI text (Windows-1252
// in the test prefix): never a look-alike or a "?" in place of a character.
#include <gtest/gtest.h>

#include "kit/code_page.h"
#include "kit/win.h"

#include <string>

namespace {

TEST(ExactAnsi, TakesWhatTheCodePageHoldsAndNothingElse)
{
    ASSERT_EQ(GetACP(), 1252u);
    EXPECT_EQ(kit::exactAnsi(L"C:\\Users\\Bj\u00F8rn\\Jo\u00E3o"), "C:\\Users\\Bj\xF8rn\\Jo\xE3o");
    EXPECT_EQ(kit::exactAnsi(L"\u20AC \u0152"), "\x80 \x8C"); // the euro and the OE of Windows-1252
    EXPECT_EQ(kit::exactAnsi(L""), "");
    EXPECT_FALSE(kit::exactAnsi(L"C:\\Users\\\u0141ukasz"));   // Polish L with stroke: not in 1252
    EXPECT_FALSE(kit::exactAnsi(L"Dvo\u0159\u00E1k"));         // r with caron: best fit would give "r"
    EXPECT_FALSE(kit::exactAnsi(L"\u0391"));                    // Greek capital alpha: best fit "A"
    EXPECT_FALSE(kit::exactAnsi(L"\xD83D\xDE00"));              // an emoji
}

TEST(ExactInCodePage, TheConsolePageLacksWhatTheAnsiPageHas)
{
    ASSERT_EQ(GetOEMCP(), 437u);
    EXPECT_EQ(kit::exactInCodePage(CP_OEMCP, L"caf\u00E9"), "caf\x82");
    EXPECT_FALSE(kit::exactInCodePage(CP_OEMCP, L"Bj\u00F8rn"));
    // UTF-8 takes every character, and the conversion must not ask it for
    // the checks it rejects.
    EXPECT_EQ(kit::exactInCodePage(CP_UTF8, L"\u0141ukasz \xD83D\xDE00"), "\xC5\x81ukasz \xF0\x9F\x98\x80");
    EXPECT_EQ(kit::exactInCodePage(CP_UTF8, L"plain"), "plain");
}

struct WideFolder : testing::Test {
    std::wstring base;
    WideFolder()
    {
        wchar_t temp[MAX_PATH]{};
        GetTempPathW(MAX_PATH, temp);
        base = std::wstring(temp) + L"qlby code page " + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(base.c_str(), nullptr);
    }
    ~WideFolder() override
    {
        WIN32_FIND_DATAW found{};
        const std::wstring pattern = base + L"*";
        HANDLE search = FindFirstFileW(pattern.c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..") {
                    DeleteFileW((base + name).c_str());
                    RemoveDirectoryW((base + name).c_str());
                }
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(base.c_str());
    }
};

// A folder the ANSI code page cannot name is reached by its short name,
// which the ANSI calls then use to reach the very same folder.
TEST_F(WideFolder, AnAnsiPathOfAFolderNamedOutsideTheCodePageReachesIt)
{
    const std::wstring folder = base + L"\u0141ukasz Dvo\u0159\u00E1k";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::optional<std::string> ansi = kit::ansiPathOf(folder);
    ASSERT_TRUE(ansi);
    EXPECT_EQ(ansi->find('?'), std::string::npos) << *ansi;
    const std::string file = *ansi + "\\made through ANSI.txt";
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << file;
    CloseHandle(h);
    EXPECT_NE(GetFileAttributesW((folder + L"\\made through ANSI.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WideFolder, AnAnsiPathIsTheTextItselfWhenTheCodePageHoldsIt)
{
    const std::wstring folder = base + L"Bj\u00F8rn Jo\u00E3o";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::optional<std::string> ansi = kit::ansiPathOf(folder);
    ASSERT_TRUE(ansi);
    EXPECT_EQ(kit::wideFromAnsi(*ansi), folder);
}

// A path that does not exist has no short name to fall back on.
TEST_F(WideFolder, NoAnsiPathForAMissingFolderTheCodePageCannotName)
{
    EXPECT_FALSE(kit::ansiPathOf(base + L"\u0141ukasz missing"));
}

} // namespace
