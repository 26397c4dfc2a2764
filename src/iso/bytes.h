#pragma once
// Numbers and text written into on-disc structures at a byte offset.
// ECMA-119 stores most numbers twice, little-endian then big-endian.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace iso {

using Byte = unsigned char;

inline void putLe16(Byte* at, std::uint16_t v)
{
    at[0] = static_cast<Byte>(v);
    at[1] = static_cast<Byte>(v >> 8);
}

inline void putBe16(Byte* at, std::uint16_t v)
{
    at[0] = static_cast<Byte>(v >> 8);
    at[1] = static_cast<Byte>(v);
}

inline void putLe32(Byte* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<Byte>(v >> (8 * i));
}

inline void putBe32(Byte* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<Byte>(v >> (8 * (3 - i)));
}

// Both byte orders, 4 bytes for a 16-bit number, 8 for a 32-bit one.
inline void putBoth16(Byte* at, std::uint16_t v)
{
    putLe16(at, v);
    putBe16(at + 2, v);
}

inline void putBoth32(Byte* at, std::uint32_t v)
{
    putLe32(at, v);
    putBe32(at + 4, v);
}

inline void putText(Byte* at, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        at[i] = static_cast<Byte>(text[i]);
}

} // namespace iso
