// A form as a drop target for files from the shell, on real windows: the
// style that lets a drag end there, the paths as the program's ANSI text (or
// their short form, or nothing), drops not taken while it refuses them or is
// disabled, and every drop let go.
#include <gtest/gtest.h>

#include "desktop.h"
#include "kit/file.h"
#include "test_form.h"

#include <optional>
#include <string>
#include <vector>

namespace {

struct DropTest : KitTest {
    TestForm* form = nullptr;
    std::vector<std::vector<kit::SystemPath>> drops;
    std::string folder; // this test's own, with an ANSI name

    DropTest()
    {
        TestForm::nextLayout.acceptsFiles = true;
        application.createForm(form);
        form->onDropFiles = [this](const std::vector<kit::SystemPath>& paths) { drops.push_back(paths); };
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = kit::temporaryFolder() + "qlby-drop-" + name + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    bool accepting() const { return (GetWindowLongPtrA(form->handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }
    // Posts the drop and handles it; true when the form let its block go.
    bool drop(const std::vector<std::wstring>& paths)
    {
        const HGLOBAL block = desk::postFileDrop(form->handle(), paths);
        desk::pump(150);
        return GlobalSize(block) == 0;
    }
    static std::wstring wide(const std::string& ansi) { return std::wstring(ansi.begin(), ansi.end()); }
};

TEST_F(DropTest, TheDroppedPathsReachTheHandlerAsTheProgramsText)
{
    EXPECT_TRUE(accepting()) << "the shell may end a drag on the form";
    // A folder the ANSI code page cannot spell, made through the wide calls.
    const std::wstring polish = wide(folder) + L"\u0141ukasz CD";
    ASSERT_TRUE(CreateDirectoryW(polish.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const std::wstring gone = wide(folder) + L"\u0141ukasz gone";
    EXPECT_TRUE(drop({wide(folder) + L"My CD", wide(folder) + L"K\u00f8benhavn", polish, gone})) << "let go";
    ASSERT_EQ(drops.size(), 1u);
    const std::vector<kit::SystemPath>& paths = drops[0];
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0].text, folder + "My CD");
    EXPECT_EQ(paths[0].wide, wide(folder) + L"My CD");
    EXPECT_EQ(paths[1].text, folder + "K\xF8" "benhavn") << "Windows-1252 holds the letter";
    // Not spelled in ANSI: the short form, which names the same folder.
    ASSERT_TRUE(paths[2].text.has_value());
    EXPECT_EQ(paths[2].text->find('?'), std::string::npos) << *paths[2].text;
    EXPECT_TRUE(kit::folderExists(*paths[2].text)) << *paths[2].text;
    // A path with no short form cannot be named at all.
    EXPECT_FALSE(paths[3].text.has_value());
    EXPECT_EQ(paths[3].wide, gone);
    RemoveDirectoryW(polish.c_str());
}

TEST_F(DropTest, ADropWhileTheFormRefusesDropsOrIsDisabledIsLetGo)
{
    form->setAcceptsFiles(false);
    EXPECT_FALSE(accepting()) << "the shell shows the drag cannot end here";
    EXPECT_TRUE(drop({L"C:\\x"}));
    EXPECT_TRUE(drops.empty());
    form->setAcceptsFiles(true);
    EXPECT_TRUE(accepting());
    form->setEnabled(false); // as a modal window leaves it
    EXPECT_TRUE(drop({L"C:\\x"}));
    EXPECT_TRUE(drops.empty());
    form->setEnabled(true);
    EXPECT_TRUE(drop({L"C:\\x"}));
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(DropTest, AFormLaidOutWithoutDropsTakesNone)
{
    TestForm* plain = nullptr;
    TestForm::nextLayout.acceptsFiles = false;
    TestForm::nextLayout.caption = "plain";
    application.createForm(plain);
    int calls = 0;
    plain->onDropFiles = [&](const std::vector<kit::SystemPath>&) { ++calls; };
    plain->show();
    EXPECT_EQ(GetWindowLongPtrA(plain->handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    const HGLOBAL block = desk::postFileDrop(plain->handle(), {L"C:\\x"});
    desk::pump(150);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GlobalSize(block), 0u) << "let go";
}

} // namespace
