#include "startup/welcome_composition.h"

#include "startup/settings_io.h"
#include "startup/welcome_rules.h"

#include <exception>
#include <new>

namespace qlby {

WelcomeComposition readWelcomeFolder(const std::string& folder)
{
    WelcomeComposition composition;
    try {
        composition.lines = readSettingsFile(folder + std::string(settingsFileName));
        switch (welcomeKindOf(composition.lines.kind)) {
        case WelcomeKind::click:
            composition.enter = kit::Image::fromJpegFile(folder + "enter.jpg");
            if (!enterCoversScreen(composition.enter->width(), composition.enter->height()))
                composition.background = kit::Image::fromJpegFile(folder + "welcome.jpg");
            break;
        case WelcomeKind::time:
            composition.background = kit::Image::fromJpegFile(folder + "welcome.jpg");
            break;
        case WelcomeKind::none:
        case WelcomeKind::other:
            break;
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        composition.failure = failure.what();
    }
    return composition;
}

} // namespace qlby
