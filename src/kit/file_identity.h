#pragma once
// A file as the file system knows it: the volume it lies on and its number
// there. Two paths name the same file exactly when their identities are
// equal, whatever their letter case, "." and "..", short names or links.
#include <cstdint>

namespace kit {

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

} // namespace kit
