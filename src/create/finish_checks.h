#pragma once
// What "Finish" refuses before it writes anything, found on the disk and in
// the editor's preview: each refusal is a message naming the path.
#include "create/cd_folder_files.h"
#include "kit/image.h"

#include <optional>
#include <string>

namespace qlby {

// The first refusal, in this order: a path the batch cannot carry (a quote,
// a wildcard, a percent sign), a path past the limit, a temporary folder
// that is missing or a file, a folder where Finish writes a file, a folder
// as a source, a picture file that no longer holds the picture the editor
// shows (`background` and `enter` are the preview's pictures). A source
// that is not there is no refusal: its copy fails, and the batch says so.
std::optional<std::string> finishRefusal(const ProjectSettings& settings, const CopyChoice& copies,
                                         const std::string& programPath, const std::wstring& temporaryFolder,
                                         const kit::Image& background, const kit::Image& enter);

} // namespace qlby
