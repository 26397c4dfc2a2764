#pragma once
// The editor's built-in help: three levels, each in English and German, one
// text in front at a time. It holds the editor's lock while it is open.
#include "editor/tutorial_captions.h"
#include "kit/application.h"
#include "kit/button.h"
#include "kit/form.h"
#include "kit/rich_text.h"

class Tform_editor_tutorial : public kit::Form {
public:
    explicit Tform_editor_tutorial(kit::Application& application);

    kit::Button btn_Beginner{*this, {.bounds = {0, 0, 141, 24}, .tabOrder = 1, .enabled = false},
                             qlby::tutorialCaptionsEnglish.beginner};
    kit::Button btn_Advanced{*this, {.bounds = {140, 0, 141, 24}, .tabOrder = 2},
                             qlby::tutorialCaptionsEnglish.advanced};
    kit::Button btn_Professional{*this, {.bounds = {280, 0, 141, 24}, .tabOrder = 3},
                                 qlby::tutorialCaptionsEnglish.professional};
    kit::Button btn_close{*this, {.bounds = {0, 297, 421, 24}, .tabOrder = 0}, qlby::tutorialCaptionsEnglish.close};

    // The six views lie on top of each other, bottom to top as declared.
    kit::RichText richtbx_Advanced{*this, {.bounds = viewBounds}, {.verticalScrollBar = true}};
    kit::RichText richtbx_Professional{*this, {.bounds = viewBounds}, {.verticalScrollBar = false}};
    kit::RichText richtbx_Anfaenger{*this, {.bounds = viewBounds}, {.verticalScrollBar = true}};
    kit::RichText richtbx_Fortgeschrittene{*this, {.bounds = viewBounds}, {.verticalScrollBar = true}};
    kit::RichText richtbx_Profis{*this, {.bounds = viewBounds}, {.verticalScrollBar = false}};
    kit::RichText richtbx_Beginner{*this, {.bounds = viewBounds}, {.verticalScrollBar = true}};

    void FormCreate();
    void btn_closeClick();
    void btn_BeginnerClick();
    void btn_AdvancedClick();
    void btn_ProfessionalClick();

private:
    static constexpr kit::Rect viewBounds{-1, 24, 421, 273};
    // Brings the level's view of the editor's language to the front and marks
    // the level by disabling its button.
    void showLevel(kit::RichText& english, kit::RichText& german, kit::Button& levelButton);
};

extern Tform_editor_tutorial* form_editor_tutorial;
