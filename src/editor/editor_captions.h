#pragma once
// The editor's menu captions in both languages, in the order they are set.
// Each has two blanks on either side; the language item names the language a
// click switches to.
namespace qlby {

template <class T>
struct EditorCaptionsOf {
    T sprache;
    T tutorial;
    T welcomeScreen;
    T autorun;
    T createQB;
    T testCD;
    T discImage;
};
using EditorCaptions = EditorCaptionsOf<const char*>;

inline constexpr EditorCaptions editorCaptionsEnglish{
    "  -> Deutsch  ", "  Tutorial  ", "  Welcome-Screen Settings  ", "  Autorun Settings  ",
    "  Create CD-Quillbay  ", "  Test CD  ", "  Disc Image  "};
inline constexpr EditorCaptions editorCaptionsGerman{
    "  -> English  ", "  Anleitung  ", "  Begrüßungsbild Optionen  ", "  Autorun Optionen  ",
    "  Quillbay erstellen  ", "  CD testen  ", "  CD-Abbild  "};

} // namespace qlby
