/*
 * Turns a path into a composition the editor can take, or into a refusal text. The path is first
 * resolved to a CD root; qlby.ini and Autorun.inf are read before any picture, because their
 * contents decide which pictures are decoded. The helpers turn file and decoding errors into
 * states, so that cdFolderOpening can judge all that was found and report its faults together. The
 * composition, its flags and the note are filled in only when there is no fault.
 */
#include "create/cd_folder_loader.h"

#include "create/cd_folder_files.h"
#include "create/cd_folder_reader.h"
#include "kit/code_page.h"
#include "kit/file.h"
#include "kit/win.h"
#include "startup/settings_io.h"

#include <utility>

namespace qlby {

namespace {

// Windows gives the second code when a folder on the way is missing, so a root without _QLBY
// counts as a missing qlby.ini and not as an unreadable one.
bool isMissing(const kit::FileError& error)
{
    return error.code() == ERROR_FILE_NOT_FOUND || error.code() == ERROR_PATH_NOT_FOUND;
}

FoundSettings settingsAt(const std::string& path)
{
    try {
        return {FileState::read, readSettingsFile(path), ""};
    } catch (const kit::FileError& error) {
        if (isMissing(error))
            return {};
        return {FileState::unreadable, {}, error.what()};
    }
}

// Autorun.inf as far as an .ini of three lines can reasonably go: its keys
// are read from the first 64 KiB.
FoundFile autorunAt(const std::string& path)
{
    try {
        kit::InputFile file(path);
        std::string bytes(64 * 1024, '\0');
        std::size_t got = 0;
        // A read may give fewer bytes than asked for, so reading goes on until the buffer is full
        // or a read gives 0, the end of the file.
        while (got < bytes.size()) {
            const std::size_t n = file.read(bytes.data() + got, bytes.size() - got);
            if (n == 0)
                break;
            got += n;
        }
        // Cuts off the zero bytes the buffer was made with; left in, they would be taken for text.
        bytes.resize(got);
        // Saved as UTF-16 (Notepad's "Unicode"), as Windows reads it too:
        // the program's own text from here on.
        if (const std::optional<std::u16string> wide = utf16Content(bytes)) {
            // wchar_t is 16 bits wide on Windows, so the same units can be viewed as wide text
            // without a copy.
            const std::optional<std::string> text =
                kit::exactAnsi(std::wstring_view(reinterpret_cast<const wchar_t*>(wide->data()), wide->size()));
            if (!text)
                return {FileState::unreadable, "", "it holds characters this Windows's code page lacks"};
            return {FileState::read, *text, ""};
        }
        return {FileState::read, std::move(bytes), ""};
    } catch (const kit::FileError& error) {
        if (isMissing(error))
            return {}; // the CD has the program's own icon
        return {FileState::unreadable, "", error.what()};
    }
}

// A copy decoded as Browse decodes it (or as the autorun dialog loads an icon).
template <class Decode>
FoundPicture pictureAt(const std::string& path, Decode decode, kit::Image* keep = nullptr)
{
    // Asked before decoding, so that an absent file is told as missing and not with a decoder's
    // error text.
    if (!kit::fileExists(path))
        return {FoundPicture::State::missing, "", 0, 0};
    try {
        kit::Image image = decode(path);
        // The size is noted before the image is moved to the caller, since the moved-from image
        // need not keep it.
        FoundPicture found{FoundPicture::State::decoded, "", image.width(), image.height()};
        if (keep)
            *keep = std::move(image);
        return found;
    } catch (const std::exception& failure) {
        return {FoundPicture::State::failed, failure.what(), 0, 0};
    }
}

} // namespace

LoadedCdFolder loadCdFolder(const kit::SystemPath& path)
{
    LoadedCdFolder loaded;
    if (!path.text) {
        loaded.refusal = kit::unnamablePathText(path.wide);
        return loaded;
    }
    const std::string full = kit::fullPathOf(*path.text);
    const PathKind kind = kit::folderExists(full) ? PathKind::folder
                          : kit::fileExists(full) ? PathKind::file
                                                  : PathKind::nothing;
    const std::optional<std::string> root = cdRootFor(full, kind);
    if (!root) {
        loaded.refusal = notACdFolderMessage(full);
        return loaded;
    }

    // When the root is not there, nothing is read and the pictures stay unlooked at;
    // cdFolderOpening makes the fault out of the folder flag alone.
    CdFolderFound found;
    found.folder = kit::folderExists(*root);
    if (found.folder) {
        found.settings = settingsAt(*root + std::string(settingsInRoot));
        found.autorun = autorunAt(*root + std::string(autorunFileName));
        const PicturesToLoad look = picturesToLoad(found.settings, found.autorun);
        const auto jpeg = [](const std::string& p) { return kit::Image::fromJpegFile(p); };
        if (look.enter)
            found.enter = pictureAt(*root + std::string(enterInRoot), jpeg, &loaded.enter);
        if (look.background)
            found.background = pictureAt(*root + std::string(backgroundInRoot), jpeg, &loaded.background);
        if (look.icon)
            found.icon = pictureAt(*root + look.iconFile,
                                   [](const std::string& p) { return kit::Image::fromIconFile(p, RGB(0, 0, 0)); });
    }

    CdFolderOpening opening = cdFolderOpening(*root, found);
    // The pictures may already be decoded into the result here, so a caller has to look at the
    // refusal before anything else.
    if (!opening.faults.empty()) {
        loaded.refusal = openingFaultsMessage(*root, opening.faults);
        return loaded;
    }
    loaded.composition = std::move(opening.composition);
    loaded.showsBackground = opening.showsBackground;
    loaded.showsEnter = opening.showsEnter;
    // For the kind click the background was decoded before the enter picture's size was known. If
    // that picture covers the screen, the decoded background is dropped again.
    if (!loaded.showsBackground)
        loaded.background = kit::Image();
    std::vector<Remark> notes;
    if (opening.delayNote)
        notes.push_back(*opening.delayNote);
    notes.insert(notes.end(), opening.autorunNotes.begin(), opening.autorunNotes.end());
    if (!notes.empty())
        loaded.note = remarksMessage(notes);
    return loaded;
}

} // namespace qlby
