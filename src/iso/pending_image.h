#pragma once
// The image file while it is written: a new file under a temporary name
// beside the target, put in place under the target's name only once it is
// complete. Until then the target, if it exists, is left as it was, and a
// pending image that is not committed is removed.
//
// The temporary name is the target's with ".qlbyiso.tmp" added, so that the
// next run into the same place finds and removes one that a killed run left.
// A run holds its temporary file while it writes; a second run writing the
// same image at the same time is refused.
#include "iso/platform.h"

#include <memory>
#include <string>

namespace iso {

std::string pendingName(const std::string& target);

class PendingImage {
public:
    explicit PendingImage(std::string target); // throws kit::Failure
    ~PendingImage();
    PendingImage(const PendingImage&) = delete;
    PendingImage& operator=(const PendingImage&) = delete;

    ByteSink& sink() { return *file_; }
    // Closes the file and renames it to the target; throws kit::Failure.
    void commit();

private:
    std::string target_;
    std::unique_ptr<platform::OutputFile> file_;
};

} // namespace iso
