#pragma once
// Names of the Joliet view: the real names in UCS-2, big-endian on the disc.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace iso {

constexpr std::size_t jolietNameLength = 64;
constexpr std::size_t jolietVolumeIdLength = 16;

// What keeps the name from reaching Windows as it is: too long for Joliet,
// a character Joliet or Windows reserves, a trailing dot or blank (Windows
// drops them), or a device name such as CON or LPT1. Nothing when it can
// be recorded.
std::optional<std::string> jolietNameProblem(std::u16string_view name);

// The name as Windows compares names: A-Z, Latin-1 and the other letters
// of Windows-1252 upper-cased.
std::u16string foldCase(std::u16string_view name);

// The recorded bytes, two a code unit, high byte first; in this form byte
// order is code-unit order.
std::string jolietIdentifier(std::u16string_view name);

// Cut to 16 code units, reserved characters replaced by '_'.
std::u16string jolietVolumeId(std::u16string_view label);

} // namespace iso
