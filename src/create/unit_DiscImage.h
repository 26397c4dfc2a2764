#pragma once
// The progress of a disc image being written: a bar by bytes, the file
// being written, the bytes done of the total, and Cancel. The writing runs
// on the program's thread and lets this window work between its pieces.
#include "create/disc_image_captions.h"
#include "kit/application.h"
#include "kit/button.h"
#include "kit/form.h"
#include "kit/label.h"
#include "kit/progress_bar.h"

#include <cstdint>
#include <string>

class Tform_DiscImage : public kit::Form {
public:
    explicit Tform_DiscImage(kit::Application& application);

    kit::Label lbl_Writing{*this, {.bounds = {10, 12, 60, 13}}, qlby::discImageCaptionsEnglish.writing};
    kit::Label lbl_File{*this, {.bounds = {70, 12, 340, 13}}, ""};
    kit::ProgressBar pgb_Bytes{*this, {.bounds = {10, 34, 400, 18}}};
    kit::Label lbl_Bytes{*this, {.bounds = {10, 62, 290, 13}}, ""};
    kit::Button btn_Cancel{*this, {.bounds = {310, 58, 100, 25}, .tabOrder = 0}, qlby::discImageCaptionsEnglish.cancel};

    // Set by Cancel and by closing the window; the writing stops at its next piece.
    bool Cancelled = false;

    void setLanguage(bool english);
    // What is written now: `written` of `total` bytes, in `file` ("" between files).
    void ShowProgress(std::uint64_t written, std::uint64_t total, const std::string& file);
    void btn_CancelClick();

private:
    const qlby::DiscImageCaptions* captions_ = &qlby::discImageCaptionsEnglish;
    std::string file_;
    std::string bytes_;
};

extern Tform_DiscImage* form_DiscImage;
