#pragma once
// What the welcome screen plays, as a value: the five settings and the two
// decoded pictures, gathered the way the finished CD gathers them, and what
// happens at its end.
#include "kit/form.h"
#include "kit/handler.h"
#include "kit/image.h"
#include "startup/settings_file.h"

#include <optional>
#include <string>

namespace qlby {

struct WelcomeComposition {
    SettingsLines lines;                  // kind, delay, place and target, as qlby.ini holds them
    std::optional<kit::Image> enter;      // decoded, where the kind uses it
    std::optional<kit::Image> background; // decoded, where the kind uses it
    // The text of the first failure while it was gathered (a settings file or
    // a picture that does not load); nothing after it was read. Empty: none.
    std::string failure;
};

// The composition of a CD folder's program folder (with its backslash), read
// as the CD reads it: qlby.ini; for "click" enter.jpg, then welcome.jpg unless
// the enter picture covers the screen; for "time" welcome.jpg.
WelcomeComposition readWelcomeFolder(const std::string& folder);

struct WelcomePlay {
    // Called once the window is up, so that the screen shows before anything
    // is read.
    kit::Handler<WelcomeComposition()> composition;
    // The end (a click on the enter picture, the delay, closing), with the
    // target; runs once. When the program goes on afterwards, the screen
    // closes.
    kit::Handler<void(const std::string& target)> end;
    // Set for a screen played from the editor: held while it is open, and
    // the screen is freed once closed.
    const kit::HeldLock* lock = nullptr;
};

} // namespace qlby
