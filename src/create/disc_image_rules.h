#pragma once
// Whether the CD folder is complete enough to become a disc image, and the
// texts of the "Disc Image" command. Pure logic: what the disk holds comes in.
#include "create/finish_copies.h"
#include "editor/project_settings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qlby {

// What the CD folder on the disk gives when it is read back as the editor
// opens a CD folder.
struct FolderReadBack {
    bool opens = false;          // it opens without a fault
    bool delayInList = true;     // its delay is one of the list's (no nearest entry taken)
    bool programThere = false;   // _QLBY\qlby.exe is a file
    ProjectSettings composition; // when it opens
};

enum class ImageReadiness {
    ready,
    finishFirst,     // no complete CD folder of this composition, and no Finish in this run
    copiesRunning,   // Finish's copy batch has not ended
    copyFailed,      // a copy of the last Finish failed
    changedSinceFinish, // the folder no longer reads back as the composition
};

// `sameFile`: whether two paths hold the same file or the same bytes.
// `copies`: the copies the review calls for (icon, background, enter), as
// Finish would make them now; `finishEnabled`: whether the review would let
// Finish run at all.
struct ReviewCopies {
    bool icon = false;
    bool background = false;
    bool enter = false;
    bool finishEnabled = true;
};
bool readsBackAs(const ProjectSettings& settings, const ReviewCopies& copies, const FolderReadBack& folder,
                 const std::function<bool(const std::string&, const std::string&)>& sameFile);

ImageReadiness imageReadiness(FinishCopies lastFinish, bool folderReadsBack);

// The message for a folder that is not ready, German first; nothing for ready.
std::optional<std::string> readinessMessage(ImageReadiness readiness, const std::string& cdRoot);

// The image's proposed name: "<root folder's name>.iso" beside the root
// folder; for a drive's root, "CDROM.iso" in `documents`. `cdRoot` ends
// with a backslash.
std::string proposedImagePath(std::string_view cdRoot, std::string_view documents);
// The folder to give the image writer: the root without its trailing
// backslash, but a drive's root as it is ("C:\").
std::string imageFolderOf(std::string_view cdRoot);

// The texts of the command, German first.
std::string imageRefusal(const std::string& reason);
// `lines`: the writer's warnings (names beyond 64 units, an image beyond a CD), one a line.
std::string warningsQuestion(const std::string& lines);
std::string imageDoneQuestion(const std::string& image, std::uint64_t bytes);

} // namespace qlby
