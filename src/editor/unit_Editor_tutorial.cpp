/*
 * Shows one of three help texts in the language that the project settings name. The constructor
 * loads all six texts, one for each level and language, and connects the events to their handlers;
 * FormCreate then sets the captions and picks the first view. From there each level button goes
 * through showLevel, which changes only which view is in front and which button is disabled. The
 * language is read through form_Editor, so the editor must exist before this form and stay while
 * it is in use.
 */
#include "editor/unit_Editor_tutorial.h"

#include "editor/tutorial_texts.h"
#include "editor/unit_Editor.h"
#include "kit/captions.h"

// btn_closeClick closes through this pointer, so it must point at the open form before a close is
// requested.
Tform_editor_tutorial* form_editor_tutorial = nullptr;

Tform_editor_tutorial::Tform_editor_tutorial(kit::Application& application)
    : kit::Form(application, {.clientWidth = 420,
                              .clientHeight = 320,
                              .systemMenu = false, // no border icons: only "Close" closes it
                              .stayOnTop = true,
                              .caption = qlby::tutorialCaptionsEnglish.window,
                              .freedOnClose = true,
                              .heldLock = &form_Editor->EditorLock})
{
    using qlby::TutorialLevel;
    // The flag picks the language: true loads the English text, false the German one.
    richtbx_Beginner.setText(qlby::tutorialText(TutorialLevel::beginner, true));
    richtbx_Advanced.setText(qlby::tutorialText(TutorialLevel::advanced, true));
    richtbx_Professional.setText(qlby::tutorialText(TutorialLevel::professional, true));
    richtbx_Anfaenger.setText(qlby::tutorialText(TutorialLevel::beginner, false));
    richtbx_Fortgeschrittene.setText(qlby::tutorialText(TutorialLevel::advanced, false));
    richtbx_Profis.setText(qlby::tutorialText(TutorialLevel::professional, false));
    onCreate = [this] { FormCreate(); };
    onCloseRequest = [this] { btn_closeClick(); }; // Alt+F4 does what "Close" does
    btn_close.onClick = [this] { btn_closeClick(); };
    btn_Beginner.onClick = [this] { btn_BeginnerClick(); };
    btn_Advanced.onClick = [this] { btn_AdvancedClick(); };
    btn_Professional.onClick = [this] { btn_ProfessionalClick(); };
}

void Tform_editor_tutorial::FormCreate()
{
    // The beginner view comes forward without showLevel, which fits btn_Beginner being declared
    // disabled.
    const bool english = form_Editor->ProjectSettings.IsEnglish;
    kit::applyCaptions(english ? qlby::tutorialCaptionsEnglish : qlby::tutorialCaptionsGerman,
                       {.window = *this,
                        .close = btn_close,
                        .beginner = btn_Beginner,
                        .advanced = btn_Advanced,
                        .professional = btn_Professional});
    (english ? richtbx_Beginner : richtbx_Anfaenger).bringToFront();
}

void Tform_editor_tutorial::btn_closeClick()
{
    form_editor_tutorial->close();
}

void Tform_editor_tutorial::btn_BeginnerClick()
{
    showLevel(richtbx_Beginner, richtbx_Anfaenger, btn_Beginner);
}

void Tform_editor_tutorial::btn_AdvancedClick()
{
    showLevel(richtbx_Advanced, richtbx_Fortgeschrittene, btn_Advanced);
}

void Tform_editor_tutorial::btn_ProfessionalClick()
{
    showLevel(richtbx_Professional, richtbx_Profis, btn_Professional);
}

void Tform_editor_tutorial::showLevel(kit::RichText& english, kit::RichText& german, kit::Button& levelButton)
{
    (form_Editor->ProjectSettings.IsEnglish ? english : german).bringToFront();
    // The buttons are compared by address, so levelButton must be one of these three members. For
    // btn_Advanced only the second comparison is false: Advanced is disabled, and the other two
    // can be clicked again.
    btn_Beginner.setEnabled(&levelButton != &btn_Beginner);
    btn_Advanced.setEnabled(&levelButton != &btn_Advanced);
    btn_Professional.setEnabled(&levelButton != &btn_Professional);
}
