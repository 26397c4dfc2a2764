#include "dialogs/unit_Editor_as.h"

#include "dialogs/path_check.h"
#include "dialogs/unit_Editor_as_BrowseDir.h"
#include "editor/unit_Editor.h"
#include "kit/captions.h"
#include "kit/failure.h"
#include "kit/process.h"
#include "startup/command_line.h"

#include <string>

Tform_Editor_as* form_Editor_as = nullptr;

Tform_Editor_as::Tform_Editor_as(kit::Application& application)
    : kit::Form(application, {.clientWidth = 390,
                              .clientHeight = 360,
                              .stayOnTop = true, // the program's icon and the close box only
                              .caption = qlby::autorunDialogEnglish.window,
                              .freedOnClose = true,
                              .heldLock = &form_Editor->EditorLock})
{
    img_IconQLBY.setImage(kit::Image::fromProgramIcon(color()));
    OpenDialog1.setFilter("Icon-File (*.ico)|*.ico");
    OpenDialog1.setPreview(kit::iconPreview());
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onCloseRequest = [this] { btn_cancelClick(); }; // the close box cancels
    btn_BrowseIcon.onClick = [this] { btn_BrowseIconClick(); };
    btn_restore.onClick = [this] { btn_restoreClick(); };
    btn_BrowseCDRoot.onClick = [this] { btn_BrowseCDRootClick(); };
    tbx_CDRootPath.onChange = [this] { tbx_CDRootPathChange(); };
    tbx_StartsFD.onChange = [this] { tbx_StartsFDChange(); };
    btn_apply.onClick = [this] { btn_applyClick(); };
    btn_cancel.onClick = [this] { btn_cancelClick(); };
}

void Tform_Editor_as::FormCreate()
{
    kit::applyCaptions(form_Editor->ProjectSettings.IsEnglish ? qlby::autorunDialogEnglish : qlby::autorunDialogGerman,
                       {.window = *this,
                        .browseIcon = btn_BrowseIcon,
                        .browseCDRoot = btn_BrowseCDRoot,
                        .iconLabel = lbl_1,
                        .folderLabel = lbl_2,
                        .folderNote = lbl_3,
                        .cancel = btn_cancel,
                        .apply = btn_apply,
                        .restore = btn_restore,
                        .targetLabel = lbl_4,
                        .targetNote = lbl_5});
    OpenDialog1.setInitialFolder(qlby::folderOf(kit::programPath()));
}

void Tform_Editor_as::FormShow()
{
    const qlby::ProjectSettings& settings = form_Editor->ProjectSettings;
    tbx_IconPath.setText(settings.IconPath);
    if (!settings.IconPath.empty()) {
        img_IconQLBY.setVisible(false);
        img_Icon.setVisible(true);
        // A stored icon that no longer loads is reported, and the opening
        // goes on: the boxes below must be filled and checked, or Apply
        // would store a root of a lone backslash.
        try {
            img_Icon.setImage(kit::Image::fromIconFile(settings.IconPath, color()));
        } catch (const std::exception& failure) {
            application().showError(failure.what());
        }
    } else {
        img_IconQLBY.setVisible(true);
        img_Icon.setVisible(false);
    }
    tbx_CDRootPath.setText(settings.CDRootPath);
    tbx_StartsFD.setText(settings.StartsFD);
}

// An empty folder box fails too, as the root needs at least three characters. "D:\cd" with
// "start.exe" passes; "cd" with "C:\a.exe" gives both warnings and disables Apply.
void Tform_Editor_as::CheckPaths()
{
    const qlby::PathCheck check = qlby::checkPaths(tbx_CDRootPath.text(), tbx_StartsFD.text());
    tbx_Warnings.setText(check.warnings);
    btn_apply.setEnabled(check.applyEnabled);
    tbx_Warnings.setVisible(check.warningsVisible);
}

void Tform_Editor_as::tbx_CDRootPathChange()
{
    CheckPaths();
}

void Tform_Editor_as::tbx_StartsFDChange()
{
    CheckPaths();
}

void Tform_Editor_as::showChosenIcon(const std::string& path)
{
    // A file that is no icon fails here: the box keeps the new path, the
    // preview stays as it was.
    img_Icon.setImage(kit::Image::fromIconFile(path, color()));
    img_IconQLBY.setVisible(false);
    img_Icon.setVisible(true);
}

void Tform_Editor_as::btn_BrowseIconClick()
{
    const std::optional<std::string> chosen = OpenDialog1.execute(*this);
    if (!chosen)
        return;
    tbx_IconPath.setText(*chosen);
    // Unlike in FormShow, a failed load is not caught here and leaves the handler.
    showChosenIcon(tbx_IconPath.text());
}

void Tform_Editor_as::btn_restoreClick()
{
    img_IconQLBY.setVisible(true);
    img_Icon.setVisible(false);
    // The empty text is what Apply stores, and the final review then shows its own-icon marker.
    tbx_IconPath.setText("");
}

void Tform_Editor_as::btn_BrowseCDRootClick()
{
    application().createForm(form_Editor_as_BrowseDir).show();
}

void Tform_Editor_as::btn_applyClick()
{
    qlby::ProjectSettings& settings = form_Editor->ProjectSettings;
    settings.IconPath = tbx_IconPath.text();
    // The stored root must end in a backslash because file names are appended to it directly:
    // "D:\cd" becomes "D:\cd\", while "D:\" stays. The paths are not checked again here; the
    // disabled button is what keeps bad ones out.
    settings.CDRootPath = qlby::withTrailingBackslash(tbx_CDRootPath.text());
    settings.StartsFD = tbx_StartsFD.text();
    close();
}

// Nothing has to be undone, since the record is untouched until Apply.
void Tform_Editor_as::btn_cancelClick()
{
    close();
}
