#pragma once
// The editor: a live preview of the welcome screen, the enter picture dragged
// to its place, and the menu that opens the tutorial, the settings dialogs
// and the final review, and plays the welcome screen as a test of the CD. It holds the composition for the whole run.
#include "create/finish_copies.h"
#include "create/finish_run.h"
#include "editor/editor_captions.h"
#include "editor/project_settings.h"
#include "kit/application.h"
#include "kit/form.h"
#include "kit/menu.h"
#include "kit/picture.h"
#include "kit/system_path.h"

#include <cstdint>
#include <vector>

class Tform_Editor : public kit::Form {
public:
    explicit Tform_Editor(kit::Application& application);

    // The items marked offWhileLocked are the ones the editor's lock disables.
    kit::MenuBar mnu_Main{*this};
    kit::MenuItem mnu_tutorial{
        mnu_Main, {.caption = qlby::editorCaptionsEnglish.tutorial, .shortcut = {'T'}, .offWhileLocked = true}};
    kit::MenuItem mnu_WelcomeScreen{
        mnu_Main, {.caption = qlby::editorCaptionsEnglish.welcomeScreen, .shortcut = {'W'}, .offWhileLocked = true}};
    kit::MenuItem mnu_Autorun{
        mnu_Main, {.caption = qlby::editorCaptionsEnglish.autorun, .shortcut = {'A'}, .offWhileLocked = true}};
    kit::MenuItem mnu_CreateQB{
        mnu_Main, {.caption = qlby::editorCaptionsEnglish.createQB, .shortcut = {'C'}, .offWhileLocked = true}};
    kit::MenuItem mnu_TestCD{
        mnu_Main,
        {.caption = qlby::editorCaptionsEnglish.testCD, .shortcut = {.functionKey = 5}, .offWhileLocked = true}};
    kit::MenuItem mnu_DiscImage{
        mnu_Main, {.caption = qlby::editorCaptionsEnglish.discImage, .shortcut = {'I'}, .offWhileLocked = true}};
    kit::MenuItem mnu_nzl{mnu_Main, {.caption = " I ", .enabled = false}};
    kit::MenuItem mnu_Sprache{mnu_Main, {.caption = qlby::editorCaptionsEnglish.sprache, .offWhileLocked = true}};

    // The preview: the background scaled to fit with its proportions, the
    // enter picture unscaled over it, always its picture's size.
    kit::Picture img_Background{*this, {0, 0, 600, 450},
                                {.fit = {.stretch = true, .proportional = true, .center = true}}};
    kit::Picture img_button{*this, {0, 0, 150, 40}, {.autoSize = true, .cursor = kit::Cursor::hand}};

    qlby::ProjectSettings ProjectSettings;
    std::int32_t DragOffsetX = 0;
    std::int32_t DragOffsetY = 0;
    qlby::DragState DragState = qlby::dsIdle;
    // The copies of this run's last Finish, kept current by Finish.
    qlby::FinishCopies LastFinish = qlby::FinishCopies::notRun;
    // The batch of the last Finish: it keeps LastFinish current.
    qlby::FinishRun FinishRun{*this, LastFinish, ProjectSettings};

    // Held by every window opened from the menu while it is open: LockEditor
    // when it is shown, UnlockEditor when it closes, whichever way.
    void LockEditor();
    void UnlockEditor();
    const kit::HeldLock EditorLock{[this] { LockEditor(); }, [this] { UnlockEditor(); }};

    // Opens a CD folder made before (named by its folder, its Autorun.inf or
    // its _QLBY\qlby.ini): the whole composition it holds, or nothing and a
    // message naming every fault.
    void OpenCDFolder(const kit::SystemPath& path);

    void FormCreate();
    void FormClose();
    void FormDropFiles(const std::vector<kit::SystemPath>& paths);
    void FormMouseUp(kit::MouseButton button, int x, int y);
    void mnu_tutorialClick();
    void mnu_WelcomeScreenClick();
    void mnu_AutorunClick();
    void mnu_CreateQBClick();
    void mnu_TestCDClick();
    void mnu_DiscImageClick();
    void mnu_SpracheClick();
    void img_buttonMouseDown(kit::MouseButton button, int x, int y);
    void img_buttonMouseMove(int x, int y);
    void img_buttonMouseUp(kit::MouseButton button, int x, int y);
    void img_buttonMouseHoldLost();

private:
    // The completing release: frees the cursor and stores the place.
    void endDrag();
};

extern Tform_Editor* form_Editor;
