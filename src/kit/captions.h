#pragma once
// Caption sets: a window's texts in one plain struct of `const char*`
// members, with one constant per language. Seen as a list, so a test can
// check that no caption of a set is missing.
#include <array>
#include <bit>
#include <cstddef>

namespace kit {

template <class Set>
std::array<const char*, sizeof(Set) / sizeof(const char*)> captionList(const Set& set)
{
    static_assert(sizeof(Set) % sizeof(const char*) == 0, "a caption set holds only texts");
    return std::bit_cast<std::array<const char*, sizeof(Set) / sizeof(const char*)>>(set);
}

} // namespace kit
