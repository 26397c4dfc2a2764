#include "editor/unit_Editor_tutorial.h"

#include "editor/tutorial_texts.h"
#include "editor/unit_Editor.h"

Tform_editor_tutorial* form_editor_tutorial = nullptr;

Tform_editor_tutorial::Tform_editor_tutorial(kit::Application& application)
    : kit::Form(application, {.clientWidth = 420,
                              .clientHeight = 320,
                              .systemMenu = false, // no border icons: only "Close" closes it
                              .stayOnTop = true,
                              .caption = qlby::tutorialCaptionsEnglish.window,
                              .freedOnClose = true})
{
    using qlby::TutorialLevel;
    richtbx_Beginner.setText(qlby::tutorialText(TutorialLevel::beginner, true));
    richtbx_Advanced.setText(qlby::tutorialText(TutorialLevel::advanced, true));
    richtbx_Professional.setText(qlby::tutorialText(TutorialLevel::professional, true));
    richtbx_Anfaenger.setText(qlby::tutorialText(TutorialLevel::beginner, false));
    richtbx_Fortgeschrittene.setText(qlby::tutorialText(TutorialLevel::advanced, false));
    richtbx_Profis.setText(qlby::tutorialText(TutorialLevel::professional, false));
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onClose = [this] { FormClose(); };
    onCloseRequest = [this] { btn_closeClick(); }; // Alt+F4 does what "Close" does
    btn_close.onClick = [this] { btn_closeClick(); };
    btn_Beginner.onClick = [this] { btn_BeginnerClick(); };
    btn_Advanced.onClick = [this] { btn_AdvancedClick(); };
    btn_Professional.onClick = [this] { btn_ProfessionalClick(); };
}

void Tform_editor_tutorial::FormCreate()
{
    if (form_Editor->ProjectSettings.IsEnglish) {
        setCaptions(qlby::tutorialCaptionsEnglish);
        richtbx_Beginner.bringToFront();
    } else {
        setCaptions(qlby::tutorialCaptionsGerman);
        richtbx_Anfaenger.bringToFront();
    }
}

void Tform_editor_tutorial::setCaptions(const qlby::TutorialCaptions& captions)
{
    setCaption(captions.window);
    btn_close.setText(captions.close);
    btn_Beginner.setText(captions.beginner);
    btn_Advanced.setText(captions.advanced);
    btn_Professional.setText(captions.professional);
}

void Tform_editor_tutorial::FormShow()
{
    form_Editor->LockEditor();
}

void Tform_editor_tutorial::FormClose()
{
    form_Editor->UnlockEditor();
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
    btn_Beginner.setEnabled(&levelButton != &btn_Beginner);
    btn_Advanced.setEnabled(&levelButton != &btn_Advanced);
    btn_Professional.setEnabled(&levelButton != &btn_Professional);
}
