#pragma once
// The image file while it is written: a new file under a temporary name
// beside the target, put in place under the target's name only once it is
// complete. Until then the target, if it exists, is left as it was, and a
// pending image that is not committed is removed.
#include "iso/platform.h"

#include <memory>
#include <string>

namespace iso {

class PendingImage {
public:
    explicit PendingImage(std::string target); // throws kit::Failure
    ~PendingImage();
    PendingImage(const PendingImage&) = delete;
    PendingImage& operator=(const PendingImage&) = delete;

    ByteSink& sink() { return *file_; }
    const std::string& path() const { return path_; }
    // Closes the file and renames it to the target; throws kit::Failure.
    void commit();

private:
    std::string target_;
    std::string path_;
    std::unique_ptr<platform::OutputFile> file_;
    bool committed_ = false;
};

} // namespace iso
