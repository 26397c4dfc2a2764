#pragma once
// The captions of the tutorial window: its title, the close button and the
// three level buttons, in English and German.

namespace qlby {

template <class T>
struct TutorialCaptionsOf {
    T window;
    T close;
    T beginner;
    T advanced;
    T professional;
};
using TutorialCaptions = TutorialCaptionsOf<const char*>;

inline constexpr TutorialCaptions tutorialCaptionsEnglish{"Tutorial", "Close", "Beginner", "Advanced",
                                                          "Professional"};
inline constexpr TutorialCaptions tutorialCaptionsGerman{"Anleitung", "Schließen", "Anfänger",
                                                         "Fortgeschrittene", "Profis"};

} // namespace qlby
