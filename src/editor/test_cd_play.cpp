/*
 * Gives the welcome screen what it needs to play the editor's current state instead of a finished
 * CD. testCdPlay packs three things: a callback that builds the composition, one that reports the
 * target at the end, and the editor's lock. A picture that is lacking travels inside the
 * composition as failure text.
 */
#include "editor/test_cd_play.h"

#include "editor/test_cd_end.h"
#include "editor/unit_Editor.h"
#include "kit/file.h"
#include "startup/welcome_rules.h"

#include <optional>
#include <string>

namespace qlby {

namespace {

// The picture the CD's welcome screen would load from its program folder,
// or the failure it would report for it.
bool takePicture(const kit::Picture& preview, std::optional<kit::Image>& into, WelcomeComposition& composition,
                 const std::string& cdFileName, const std::string& cdRoot)
{
    if (preview.image().empty()) {
        composition.failure = "Cannot open file " + cdRoot + "_QLBY\\" + cdFileName;
        return false;
    }
    into = preview.image().copy();
    return true;
}

} // namespace

WelcomeComposition testCdComposition(const Tform_Editor& editor)
{
    const ProjectSettings& s = editor.ProjectSettings;
    WelcomeComposition composition;
    composition.lines = settingsLinesFor(s.WelcomeKind, s.DelayText, s.EnterX, s.EnterY, s.StartsFD);
    // For `none` and `other` no picture is fetched, so a missing one is no failure there.
    switch (welcomeKindOf(composition.lines.kind)) {
    case WelcomeKind::click:
        // The enter picture comes first because its size decides whether the background is needed
        // at all. If it is missing, the && stops here: its failure text is not replaced by the
        // background's, and the empty optional is not dereferenced.
        if (takePicture(editor.img_button, composition.enter, composition, "enter.jpg", s.CDRootPath) &&
            !enterCoversScreen(composition.enter->width(), composition.enter->height()))
            takePicture(editor.img_Background, composition.background, composition, "welcome.jpg", s.CDRootPath);
        break;
    case WelcomeKind::time:
        takePicture(editor.img_Background, composition.background, composition, "welcome.jpg", s.CDRootPath);
        break;
    case WelcomeKind::none:
    case WelcomeKind::other:
        break;
    }
    return composition;
}

WelcomePlay testCdPlay(Tform_Editor& editor)
{
    // Both callbacks hold the editor by reference, so it must outlive the play; they read the
    // settings when called, not now.
    return {.composition = [&editor] { return testCdComposition(editor); },
            .end =
                [&editor](const std::string& target) {
                    const std::optional<std::string> path =
                        testCdOpenedPath(editor.ProjectSettings.CDRootPath, target);
                    const bool present = path && (kit::fileExists(*path) || kit::folderExists(*path));
                    editor.application().messageBox(
                        testCdEndMessage(editor.ProjectSettings.IsEnglish, path, present));
                },
            .lock = &editor.EditorLock};
}

} // namespace qlby
