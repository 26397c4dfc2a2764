#include "create/unit_DiscImage.h"

#include "iso/number_text.h"

Tform_DiscImage* form_DiscImage = nullptr;

Tform_DiscImage::Tform_DiscImage(kit::Application& application)
    : kit::Form(application, {.clientWidth = 420,
                              .clientHeight = 92,
                              .caption = qlby::discImageCaptionsEnglish.window,
                              .freedOnClose = true})
{
    onCloseRequest = [this] { btn_CancelClick(); }; // the close box cancels, as Cancel does
    btn_Cancel.onClick = [this] { btn_CancelClick(); };
}

void Tform_DiscImage::setLanguage(bool english)
{
    captions_ = english ? &qlby::discImageCaptionsEnglish : &qlby::discImageCaptionsGerman;
    setCaption(captions_->window);
    lbl_Writing.setText(captions_->writing);
    btn_Cancel.setText(captions_->cancel);
}

void Tform_DiscImage::ShowProgress(std::uint64_t written, std::uint64_t total, const std::string& file)
{
    pgb_Bytes.setDone(written, total);
    if (file != file_) {
        file_ = file;
        lbl_File.setText(file);
    }
    std::string bytes = iso::megabytes(written) + " " + captions_->of + " " + iso::megabytes(total);
    if (bytes != bytes_) {
        bytes_ = std::move(bytes);
        lbl_Bytes.setText(bytes_);
    }
}

void Tform_DiscImage::btn_CancelClick()
{
    Cancelled = true;
    btn_Cancel.setEnabled(false);
}
