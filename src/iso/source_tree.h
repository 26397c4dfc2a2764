#pragma once
// The folder to be imaged as it was found on disk.
#include <cstdint>
#include <string>
#include <vector>

namespace iso {

struct SourceNode {
    std::string path;      // as the platform layer opens it, and as messages name it
    std::u16string name;   // the real name; empty for the top folder
    bool isFolder = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // Unix seconds
    std::vector<SourceNode> children;
};

} // namespace iso
