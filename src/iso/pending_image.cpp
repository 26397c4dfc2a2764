/*
 * Claims the temporary file on construction and hands it over in commit, or discards it in the
 * destructor.
 */
#include "iso/pending_image.h"

#include "kit/failure.h"

namespace iso {

std::string pendingName(const std::string& target)
{
    return target + ".qlbyiso.tmp";
}

PendingImage::PendingImage(std::string target)
    : target_(std::move(target)), file_(platform::OutputFile::claim(pendingName(target_)))
{
    if (!file_)
        throw kit::Failure(target_ + ": another qlbyiso is writing this image now (" + pendingName(target_) + ")");
}

PendingImage::~PendingImage()
{
    if (file_)
        file_->discard();
}

void PendingImage::commit()
{
    file_->commit(target_);
    // An empty file_ tells the destructor that nothing is left to discard.
    file_.reset();
}

} // namespace iso
