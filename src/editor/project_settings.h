#pragma once
// The one composition the editor works on, and the editor's drag state.
// Never saved or loaded: every run starts from the defaults.
#include <cstdint>
#include <string>

namespace qlby {

struct ProjectSettings {
    std::string BackgroundPath; // background JPEG, 600 x 450
    std::string EnterPath;      // enter-picture JPEG
    std::string IconPath;       // the CD's icon; empty: the program's own
    std::string CDRootPath;     // the folder that stands for the CD root, with a trailing backslash
    std::int32_t EnterX = 0;    // the enter picture's place on the 600 x 450 area
    std::int32_t EnterY = 0;
    std::string WelcomeKind;    // "click", "time" or "none"
    std::uint8_t DelayIndex = 0; // position of DelayText in the delay list
    std::string StartsFD;       // what the CD opens, relative to its root; "-" nothing
    std::string DelayText;      // the delay in seconds, as the delay list's entry
    bool IsEnglish = true;      // the editor's language
};

// Gives every field its default, in the order of the fields.
void setProjectDefaults(ProjectSettings& settings);

enum DragState : std::uint8_t {
    dsIdle = 0,    // nothing going on
    dsPressed = 1, // a button went down on the enter picture; it has not moved yet
    dsMoving = 2,  // the picture follows the mouse
    dsLocked = 3,  // a window opened from the menu is up; no dragging
};

} // namespace qlby
