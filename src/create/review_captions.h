#pragma once
// The final review's captions in both languages: the window, its buttons,
// the table's titles and the keys of rows 1 to 4 and 6 to 10 (row 5 is a
// blank separator).
namespace qlby {

struct ReviewCaptions {
    const char* window;
    const char* finish;
    const char* back;
    const char* titleKey;
    const char* titleValue;
    const char* background;  // row 1
    const char* enter;       // row 2
    const char* icon;        // row 3
    const char* cdRoot;      // row 4
    const char* enterX;      // row 6
    const char* enterY;      // row 7
    const char* welcomeKind; // row 8
    const char* delay;       // row 9
    const char* startsFD;    // row 10
};

inline constexpr ReviewCaptions reviewCaptionsEnglish{
    "Create your CD-Quillbay", "Finish", "Back", " Settings", " Value", "Background-Picture", "Enter-Picture",
    "Autorun-Icon", "CD-Root-Dir", "Enter X-Position", "Enter Y-Position", "Welcome-Kind", "Delay",
    "Starts File/Dir"};
inline constexpr ReviewCaptions reviewCaptionsGerman{
    "Quillbay erstellen", "Fertigstellen", "Zurück", " Einstellung", " Wert", "Hintergrundbild", "Enterbild",
    "Autorun-Icon", "CD-Grundverzeichnis", "Enter X-Position", "Enter Y-Position", "Willkommensart",
    "Zeitverzögerung", "Startet Datei/Verz."};

} // namespace qlby
