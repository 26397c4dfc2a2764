#pragma once
// What a folder listing tells about each name in it.
#include <cstdint>
#include <string>

namespace iso {

enum class Kind { file, folder, other, missing };

// Tells folders apart across links, to find a folder that holds itself:
// the device (or volume) and the node within it, 128 bits where the system
// has them (ReFS). A node of zero is no identity (some network drives give
// it for every folder): it is never compared.
struct Identity {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    std::uint64_t nodeHigh = 0;
    bool known() const { return node != 0 || nodeHigh != 0; }
    auto operator<=>(const Identity&) const = default;
    bool operator==(const Identity&) const = default;
};

struct Status {
    Kind kind = Kind::missing;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // Unix seconds
    Identity identity;         // for folders
    std::string error;         // why it is missing
};

struct Listed {
    std::string name; // bytes in the system's encoding
    Status status;
};

} // namespace iso
