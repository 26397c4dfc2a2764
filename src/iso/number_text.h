#pragma once
// Numbers as the messages show them.
#include <cstdint>
#include <string>

namespace iso {

// 1234567 as "1,234,567".
std::string thousands(std::uint64_t n);
// Bytes in MiB with one decimal, as "703.1 MB".
std::string megabytes(std::uint64_t bytes);

} // namespace iso
