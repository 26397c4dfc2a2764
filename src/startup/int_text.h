#pragma once
// Text to 32-bit integer: leading blanks, at most one sign, decimal digits and
// nothing after them, within the signed 32-bit range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qlby {

std::optional<std::int32_t> parseInteger(std::string_view text);

// The failure text for a text that is not a whole number.
std::string notAnIntegerText(std::string_view text);

// parseInteger, or a kit::Failure with notAnIntegerText.
std::int32_t toInteger(std::string_view text);

} // namespace qlby
