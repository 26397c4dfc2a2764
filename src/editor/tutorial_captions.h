#pragma once
// The captions of the tutorial window: its title, the close button and the
// three level buttons, in English and German.

namespace qlby {

struct TutorialCaptions {
    const char* window;
    const char* close;
    const char* beginner;
    const char* advanced;
    const char* professional;
};

inline constexpr TutorialCaptions tutorialCaptionsEnglish{"Tutorial", "Close", "Beginner", "Advanced",
                                                          "Professional"};
inline constexpr TutorialCaptions tutorialCaptionsGerman{"Anleitung", "Schließen", "Anfänger",
                                                         "Fortgeschrittene", "Profis"};

} // namespace qlby
