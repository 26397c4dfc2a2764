#pragma once
// The autorun settings dialog: the CD's icon, the folder that stands for the
// CD root and what the CD opens at the end, with the paths checked as they
// are typed.
#include "dialogs/dialog_captions.h"
#include "kit/application.h"
#include "kit/button.h"
#include "kit/container.h"
#include "kit/edit.h"
#include "kit/form.h"
#include "kit/label.h"
#include "kit/open_dialog.h"
#include "kit/image_view.h"
#include "kit/tool_tip.h"

class Tform_Editor_as : public kit::Form {
public:
    explicit Tform_Editor_as(kit::Application& application);

    kit::Button btn_cancel{*this, {.bounds = {170, 320, 101, 31}, .tabOrder = 0}, qlby::autorunDialogEnglish.cancel};
    kit::Button btn_apply{*this, {.bounds = {280, 320, 101, 31}, .tabOrder = 1}, qlby::autorunDialogEnglish.apply};

    kit::GroupBox gbx_AutorunIcon{*this, {.bounds = {10, 10, 371, 101}, .tabOrder = 2}};
    kit::Label lbl_1{gbx_AutorunIcon, {.bounds = {20, 20, 109, 13}}, qlby::autorunDialogEnglish.iconLabel};
    kit::Button btn_restore{gbx_AutorunIcon, {.bounds = {260, 15, 101, 20}, .tabOrder = 2},
                            qlby::autorunDialogEnglish.restore};
    kit::Button btn_BrowseIcon{gbx_AutorunIcon, {.bounds = {260, 38, 101, 25}, .tabOrder = 0},
                               qlby::autorunDialogEnglish.browseIcon};
    kit::Edit tbx_IconPath{gbx_AutorunIcon, {.bounds = {20, 70, 341, 21}, .tabOrder = 1}};

    kit::GroupBox gbx_ZielDir{*this, {.bounds = {10, 120, 371, 91}, .tabOrder = 3}};
    kit::Label lbl_2{gbx_ZielDir, {.bounds = {20, 20, 195, 13}}, qlby::autorunDialogEnglish.folderLabel};
    kit::Label lbl_3{gbx_ZielDir, {.bounds = {20, 40, 231, 13}}, qlby::autorunDialogEnglish.folderNote};
    kit::Button btn_BrowseCDRoot{gbx_ZielDir, {.bounds = {260, 28, 101, 25}, .tabOrder = 0},
                                 qlby::autorunDialogEnglish.browseCDRoot};
    kit::Edit tbx_CDRootPath{gbx_ZielDir, {.bounds = {20, 60, 341, 21}, .tabOrder = 1}};

    kit::GroupBox GroupBox1{*this, {.bounds = {9, 220, 371, 91}, .tabOrder = 4}};
    kit::Label lbl_4{GroupBox1, {.bounds = {20, 20, 218, 13}}, qlby::autorunDialogEnglish.targetLabel};
    kit::Label lbl_5{GroupBox1, {.bounds = {20, 40, 196, 13}}, qlby::autorunDialogEnglish.targetNote};
    kit::Edit tbx_StartsFD{GroupBox1, {.bounds = {20, 60, 341, 21}, .tabOrder = 0}};

    kit::Edit tbx_Warnings{*this, {.bounds = {10, 320, 151, 32}, .tabOrder = 5, .visible = false},
                           {.readOnly = true, .tabStop = false, .multiLine = true, .wordWrap = false,
                            .background = RGB(255, 0, 0)}};

    // The icon preview: the program's own icon centred, or the chosen one
    // from the top-left corner, in the same place.
    kit::ImageView img_Icon{gbx_AutorunIcon, {.bounds = {190, 15, 48, 48}, .visible = false}};
    kit::ImageView img_IconQLBY{gbx_AutorunIcon, {.bounds = {190, 15, 48, 48}}, {.center = true}};

    kit::ToolTip rootTip{tbx_CDRootPath, "Must be an ABSOLUTE Path (zB: \"C:\\New CD\")"};
    kit::ToolTip targetTip{tbx_StartsFD, "Must be a RELATIVE Path (zB: \"Noname\\Welcome.txt\")"};
    kit::OpenDialog OpenDialog1; // one dialog for every Browse of this window

    void FormCreate();
    void FormShow();
    void btn_BrowseIconClick();
    void btn_restoreClick();
    void btn_BrowseCDRootClick();
    void tbx_CDRootPathChange();
    void tbx_StartsFDChange();
    void btn_applyClick();
    void btn_cancelClick();
    void CheckPaths();

private:
    // Shows the chosen icon in place of the program's own.
    void showChosenIcon(const std::string& path);
};

extern Tform_Editor_as* form_Editor_as;
