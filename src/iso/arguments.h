#pragma once
// qlbyiso FOLDER [IMAGE.iso] [--label NAME]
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

extern const char* const usage;

} // namespace iso
