#pragma once
// A failure that the user is told about: its text is what the error box shows.
#include <stdexcept>
#include <string>

namespace kit {

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text) : std::runtime_error(text) {}
};

} // namespace kit
