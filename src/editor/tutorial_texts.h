#pragma once
// The six help texts of the editor's tutorial: one per level, in English and
// German. Each is a heading, a row of asterisks, an empty line, the body, an
// empty line and a closing remark starting with ">> ". Lines are separated by
// CR LF, as a rich edit view takes them; the last line has no line break.
// The text is 8-bit Windows-1252, like every std::string of the program.
#include <string>

namespace qlby {

enum class TutorialLevel { beginner, advanced, professional };

// The text of one view; the reference stays valid until the program ends.
const std::string& tutorialText(TutorialLevel level, bool english);

} // namespace qlby
