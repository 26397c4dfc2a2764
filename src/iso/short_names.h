#pragma once
// One folder's 8.3 names made distinct. The entries come in priority order:
// the first of those that want the same name keeps it, each later one gets
// the name cut short with _1, _2, ... that nobody in the folder wants. A
// device name (CON.TXT, NUL) is nobody's: every entry that wants it is
// numbered.
#include "iso/iso_name.h"

#include <vector>

namespace iso {

std::vector<ShortName> distinctShortNames(const std::vector<ShortName>& wanted);

} // namespace iso
