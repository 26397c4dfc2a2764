#include "dialogs/unit_Editor_as_BrowseDir.h"

#include "dialogs/unit_Editor_as.h"
#include "editor/unit_Editor.h"
#include "kit/captions.h"
#include "kit/file.h"
#include "kit/folder_path.h"
#include "kit/input_box.h"

#include <optional>
#include <string>

Tform_Editor_as_BrowseDir* form_Editor_as_BrowseDir = nullptr;

namespace {

const qlby::BrowseDirCaptions& captions()
{
    return form_Editor->ProjectSettings.IsEnglish ? qlby::browseDirEnglish : qlby::browseDirGerman;
}

} // namespace

Tform_Editor_as_BrowseDir::Tform_Editor_as_BrowseDir(kit::Application& application)
    : kit::Form(application, {.clientWidth = 290,
                              .clientHeight = 299,
                              .systemMenu = false, // closed only through Apply and Cancel
                              .stayOnTop = true,
                              .caption = qlby::browseDirEnglish.window,
                              .freedOnClose = true})
{
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onClose = [this] { FormClose(); };
    onCloseRequest = [this] { btn_CancelClick(); }; // Alt+F4 cancels
    dcobx_1.onChange = [this] { dcobx_1Change(); };
    dirlbx_1.onChange = [this] { dirlbx_1Change(); };
    btn_NewDir.onClick = [this] { btn_NewDirClick(); };
    btn_Apply.onClick = [this] { btn_ApplyClick(); };
    btn_Cancel.onClick = [this] { btn_CancelClick(); };
}

void Tform_Editor_as_BrowseDir::FormCreate()
{
    // The input box's two texts go to it when it is asked.
    kit::applyCaptions(captions(), {.window = *this,
                                    .newDir = btn_NewDir,
                                    .apply = btn_Apply,
                                    .cancel = btn_Cancel,
                                    .inputCaption = {},
                                    .inputPrompt = {}});
}

void Tform_Editor_as_BrowseDir::FormShow()
{
    // Disabled from the moment the chooser is up, not before: a chooser
    // that never came up leaves the autorun dialog usable.
    form_Editor_as->setEnabled(false);
    // Always drive C, at the folder the system keeps as its current one.
    dcobx_1.setDrive('c');
    dirlbx_1.setDrive('c');
    tbx_Path.setText(dirlbx_1.folder());
}

void Tform_Editor_as_BrowseDir::FormClose()
{
    form_Editor_as->setEnabled(true);
}

void Tform_Editor_as_BrowseDir::dcobx_1Change()
{
    // A drive that cannot be entered leaves the list where it was.
    dirlbx_1.setDrive(dcobx_1.drive());
}

void Tform_Editor_as_BrowseDir::dirlbx_1Change()
{
    tbx_Path.setText(dirlbx_1.folder());
}

void Tform_Editor_as_BrowseDir::btn_NewDirClick()
{
    const qlby::BrowseDirCaptions& c = captions();
    const std::optional<std::string> name = kit::inputBox(application(), c.inputCaption, c.inputPrompt);
    // The name is used as typed; only the last level is made, and a folder
    // that cannot be made is not reported: the list stays where it is.
    const std::string path = name && !name->empty() ? kit::childPath(dirlbx_1.folder(), *name) : dirlbx_1.folder();
    if (name && !name->empty() && !kit::folderExists(path))
        kit::createFolder(path);
    dirlbx_1.setFolder(path);
}

void Tform_Editor_as_BrowseDir::btn_ApplyClick()
{
    form_Editor_as->tbx_CDRootPath.setText(tbx_Path.text());
    close();
}

void Tform_Editor_as_BrowseDir::btn_CancelClick()
{
    close();
}
