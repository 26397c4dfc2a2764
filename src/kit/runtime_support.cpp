// Replacements for two pieces of the C++ runtime that a windowed program
// copied onto every CD should not carry. They are linked as objects of the
// executable, not from a library, so that they take the place of the
// runtime's definitions.
//
// std::terminate's default handler prints the failed exception's demangled
// type to stderr, which a windowed program does not have, and pulls the whole
// demangler and printf machinery in (about 75 KB). Every handler of ours runs
// inside the application's guard, so terminate is reached only by a fault in
// the program itself: it ends the process at once.
//
// The runtime's throw helpers (std::__throw_length_error and its kind, called
// by the library's inline code on a programming error) all live in one object
// whose logic_error family needs the old reference-counted strings, about 47
// KB. Ours throw the same standard types where those are cheap, and
// kit::Failure with the library's message for the rest: every handler
// catches std::exception and reports its text, as before.
#include "kit/failure.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

} // namespace __gnu_cxx

namespace std {

void __throw_bad_exception()
{
    throw std::bad_exception();
}
void __throw_bad_alloc()
{
    throw std::bad_alloc();
}
void __throw_bad_array_new_length()
{
    throw std::bad_array_new_length();
}
void __throw_bad_cast()
{
    throw std::bad_cast();
}
void __throw_bad_typeid()
{
    throw std::bad_typeid();
}
void __throw_logic_error(const char* what)
{
    throw kit::Failure(what);
}
void __throw_domain_error(const char* what)
{
    throw kit::Failure(what);
}
void __throw_invalid_argument(const char* what)
{
    throw kit::Failure(what);
}
void __throw_length_error(const char* what)
{
    throw kit::Failure(what);
}
void __throw_out_of_range(const char* what)
{
    throw kit::Failure(what);
}
// The message's format is shown as it stands: formatting it would bring printf.
void __throw_out_of_range_fmt(const char* format, ...)
{
    throw kit::Failure(format);
}
void __throw_runtime_error(const char* what)
{
    throw kit::Failure(what);
}
void __throw_range_error(const char* what)
{
    throw kit::Failure(what);
}
void __throw_overflow_error(const char* what)
{
    throw kit::Failure(what);
}
void __throw_underflow_error(const char* what)
{
    throw kit::Failure(what);
}

} // namespace std
