#pragma once
// The directory chooser of the autorun dialog: a drive, a folder on it, a
// new folder made on the way; Apply writes the folder into the autorun
// dialog's root box.
#include "dialogs/dialog_captions.h"
#include "kit/application.h"
#include "kit/button.h"
#include "kit/drive_box.h"
#include "kit/edit.h"
#include "kit/folder_list.h"
#include "kit/form.h"

class Tform_Editor_as_BrowseDir : public kit::Form {
public:
    explicit Tform_Editor_as_BrowseDir(kit::Application& application);

    kit::Button btn_Cancel{*this, {.bounds = {70, 270, 101, 25}, .tabOrder = 0}, qlby::browseDirEnglish.cancel};
    kit::Button btn_Apply{*this, {.bounds = {180, 270, 101, 25}, .tabOrder = 1}, qlby::browseDirEnglish.apply};
    kit::FolderList dirlbx_1{*this, {.bounds = {10, 40, 271, 191}, .tabOrder = 2}, {.itemHeight = 16}};
    kit::Button btn_NewDir{*this, {.bounds = {180, 10, 101, 19}, .tabOrder = 3}, qlby::browseDirEnglish.newDir};
    kit::Edit tbx_Path{*this, {.bounds = {10, 240, 271, 21}, .tabOrder = 4}, {.readOnly = true, .tabStop = false}};
    kit::DriveBox dcobx_1{*this, {.bounds = {10, 10, 161, 19}, .tabOrder = 5}};

    void FormCreate();
    void FormShow();
    void FormClose();
    void dcobx_1Change();
    void dirlbx_1Change();
    void btn_NewDirClick();
    void btn_ApplyClick();
    void btn_CancelClick();
};

extern Tform_Editor_as_BrowseDir* form_Editor_as_BrowseDir;
