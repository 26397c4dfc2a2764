#include "iso/pending_image.h"

#include "kit/failure.h"

namespace iso {

PendingImage::PendingImage(std::string target) : target_(std::move(target))
{
    // A name of this process that no one else uses; another run writing the
    // same target at the same time gets names of its own.
    const std::string stem = target_ + ".qlbyiso-" + std::to_string(platform::processId());
    for (int attempt = 0; !file_; ++attempt) {
        if (attempt == 100)
            throw kit::Failure(target_ + ": cannot find a free temporary name beside it");
        path_ = stem + (attempt ? "-" + std::to_string(attempt) : "") + ".tmp";
        file_ = platform::OutputFile::createNew(path_);
    }
}

PendingImage::~PendingImage()
{
    if (committed_)
        return;
    file_.reset(); // closed before it is removed: Windows removes no open file
    platform::removeFile(path_);
}

void PendingImage::commit()
{
    file_->close();
    platform::replaceFile(path_, target_);
    committed_ = true;
}

} // namespace iso
