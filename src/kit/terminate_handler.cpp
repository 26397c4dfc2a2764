// What std::terminate runs. The C++ runtime's own handler prints the failed
// exception's demangled type to stderr, which a windowed program does not
// have, and pulls the whole demangler and printf machinery into the program
// (about 75 KB of a program that is copied onto every CD). Every handler of
// ours runs inside the application's guard, so this is reached only by a
// fault in the program itself: it ends the process at once.
//
// It must be linked as an object of the executable, not from a library, so
// that it takes the place of the runtime's definition.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

} // namespace __gnu_cxx
