#pragma once
// Command-line splitting, the keyword dispatch of the first parameter and the
// program folder: pure text logic, no Windows calls.
#include <string>
#include <string_view>
#include <vector>

namespace qlby {

// Splits a command line the Windows way: characters up to and including the
// blank separate parameters, a stretch in double quotes may hold blanks, and
// the quotes are not part of the parameter ("" is an empty parameter).
// Element 0 is the program's own token.
std::vector<std::string> splitCommandLine(std::string_view commandLine);
// The same rules on the command line as the system holds it, in UTF-16.
std::vector<std::wstring> splitCommandLine(std::wstring_view commandLine);

// Changes only the letters A to Z to lower case.
std::string lowerAscii(std::string_view text);

enum class StartRole {
    Editor,   // "editor"
    Welcome,  // "welcome"
    Wander,   // the hidden keyword
    OpenPath, // any other non-empty text: hand it to the shell
    None,     // missing or empty: show the start window
};

// Lower-cases the first parameter and compares it whole with the keywords in
// their order.
StartRole roleForFirstParameter(std::string_view firstParameter);

// The folder of a program path: everything up to and including the last
// backslash or colon (empty when there is neither).
std::string folderOf(std::string_view programPath);

} // namespace qlby
