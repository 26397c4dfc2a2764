#pragma once
// The disc image's progress window in both languages.
namespace qlby {

struct DiscImageCaptions {
    const char* window;
    const char* writing; // before the file's path
    const char* of;      // "12.0 MB of 300.0 MB"
    const char* cancel;
    const char* saveTitle;
    const char* filter;
};

inline constexpr DiscImageCaptions discImageCaptionsEnglish{
    "Disc Image", "Writing:", "of", "Cancel", "Save the disc image as", "Disc image (*.iso)|*.iso"};
inline constexpr DiscImageCaptions discImageCaptionsGerman{
    "CD-Abbild", "Schreibe:", "von", "Abbrechen", "CD-Abbild speichern unter", "CD-Abbild (*.iso)|*.iso"};

} // namespace qlby
