#pragma once
// General helper of the start-up units.
#include <cstdint>
#include <string>

// Index 0: the folder of the running executable, with a trailing backslash.
// Index N above 0: command-line parameter N, or "" when there are fewer.
// A negative index gives "".
std::string ParamOrAppDir(std::int32_t index);
