// Run under Wine by disc_image_wine.sh: the CD folder it names is opened in
// the editor, and "Disc Image" makes its image where the script says,
// through the save dialog, on real windows. The script then reads the image
// back and compares it with qlbyiso's.
#include "desktop.h"
#include "dialog_answers.h"
#include "editor/unit_Editor.h"
#include "kit/application.h"
#include "kit/code_page.h"
#include "kit/file.h"
#include "kit/system_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

std::wstring environment(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value ? value : L"";
}

TEST(DiscImageExport, TheEditorImagesTheCdFolderItOpened)
{
    const std::wstring folder = environment(L"QLBY_DISC_FOLDER");
    const std::optional<std::string> image = kit::exactAnsi(environment(L"QLBY_DISC_IMAGE"));
    ASSERT_FALSE(folder.empty()) << "disc_image_wine.sh sets QLBY_DISC_FOLDER and QLBY_DISC_IMAGE";
    ASSERT_TRUE(image);

    kit::Application application;
    application.setTitle("CD-Quillbay");
    desk::dispatchMessagesWith([](MSG& message) { kit::Application::current().dispatch(message); });
    Tform_Editor* editor = nullptr;
    application.createForm(editor);
    form_Editor = editor;
    editor->show();
    desk::waitUntil([&] { return editor->visible(); });
    {
        desk::BoxAnswerer unexpected(0, 800);
        editor->OpenCDFolder(kit::systemPathOf(folder));
        const auto box = unexpected.seen();
        ASSERT_FALSE(box) << box->text;
    }
    std::optional<std::string> done;
    desk::SaveDialogSeen dialog;
    std::thread driver([&] {
        dialog = desk::answerSaveDialog(*image);
        done = desk::answerBox(IDNO, 60000);
    });
    application.guard([&] { editor->mnu_DiscImageClick(); });
    driver.join();
    EXPECT_TRUE(dialog.shown);
    ASSERT_TRUE(done);
    EXPECT_NE(done->find("The disc image is ready:\n" + *image + "\n"), std::string::npos) << *done;
    EXPECT_TRUE(kit::fileExists(*image));
    form_Editor = nullptr;
    desk::dispatchMessagesWith(nullptr);
}

} // namespace
