#pragma once
// What the final review table shows: each setting of the composition in its
// row, with markers in place of the values the welcome kind does not use,
// missing pictures flagged and a target that would make the CD do nothing;
// and whether "Finish" may be pressed.
#include "editor/project_settings.h"

#include <array>
#include <string>

namespace qlby {

// Fixed bilingual texts, English first. The CD folder writer compares the
// value cells of rows 1 to 3 with the first and the third.
inline constexpr const char* markerNotUsed = "< not used / nicht genutzt >";
inline constexpr const char* markerMissing = "#### missing / fehlt ####";
inline constexpr const char* markerOwnIcon = "(The banana / Die Banane)";
inline constexpr const char* markerCDRoot = "(CD-Root-Dir / CD-Wurzelverzeichnis)";
inline constexpr const char* markerJustWelcome = "(Just shows Welcome-Screen / Zeigt nur ein Willkommensbild)";
inline constexpr const char* markerDoesNothing = "#### QLBY does not do anything! / QLBY macht gar nichts! ####";

// Rows 1 to 10 of the table (index 0 is the title row and stays empty; row
// 5 is a blank separator).
struct ReviewValues {
    std::array<std::string, 11> row;
    bool finishEnabled = true;
};

// `enterCoversBackground`: the enter picture in the editor's preview has the
// background preview's width and height (600 x 450).
ReviewValues reviewValues(const ProjectSettings& settings, bool enterCoversBackground);

} // namespace qlby
