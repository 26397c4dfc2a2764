#include "kit/error_text.h"

namespace kit {

std::string errorBoxText(std::string_view failureText)
{
    std::string text(failureText);
    // Codes compare as unsigned bytes, so an umlaut at the end also gets one.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

} // namespace kit
