#pragma once
// The one rule for the text of a failed file operation, by the system's
// error code: what the error box shows when a file cannot be opened, read or
// written.
#include <string>

namespace kit {

std::string fileErrorText(unsigned long errorCode);

} // namespace kit
