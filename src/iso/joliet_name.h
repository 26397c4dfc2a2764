#pragma once
// Names of the Joliet view: the real names in UTF-16, big-endian on the disc.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace iso {

// Joliet's own limit is 64 UTF-16 units; Windows since NT and the readers
// of today read 103, and burning programs write that many when asked.
constexpr std::size_t jolietNameLength = 64;
constexpr std::size_t jolietLongNameLength = 103;
constexpr std::size_t jolietVolumeIdLength = 16;

// What keeps the name from reaching Windows as it is: longer than 103 units,
// a character Joliet or Windows reserves, a trailing dot or blank (Windows
// drops them), or a device name such as CON or LPT1. Nothing when it can
// be recorded.
std::optional<std::string> jolietNameProblem(std::u16string_view name);

// Whether Windows opens the name as a device instead of a file: its part
// before the first dot, trailing blanks removed, in any case, is CON, PRN,
// AUX, NUL, COM0-9, LPT0-9 (the digits 1-3 also as superscripts), CONIN$
// or CONOUT$. "nul .txt" and "COM1 .log" are devices; "CONSOLE" is not.
bool windowsDeviceName(std::u16string_view name);
constexpr const char* deviceNameProblem = "Windows keeps the name for a device";

// The recorded bytes, two a code unit, high byte first; in this form byte
// order is code-unit order.
std::string jolietIdentifier(std::u16string_view name);

// Cut to 16 code units (a surrogate pair whole or not at all), reserved
// characters replaced by '_'.
std::u16string jolietVolumeId(std::u16string_view label);

} // namespace iso
