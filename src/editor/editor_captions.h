#pragma once
// The editor's menu captions in both languages, in the order they are set.
// Each has two blanks on either side; the language item names the language a
// click switches to.
namespace qlby {

struct EditorCaptions {
    const char* sprache;
    const char* tutorial;
    const char* welcomeScreen;
    const char* autorun;
    const char* createQB;
    const char* discImage;
};

inline constexpr EditorCaptions editorCaptionsEnglish{
    "  -> Deutsch  ", "  Tutorial  ", "  Welcome-Screen Settings  ", "  Autorun Settings  ",
    "  Create CD-Quillbay  ", "  Disc Image  "};
inline constexpr EditorCaptions editorCaptionsGerman{
    "  -> English  ", "  Anleitung  ", "  Begrüßungsbild Optionen  ", "  Autorun Optionen  ",
    "  Quillbay erstellen  ", "  CD-Abbild  "};

} // namespace qlby
