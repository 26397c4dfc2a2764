#pragma once
// The welcome-screen settings dialog: the two pictures, the enter picture's
// place and how long the welcome screen stays. It works on the editor's live
// preview; Apply stores the settings, Cancel puts the preview back.
#include "dialogs/dialog_captions.h"
#include "dialogs/welcome_choice.h"
#include "kit/application.h"
#include "kit/button.h"
#include "kit/combo_box.h"
#include "kit/container.h"
#include "kit/edit.h"
#include "kit/form.h"
#include "kit/label.h"
#include "kit/open_dialog.h"
#include "kit/picture.h"
#include "kit/radio_button.h"
#include "kit/scroll_bar.h"

class Tform_Editor_ws : public kit::Form {
public:
    explicit Tform_Editor_ws(kit::Application& application);

    kit::Button btn_cancel{*this, {.bounds = {250, 310, 101, 31}, .tabOrder = 0}, qlby::welcomeDialogEnglish.cancel};
    kit::Button btn_Apply{*this, {.bounds = {360, 310, 101, 31}, .tabOrder = 1}, qlby::welcomeDialogEnglish.apply};

    kit::GroupBox gbx_BilderLaden{*this, {.bounds = {10, 10, 451, 141}, .tabOrder = 2}};
    kit::Label lbl_1{gbx_BilderLaden, {.bounds = {20, 20, 234, 16}}, qlby::welcomeDialogEnglish.backgroundLabel,
                     {.pointSize = 10, .bold = true}};
    kit::Button btn_bp{gbx_BilderLaden, {.bounds = {20, 40, 91, 21}, .tabOrder = 0},
                       qlby::welcomeDialogEnglish.browseBackground};
    kit::Edit tbx_BackgroundPath{gbx_BilderLaden, {.bounds = {130, 40, 311, 21}, .tabOrder = 1}};
    kit::Label lbl_2{gbx_BilderLaden, {.bounds = {20, 80, 282, 16}}, qlby::welcomeDialogEnglish.enterLabel,
                     {.pointSize = 10, .bold = true}};
    kit::Button btn_ep{gbx_BilderLaden, {.bounds = {20, 100, 91, 21}, .tabOrder = 2},
                       qlby::welcomeDialogEnglish.browseEnter};
    kit::Edit tbx_EnterPath{gbx_BilderLaden, {.bounds = {130, 100, 311, 21}, .tabOrder = 3}};

    kit::GroupBox gbx_EnterPos{*this, {.bounds = {10, 160, 231, 181}, .tabOrder = 3}};
    kit::ScrollBar hsb_EnterXPos{gbx_EnterPos, {.bounds = {30, 20, 191, 20}, .tabOrder = 0}};
    kit::ScrollBar vsb_EnterYPos{gbx_EnterPos, {.bounds = {10, 40, 20, 131}, .tabOrder = 1}, {.vertical = true}};
    kit::Label lbl_3{gbx_EnterPos, {.bounds = {110, 50, 47, 13}}, "X-Position"};
    kit::Edit tbx_XPos{gbx_EnterPos, {.bounds = {170, 50, 31, 21}, .enabled = false}, {.tabStop = false, .flat = true}};
    kit::Label lbl_4{gbx_EnterPos, {.bounds = {40, 90, 47, 13}}, "Y-Position"};
    kit::Edit tbx_YPos{gbx_EnterPos, {.bounds = {100, 90, 31, 21}, .enabled = false}, {.tabStop = false, .flat = true}};
    kit::Label lbl_5{gbx_EnterPos, {.bounds = {80, 120, 128, 13}}, qlby::welcomeDialogEnglish.ofTheEnterPicture,
                     {.bold = true}};
    kit::Label lbl_6{gbx_EnterPos, {.bounds = {50, 150, 166, 13}}, "(You can move by Drag'n'Drop too)"};

    kit::GroupBox gbx_ShowTill{*this, {.bounds = {250, 160, 211, 141}, .tabOrder = 4}};
    kit::RadioButton rbtn_DoShow{gbx_ShowTill, {.bounds = {30, 30, 171, 17}, .tabOrder = 0},
                                 qlby::welcomeDialogEnglish.doShow, {.checked = true}};
    kit::RadioButton rbtn_NotShow{gbx_ShowTill, {.bounds = {30, 100, 171, 17}, .tabOrder = 1}, "Don't show Welcome-Screen"};
    kit::Panel pan_ShowTill{gbx_ShowTill, {.bounds = {60, 50, 141, 41}, .tabOrder = 2}};
    // The delay list lies over the blanks of the second caption.
    kit::ComboBox cobx_Delay{pan_ShowTill, {.bounds = {30, 20, 41, 21}, .tabOrder = 2, .enabled = false},
                             {.itemHeight = 13}};
    kit::RadioButton rbtn_TillClick{pan_ShowTill, {.bounds = {0, 1, 131, 17}, .tabOrder = 0},
                                    qlby::welcomeDialogEnglish.tillClick, {.checked = true}};
    kit::RadioButton rbtn_TillTime{pan_ShowTill, {.bounds = {0, 22, 141, 17}, .tabOrder = 1},
                                   qlby::welcomeDialogEnglish.tillTime};

    kit::OpenDialog OpenDialog1; // one dialog for both Browse buttons

    void FormCreate();
    void FormShow();
    void btn_bpClick();
    void btn_epClick();
    void tbx_BackgroundPathChange();
    void tbx_EnterPathChange();
    void hsb_EnterXPosChange();
    void vsb_EnterYPosChange();
    void rbtn_NotShowClick();
    void rbtn_DoShowClick();
    void rbtn_TillClickClick();
    void rbtn_TillTimeClick();
    void btn_ApplyClick();
    void btn_cancelClick();

private:
    // The enabling column of a kind, for the controls from the delay list on.
    void applyColumn(qlby::WelcomeChoice choice);
    // The scroll bars' ranges from the preview's sizes, then their
    // positions from the enter picture's place.
    void setRangesAndPositions();
    // Cancel's restore of one preview picture from its stored path.
    void restorePicture(kit::Picture& picture, const std::string& path);
};

extern Tform_Editor_ws* form_Editor_ws;
