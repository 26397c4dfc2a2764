#include "create/disc_image_rules.h"

#include "iso/number_text.h"

#include <cctype>

namespace qlby {

namespace {

bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool readsBackAs(const ProjectSettings& settings, const ReviewCopies& copies, const FolderReadBack& folder,
                 const std::function<bool(const std::string&, const std::string&)>& sameFile)
{
    if (!copies.finishEnabled || !folder.opens || !folder.delayInList || !folder.programThere)
        return false;
    const ProjectSettings& c = folder.composition;
    if (!sameText(c.CDRootPath, settings.CDRootPath) || c.WelcomeKind != settings.WelcomeKind ||
        c.DelayText != settings.DelayText || c.EnterX != settings.EnterX || c.EnterY != settings.EnterY ||
        c.StartsFD != settings.StartsFD)
        return false;
    // Each copy the review calls for is in the folder with the chosen file's
    // bytes, and the folder plays no copy the review leaves out.
    const auto copyMatches = [&](bool copied, const std::string& chosen, const std::string& inFolder) {
        if (copied != !inFolder.empty())
            return false;
        return !copied || sameFile(chosen, inFolder);
    };
    return copyMatches(copies.icon, settings.IconPath, c.IconPath) &&
           copyMatches(copies.background, settings.BackgroundPath, c.BackgroundPath) &&
           copyMatches(copies.enter, settings.EnterPath, c.EnterPath);
}

ImageReadiness imageReadiness(FinishCopies lastFinish, bool folderReadsBack)
{
    switch (lastFinish) {
    case FinishCopies::running:
        return ImageReadiness::copiesRunning;
    case FinishCopies::failed:
        return ImageReadiness::copyFailed;
    case FinishCopies::succeeded:
        return folderReadsBack ? ImageReadiness::ready : ImageReadiness::changedSinceFinish;
    case FinishCopies::notRun:
        break;
    }
    return folderReadsBack ? ImageReadiness::ready : ImageReadiness::finishFirst;
}

std::optional<std::string> readinessMessage(ImageReadiness readiness, const std::string& cdRoot)
{
    const std::string de = "Aus dem CD-Ordner\n" + cdRoot + "\nkann noch kein CD-Abbild werden: ";
    const std::string en = "The CD folder\n" + cdRoot + "\ncannot become a disc image yet: ";
    switch (readiness) {
    case ImageReadiness::ready:
        return std::nullopt;
    case ImageReadiness::finishFirst:
        return de + "er ist nicht fertig. Bitte zuerst unter \"Quillbay erstellen\" auf \"Fertigstellen\" klicken.\n\n" +
               en + "it is not complete. Please press \"Finish\" in \"Create CD-Quillbay\" first.";
    case ImageReadiness::copiesRunning:
        return de + "das Kopieren von \"Fertigstellen\" läuft noch. Bitte warten, bis sein Fenster zu ist.\n\n" + en +
               "the copies of \"Finish\" are still running. Please wait until their window has closed.";
    case ImageReadiness::copyFailed:
        return de + "eine Kopie von \"Fertigstellen\" ist fehlgeschlagen. Bitte die Ursache beheben und noch einmal \"Fertigstellen\" klicken.\n\n" +
               en + "a copy of \"Finish\" failed. Please mend the cause and press \"Finish\" again.";
    case ImageReadiness::changedSinceFinish:
        return de + "seit \"Fertigstellen\" wurde eine Einstellung geändert (oder der Ordner). Bitte noch einmal \"Fertigstellen\" klicken.\n\n" +
               en + "a setting (or the folder) changed since \"Finish\". Please press \"Finish\" again.";
    }
    return std::nullopt;
}

std::string imageFolderOf(std::string_view cdRoot)
{
    std::string folder(cdRoot);
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string proposedImagePath(std::string_view cdRoot, std::string_view documents)
{
    const std::string folder = imageFolderOf(cdRoot);
    if (folder.size() <= 3) {
        std::string place(documents);
        if (!place.empty() && place.back() != '\\')
            place += '\\';
        return place + "CDROM.iso";
    }
    return folder + ".iso";
}

std::string imageRefusal(const std::string& reason)
{
    return "Es wurde kein CD-Abbild geschrieben:\n" + reason + "\n\nNo disc image was written:\n" + reason;
}

std::string warningsQuestion(const std::string& lines)
{
    return "Das CD-Abbild kann geschrieben werden, mit diesen Warnungen:\n" + lines +
           "\nTrotzdem schreiben?\n\nThe disc image can be written, with these warnings:\n" + lines +
           "\nWrite it all the same?";
}

std::string imageDoneQuestion(const std::string& image, std::uint64_t bytes)
{
    const std::string size = iso::megabytes(bytes) + " (" + iso::thousands(bytes) + " Bytes)";
    const std::string sizeEn = iso::megabytes(bytes) + " (" + iso::thousands(bytes) + " bytes)";
    return "Das CD-Abbild ist fertig:\n" + image + "\n" + size + "\nIm Explorer zeigen?\n\nThe disc image is ready:\n" +
           image + "\n" + sizeEn + "\nShow it in the Explorer?";
}

} // namespace qlby
