#pragma once
// The final review: every setting of the composition in a read-only table,
// markers where the welcome kind does not use a value, and "Finish" only
// for a complete composition.
#include "create/review_captions.h"
#include "kit/application.h"
#include "kit/button.h"
#include "kit/form.h"
#include "kit/value_grid.h"

class Tform_editor_CreateQB : public kit::Form {
public:
    explicit Tform_editor_CreateQB(kit::Application& application);

    kit::Button btn_Finish{*this, {.bounds = {400, 230, 111, 31}, .tabOrder = 0}, qlby::reviewCaptionsEnglish.finish};
    kit::Button btn_Back{*this, {.bounds = {280, 230, 111, 31}, .tabOrder = 1}, qlby::reviewCaptionsEnglish.back};
    kit::ValueGrid FinalSettings{*this, {.bounds = {10, 10, 501, 211}, .tabOrder = 2, .enabled = false},
                                 {.rows = 10, .keyWidth = 124, .valueWidth = 371}};

    void FormCreate();
    void FormShow();
    void btn_BackClick();
    void btn_FinishClick();

private:
    void setCaptions(const qlby::ReviewCaptions& captions);
};

extern Tform_editor_CreateQB* form_editor_CreateQB;
