#pragma once
// A failure that the user is told about: its text is what the error box shows.
// It holds its text itself rather than deriving from std::runtime_error,
// whose copy-on-write string would pull a second string implementation into
// the program.
#include <exception>
#include <string>

namespace kit {

class Failure : public std::exception {
public:
    explicit Failure(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

} // namespace kit
