#pragma once
// Opening a CD folder from the disk: the path made full, its CD root found,
// qlby.ini read by the program's own reader, Autorun.inf read, the pictures
// the kind uses decoded as Browse decodes them. Nothing of the editor is
// touched here; the editor takes the result whole or not at all.
#include "editor/project_settings.h"
#include "kit/image.h"
#include "kit/system_path.h"

#include <string>

namespace qlby {

struct LoadedCdFolder {
    // Not empty: the folder is not taken, and this says why (every fault).
    std::string refusal;
    ProjectSettings composition;
    bool showsBackground = false;
    bool showsEnter = false;
    kit::Image background; // decoded where the preview shows it
    kit::Image enter;
    // Not empty: to be said once the folder is taken (a delay the list lacks).
    std::string note;
};

LoadedCdFolder loadCdFolder(const kit::SystemPath& path);

} // namespace qlby
