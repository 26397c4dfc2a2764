#pragma once
// The text of the error box: a failure's text with a full stop appended when
// its last character's code is above that of '.'.
#include <string>
#include <string_view>

namespace kit {

std::string errorBoxText(std::string_view failureText);

} // namespace kit
