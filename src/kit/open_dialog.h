#pragma once
// The system's open-file dialog with a preview of the selected file beside
// the list. comdlg32 is loaded when the first dialog opens.
#include "kit/win.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {

class Form;

// Draws the selected file in the dialog's preview area. What it cannot
// read leaves the area empty: a preview never reports a failure.
class FilePreview {
public:
    virtual ~FilePreview() = default;
    // The selection changed to this file; an empty path: nothing selected.
    virtual void select(const std::string& path) = 0;
    // Draws the selected file into the area, whose background is filled already.
    virtual void draw(HDC dc, const RECT& area) = 0;
};

// A JPEG picture, scaled to fit with its proportions kept and centred.
std::unique_ptr<FilePreview> jpegPreview();
// An icon file, at its own size (smaller when it does not fit), centred.
std::unique_ptr<FilePreview> iconPreview();

class OpenDialog {
public:
    // The ID of the preview area in the dialog.
    static constexpr int previewId = 0x1000;

    // File types as "Description|pattern;pattern", more pairs joined by
    // '|': "JPEG Image File (*.jpg)|*.jpg;*.jpeg". The first is chosen.
    void setFilter(const std::string& filter) { filter_ = filter; }
    void setInitialFolder(const std::string& folder) { initialFolder_ = folder; }
    // The caption; empty for the system's own ("Open").
    void setTitle(const std::string& title) { title_ = title; }
    // Without one the dialog has no preview area.
    void setPreview(std::unique_ptr<FilePreview> preview) { preview_ = std::move(preview); }

    // Shows the dialog owned by the form and waits for it; the program's
    // other forms are disabled meanwhile. Gives the chosen file's full
    // path, which need not exist (its folder must), or nothing when the
    // dialog was cancelled. Choosing a file makes its folder the working
    // folder. Throws Failure when the dialog cannot be shown.
    std::optional<std::string> execute(Form& owner);

private:
    std::string filter_;
    std::string initialFolder_;
    std::string title_;
    std::unique_ptr<FilePreview> preview_;
};

// The filter as the dialog takes it: each '|' a NUL, two NULs at the end.
std::string openDialogFilter(const std::string& filter);

} // namespace kit
