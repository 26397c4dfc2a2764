#pragma once
// Names as Windows compares them, by Unicode's simple case folding: one
// code point for another, never more (ß stays ß, not "ss"), so a name keeps
// its UTF-16 length. The table is generated from Unicode's CaseFolding.txt
// by make_case_fold_table.py. The dotless ı and the dotted İ fold to
// nothing else, as Windows' up-case table leaves them.
#include <string>
#include <string_view>

namespace iso {

char32_t foldCodePoint(char32_t code);
std::u16string foldCase(std::u16string_view name);

} // namespace iso
