#pragma once
// The whole of a qlbyiso run, from the command line's arguments to the exit
// code: 0 for a complete image, 1 for a failure, 2 for arguments that make
// no sense. What goes wrong is told on standard error.
#include <string>
#include <vector>

namespace iso {

int run(const std::vector<std::string>& args);

} // namespace iso
