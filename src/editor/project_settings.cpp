/*
 * Resets a project to its starting values, overwriting whatever the fields held.
 */
#include "editor/project_settings.h"

namespace qlby {

void setProjectDefaults(ProjectSettings& settings)
{
    settings.BackgroundPath.clear();
    settings.EnterPath.clear();
    settings.IconPath.clear();
    settings.CDRootPath = "C:\\NewCD\\";
    settings.EnterX = 0;
    settings.EnterY = 0;
    settings.WelcomeKind = "click";
    // Position 2 in delayItems is "3", so DelayText must match it.
    settings.DelayIndex = 2;
    settings.StartsFD.clear();
    settings.DelayText = "3";
    settings.IsEnglish = true;
}

} // namespace qlby
