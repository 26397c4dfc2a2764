#pragma once
// Facts of the running process.
#include <string>

namespace kit {

// The full path of the running program's executable file, by its short
// name where the ANSI code page cannot name it otherwise.
std::string programPath();
// The command line as the system holds it, in ANSI and in UTF-16.
std::string commandLine();
std::wstring wideCommandLine();

} // namespace kit
