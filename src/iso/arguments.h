#pragma once
// qlbyiso FOLDER [IMAGE.iso] [--label NAME]
#include "iso/paths.h"

#include <optional>
#include <string>
#include <vector>

namespace iso {

struct Arguments {
    std::string folder;
    std::string image; // empty: FOLDER.iso beside the folder
    std::optional<std::string> label; // as given, UTF-8
    bool help = false;
    std::string error; // not empty when the arguments make no sense
};

Arguments parseArguments(const std::vector<std::string>& args);

// Why the image cannot be written under this name, or nothing: Windows
// opens a name such as nul.iso or con.iso as a device, which would take
// the whole image and keep nothing.
std::optional<std::string> imageNameProblem(const std::string& image, PathStyle style);

extern const char* const usage;

} // namespace iso
