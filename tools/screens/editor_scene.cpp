// Shows the editor with the sample composition for the README's screenshots:
// `editor_scene SAMPLES RECTFILE [german] [tutorial|welcome|autorun|chooser|review|disc|testcd]`. Writes
// the outer rectangle of the window to photograph (the window opened from the
// menu, if any) to RECTFILE as "left top width height", then runs until it is
// closed.
#include "editor/unit_Editor.h"
#include "create/unit_DiscImage.h"
#include "create/unit_Editor_CreateQB.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_as_BrowseDir.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/unit_Editor_tutorial.h"
#include "kit/application.h"
#include "startup/unit_Welcome.h"

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string samples = argv[1];
    bool german = false;
    std::string window;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "german")
            german = true;
        else
            window = argv[i];
    }
    kit::Application application;
    application.setTitle("CD-Quillbay");
    Tform_Editor& editor = application.createForm(form_Editor);
    editor.img_Background.loadJpegFile(samples + "welcome.jpg");
    editor.img_button.loadJpegFile(samples + "enter.jpg");
    editor.img_button.setLeft(225);
    editor.img_button.setTop(300);
    editor.ProjectSettings.EnterX = 225;
    editor.ProjectSettings.EnterY = 300;
    editor.ProjectSettings.BackgroundPath = samples + "welcome.jpg";
    editor.ProjectSettings.EnterPath = samples + "enter.jpg";
    application.showMainForm = false; // shown here, before the tutorial
    editor.show();
    if (german)
        editor.mnu_SpracheClick();
    kit::Rect shown = editor.bounds();
    if (window == "tutorial") {
        editor.mnu_tutorialClick();
        shown = form_editor_tutorial->bounds();
    } else if (window == "welcome") {
        editor.mnu_WelcomeScreenClick();
        form_Editor_ws->setPosition(shown.left + shown.width - 480, shown.top + 60);
        shown = form_Editor_ws->bounds();
    } else if (window == "autorun") {
        editor.mnu_AutorunClick();
        shown = form_Editor_as->bounds();
    } else if (window == "review") {
        editor.application().createForm(form_editor_CreateQB).show();
        shown = form_editor_CreateQB->bounds();
    } else if (window == "disc") {
        Tform_DiscImage& progress = editor.application().createForm(form_DiscImage);
        progress.setLanguage(!german);
        progress.ShowProgress(126u << 20, 300u << 20, "C:\\CD\\Holidays 2024\\Pictures\\Beach, day 2.jpg");
        progress.show();
        shown = progress.bounds();
    } else if (window == "testcd") {
        // The test at its end: the screen with the box that says what the CD would open.
        editor.ProjectSettings.StartsFD = "Noname\\Welcome.txt";
        editor.mnu_TestCDClick();
        shown = form_Welcome->bounds();
        PostMessageA(form_Welcome->handle(), WM_CLOSE, 0, 0);
    } else if (window == "chooser") {
        editor.mnu_AutorunClick();
        form_Editor_as->btn_BrowseCDRootClick();
        shown = form_Editor_as_BrowseDir->bounds();
    }
    if (FILE* out = std::fopen(argv[2], "w")) {
        std::fprintf(out, "%d %d %d %d\n", shown.left, shown.top, shown.width, shown.height);
        std::fclose(out);
    }
    application.run();
    return 0;
}
