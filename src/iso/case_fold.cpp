#include "iso/case_fold.h"

#include "iso/name_codec.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace iso {

namespace {

// The code points first, first + stride, ... (count of them) fold to
// themselves plus delta. Eight bytes a run: the widths hold every run of
// the table (make_case_fold_table.py checks them).
struct Run {
    std::uint32_t first : 21;
    std::uint32_t count : 9;
    std::uint32_t stride : 2;
    std::int32_t delta;
};
static_assert(sizeof(Run) == 8);

constexpr Run runs[] = {
#include "iso/case_fold_table.inc"
};

} // namespace

char32_t foldCodePoint(char32_t code)
{
    // The last run that starts at or before the code point.
    const Run* after = std::upper_bound(std::begin(runs), std::end(runs), code,
                                        [](char32_t c, const Run& run) { return c < run.first; });
    if (after == std::begin(runs))
        return code;
    const Run& run = *(after - 1);
    const std::uint32_t offset = code - run.first;
    if (offset % run.stride != 0 || offset / run.stride >= run.count)
        return code;
    return static_cast<char32_t>(static_cast<std::int64_t>(code) + run.delta);
}

std::u16string foldCase(std::u16string_view name)
{
    std::u16string folded;
    folded.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        std::size_t length = 1;
        const char32_t code = codePointAt(name, i, length);
        // A lone surrogate stays as it is; folding keeps every code point's plane.
        appendUtf16(folded, length == 1 && (highSurrogate(code) || lowSurrogate(code)) ? code : foldCodePoint(code));
        i += length;
    }
    return folded;
}

} // namespace iso
