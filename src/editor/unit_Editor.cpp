#include "editor/unit_Editor.h"

#include "create/cd_folder_loader.h"
#include "create/cd_folder_reader.h"
#include "create/disc_image_command.h"
#include "create/unit_Editor_CreateQB.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/drag_area.h"
#include "editor/test_cd_play.h"
#include "editor/unit_Editor_tutorial.h"
#include "kit/captions.h"
#include "kit/cursor.h"
#include "startup/unit_Start.h"
#include "startup/unit_Welcome.h"

#include <string>
#include <utility>

Tform_Editor* form_Editor = nullptr;

Tform_Editor::Tform_Editor(kit::Application& application)
    : kit::Form(application, {.clientWidth = 600,
                              .clientHeight = 468, // the menu bar comes on top of this
                              // sky blue until creation sets the real colour
                              .color = RGB(166, 202, 240),
                              .caption = "CD-Quillbay - Editor",
                              .acceptsFiles = true}) // a CD folder made before
{
    onCreate = [this] { FormCreate(); };
    onClose = [this] { FormClose(); };
    onDropFiles = [this](const std::vector<kit::SystemPath>& paths) { FormDropFiles(paths); };
    onMouseUp = [this](kit::MouseButton b, int x, int y) { FormMouseUp(b, x, y); };
    mnu_tutorial.onClick = [this] { mnu_tutorialClick(); };
    mnu_WelcomeScreen.onClick = [this] { mnu_WelcomeScreenClick(); };
    mnu_Autorun.onClick = [this] { mnu_AutorunClick(); };
    mnu_CreateQB.onClick = [this] { mnu_CreateQBClick(); };
    mnu_TestCD.onClick = [this] { mnu_TestCDClick(); };
    mnu_DiscImage.onClick = [this] { mnu_DiscImageClick(); };
    mnu_Sprache.onClick = [this] { mnu_SpracheClick(); };
    img_button.onMouseDown = [this](kit::MouseButton b, int x, int y) { img_buttonMouseDown(b, x, y); };
    img_button.onMouseMove = [this](int x, int y) { img_buttonMouseMove(x, y); };
    img_button.onMouseUp = [this](kit::MouseButton b, int x, int y) { img_buttonMouseUp(b, x, y); };
    img_button.onMouseHoldLost = [this] { img_buttonMouseHoldLost(); };
}

void Tform_Editor::FormCreate()
{
    if (form_Start)
        form_Start->hide();
    qlby::setProjectDefaults(ProjectSettings);
    setColor(RGB(192, 192, 192));
    DragState = qlby::dsIdle;
}

void Tform_Editor::FormClose()
{
    // A program that confined the cursor must free it before it gives up
    // the screen: closed in the middle of a drag, it would stay caught.
    kit::releaseCursor();
    // Ends the program at once, whatever else is open; nothing is asked or saved.
    application().terminate();
}

void Tform_Editor::FormDropFiles(const std::vector<kit::SystemPath>& paths)
{
    // Not while a window opened from the menu is up (the lock stops drops
    // from the shell too) nor in the middle of a drag.
    if (DragState != qlby::dsIdle)
        return;
    if (paths.size() != 1) {
        application().messageBox(qlby::oneFolderAtATime);
        return;
    }
    OpenCDFolder(paths.front());
}

void Tform_Editor::OpenCDFolder(const kit::SystemPath& path)
{
    qlby::LoadedCdFolder folder = qlby::loadCdFolder(path);
    if (!folder.refusal.empty()) {
        application().messageBox(folder.refusal);
        return;
    }
    qlby::takeComposition(ProjectSettings, folder.composition);
    // The preview as Browse leaves it, with the place of the settings.
    if (folder.showsBackground)
        img_Background.setImage(std::move(folder.background));
    else
        img_Background.clear();
    if (folder.showsEnter)
        img_button.setImage(std::move(folder.enter));
    else
        img_button.clear();
    img_button.setLeft(ProjectSettings.EnterX);
    img_button.setTop(ProjectSettings.EnterY);
    if (!folder.note.empty())
        application().messageBox(folder.note);
}

void Tform_Editor::LockEditor()
{
    DragState = qlby::dsLocked;
    // A window opened by its shortcut in the middle of a drag must not leave
    // the mouse caught in the editor.
    kit::releaseCursor();
    mnu_Main.setLocked(true);
    setAcceptsFiles(false);
}

void Tform_Editor::UnlockEditor()
{
    DragState = qlby::dsIdle;
    mnu_Main.setLocked(false);
    setAcceptsFiles(true);
}

void Tform_Editor::mnu_tutorialClick()
{
    application().createForm(form_editor_tutorial).show();
}

void Tform_Editor::mnu_WelcomeScreenClick()
{
    application().createForm(form_Editor_ws).show();
}

void Tform_Editor::mnu_AutorunClick()
{
    application().createForm(form_Editor_as).show();
}

void Tform_Editor::mnu_CreateQBClick()
{
    application().createForm(form_editor_CreateQB).show();
}

void Tform_Editor::mnu_TestCDClick()
{
    // The screen shows itself at once, holds the lock while it plays, and is
    // freed once closed.
    application().createForm(form_Welcome, qlby::testCdPlay(*this));
}

void Tform_Editor::mnu_DiscImageClick()
{
    qlby::makeDiscImage(*this);
}

void Tform_Editor::mnu_SpracheClick()
{
    ProjectSettings.IsEnglish = !ProjectSettings.IsEnglish;
    kit::applyCaptions(ProjectSettings.IsEnglish ? qlby::editorCaptionsEnglish : qlby::editorCaptionsGerman,
                       {.sprache = mnu_Sprache,
                        .tutorial = mnu_tutorial,
                        .welcomeScreen = mnu_WelcomeScreen,
                        .autorun = mnu_Autorun,
                        .createQB = mnu_CreateQB,
                        .testCD = mnu_TestCD,
                        .discImage = mnu_DiscImage});
}

void Tform_Editor::img_buttonMouseDown(kit::MouseButton, int x, int y)
{
    if (DragState != qlby::dsIdle)
        return;
    DragOffsetX = x;
    DragOffsetY = y;
    // From pick-up to put-down the picture has every move and the release,
    // wherever the cursor is and whichever button it was picked up with.
    img_button.holdMouse(qlby::dragCursorArea(bounds(), img_button.width(), img_button.height(), x, y));
    DragState = qlby::dsPressed;
}

void Tform_Editor::img_buttonMouseMove(int x, int y)
{
    if (DragState == qlby::dsIdle || DragState == qlby::dsLocked)
        return;
    img_button.setLeft(img_button.left() + x - DragOffsetX);
    img_button.setTop(img_button.top() + y - DragOffsetY);
    DragState = qlby::dsMoving;
}

void Tform_Editor::img_buttonMouseUp(kit::MouseButton, int, int)
{
    if (DragState == qlby::dsMoving)
        endDrag();
}

void Tform_Editor::img_buttonMouseHoldLost()
{
    // Another window took the mouse, the system cancelled it, or the editor
    // was left (Alt+Tab): the drag ends where the picture is.
    if (DragState == qlby::dsPressed || DragState == qlby::dsMoving)
        endDrag();
}

void Tform_Editor::FormMouseUp(kit::MouseButton, int, int)
{
    // The picture holds the mouse for the whole drag, so its own release
    // ends it; a release that reached only the form still may not leave
    // the empty 0 x 0 area's drag on.
    if (qlby::dragEndsAnywhere(DragState, img_button.width(), img_button.height()))
        endDrag();
}

void Tform_Editor::endDrag()
{
    img_button.releaseMouse();
    kit::releaseCursor();
    ProjectSettings.EnterX = img_button.left();
    ProjectSettings.EnterY = img_button.top();
    DragState = qlby::dsIdle;
}
