#include "create/finish_checks.h"

#include "kit/code_page.h"
#include "kit/file.h"

namespace qlby {

namespace {

bool isFolder(const std::string& path)
{
    return kit::folderExists(path);
}

// Whether the file still decodes to the picture shown; a file that is not
// there is left to the batch, which reports its copy.
bool showsAsChosen(const std::string& path, const kit::Image& shown)
{
    if (!kit::fileExists(path))
        return true;
    try {
        return kit::Image::fromJpegFile(path).samePicture(shown);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::optional<std::string> finishRefusal(const ProjectSettings& s, const CopyChoice& copies,
                                         const std::string& programPath, const std::wstring& temporaryFolder,
                                         const kit::Image& background, const kit::Image& enter)
{
    if (std::optional<std::string> refusal = refusalMessage(s, copies, programPath))
        return refusal;
    if (const std::optional<std::string> path = pathPastLimit(s, copies, programPath))
        return tooLongMessage(*path);
    if (temporaryFolder.empty() || !kit::folderExists(temporaryFolder))
        return temporaryFolderMessage(kit::ansiApproximation(temporaryFolder));
    if (std::optional<std::string> refusal = folderRefusal(s, copies, programPath, isFolder))
        return refusal;
    if (copies.background && !showsAsChosen(s.BackgroundPath, background))
        return pictureChangedMessage(s.BackgroundPath);
    if (copies.enter && !showsAsChosen(s.EnterPath, enter))
        return pictureChangedMessage(s.EnterPath);
    return std::nullopt;
}

} // namespace qlby
