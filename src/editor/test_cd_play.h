#pragma once
// "Test CD": the editor's composition played as the finished CD plays it,
// with an end that opens nothing and says what the CD would open.
#include "startup/welcome_composition.h"

class Tform_Editor;

namespace qlby {

// What Finish would put into the CD folder now, as the welcome screen takes
// it: the five lines of qlby.ini and copies of the pictures the preview
// shows where the kind uses them. A picture the kind needs and the preview
// lacks is the failure the CD would report for its missing copy.
WelcomeComposition testCdComposition(const Tform_Editor& editor);

// The play for the test: that composition; at its end the message box of
// testCdEndMessage in the editor's language; the editor's lock held
// throughout.
WelcomePlay testCdPlay(Tform_Editor& editor);

} // namespace qlby
