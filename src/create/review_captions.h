#pragma once
// The final review's captions in both languages: the window, its buttons,
// the table's titles and the keys of rows 1 to 4 and 6 to 10 (row 5 is a
// blank separator).
namespace qlby {

template <class T>
struct ReviewCaptionsOf {
    T window;
    T finish;
    T back;
    T titleKey;
    T titleValue;
    T background;  // row 1
    T enter;       // row 2
    T icon;        // row 3
    T cdRoot;      // row 4
    T enterX;      // row 6
    T enterY;      // row 7
    T welcomeKind; // row 8
    T delay;       // row 9
    T startsFD;    // row 10
};
using ReviewCaptions = ReviewCaptionsOf<const char*>;

inline constexpr ReviewCaptions reviewCaptionsEnglish{
    "Create your CD-Quillbay", "Finish", "Back", " Settings", " Value", "Background-Picture", "Enter-Picture",
    "Autorun-Icon", "CD-Root-Dir", "Enter X-Position", "Enter Y-Position", "Welcome-Kind", "Delay",
    "Starts File/Dir"};
inline constexpr ReviewCaptions reviewCaptionsGerman{
    "Quillbay erstellen", "Fertigstellen", "Zurück", " Einstellung", " Wert", "Hintergrundbild", "Enterbild",
    "Autorun-Icon", "CD-Grundverzeichnis", "Enter X-Position", "Enter Y-Position", "Willkommensart",
    "Zeitverzögerung", "Startet Datei/Verz."};

} // namespace qlby
