#include "dialogs/welcome_choice.h"

namespace qlby {

WelcomeEnabling enablingFor(WelcomeChoice choice)
{
    switch (choice) {
    case WelcomeChoice::none:
        return {false, false, false, false, false};
    case WelcomeChoice::click:
        return {true, false, true, true, true};
    case WelcomeChoice::time:
        break;
    }
    return {true, true, true, false, false};
}

WelcomeChoice choiceForKind(const std::string& welcomeKind)
{
    if (welcomeKind == "none")
        return WelcomeChoice::none;
    if (welcomeKind == "click")
        return WelcomeChoice::click;
    return WelcomeChoice::time;
}

const char* kindFor(bool notShow, bool tillClick)
{
    if (notShow)
        return "none";
    return tillClick ? "click" : "time";
}

int positionMaximum(int areaSize, int pictureSize)
{
    // An enter picture larger than the background (typed by hand, never
    // checked) leaves no room rather than a negative range.
    const long long room = static_cast<long long>(areaSize) - pictureSize;
    return room > 0 ? static_cast<int>(room) : 0;
}

} // namespace qlby
