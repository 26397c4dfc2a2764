#pragma once
// Reading back a CD folder that "Finish" made, so that the editor can open
// it again: the CD root a dropped or named path stands for, Autorun.inf's
// Icon= line as Windows reads it, qlby.ini's five lines by the program's own
// reader rules, the pictures the kind uses, and the messages. All or
// nothing: a folder with any fault gives no composition, and one message
// names every fault found. Pure logic; the disk is read by cd_folder_loader.
#include "create/cd_folder_files.h"
#include "editor/project_settings.h"
#include "startup/settings_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlby {

// What the disk holds at a path that was dropped or named.
enum class PathKind { folder, file, nothing };

// The CD root (with its trailing backslash) that a path stands for: a folder
// itself, the folder of its Autorun.inf, the folder above the _QLBY that
// holds its qlby.ini (names compared as the file system does). A path where
// nothing is stands for a folder, which opening then finds missing. Any
// other file stands for none.
std::optional<std::string> cdRootFor(std::string_view path, PathKind kind);

// The value of a key in a section of an .ini text as Windows' profile
// functions read it: the first section of that name, the first key of that
// name in it (both without regard to case), blanks around names and values
// dropped, and one pair of matching quotes around the value. Nothing when
// the section or the key is not there.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key);

// Whether an Autorun.inf names the copied icon _QLBY\Autorun.ico as the
// CD's icon; any other icon (the program's own) is no icon of the CD's.
bool autorunNamesIconCopy(std::string_view autorunText);

// A file of the folder as the loader found it.
enum class FileState { read, missing, unreadable };
// qlby.ini, read by the program's own reader.
struct FoundSettings {
    FileState state = FileState::missing;
    SettingsLines lines; // read
    std::string failure; // unreadable: the system's text ("File access denied")
};
// Autorun.inf.
struct FoundFile {
    FileState state = FileState::missing;
    std::string bytes;   // read
    std::string failure; // unreadable: the system's text
};

// A picture or the icon as the loader found it.
struct FoundPicture {
    enum class State { notLooked, decoded, missing, failed };
    State state = State::notLooked;
    std::string failure; // failed: the decoder's text ("JPEG error #53")
    int width = 0;       // decoded: its size
    int height = 0;
};

// Which of _QLBY's copies the loader is to look at: the enter picture for
// "click", the background for "click" and "time", the icon when Autorun.inf
// names it. Nothing while the kind is unknown.
struct PicturesToLoad {
    bool enter = false;
    bool background = false;
    bool icon = false;
};
PicturesToLoad picturesToLoad(const FoundSettings& settings, const FoundFile& autorun);

// Everything the loader found of one folder.
struct CdFolderFound {
    bool folder = false; // the root is a folder that can be read
    FoundSettings settings; // _QLBY\qlby.ini
    FoundFile autorun;   // Autorun.inf; missing: the CD has the program's icon
    FoundPicture enter;
    FoundPicture background;
    FoundPicture icon;
};

// One fault or remark, in both languages.
struct Remark {
    std::string german;
    std::string english;
};

struct CdFolderOpening {
    std::vector<Remark> faults; // none: the folder is taken whole
    // The composition the folder holds (the language left at its default):
    // the copies in _QLBY where the kind uses them, DelayIndex and DelayText
    // in step.
    ProjectSettings composition;
    bool showsEnter = false;      // the preview shows the enter picture
    bool showsBackground = false; // and the background
    // A delay the list does not hold: the nearest entry was taken.
    std::optional<Remark> delayNote;
};

// What the folder at `root` (with its trailing backslash) gives.
CdFolderOpening cdFolderOpening(const std::string& root, const CdFolderFound& found);

// The composition taken into the editor's record: every field but the
// language, which stays as it is.
void takeComposition(ProjectSettings& settings, const ProjectSettings& composition);

// The delay list's entry nearest to a number of seconds; of two equally near
// ones the shorter.
std::uint8_t nearestDelayIndex(std::int32_t seconds);

// The messages, German first, an empty line, then English.
std::string openingFaultsMessage(const std::string& root, const std::vector<Remark>& faults);
std::string remarkMessage(const Remark& remark);
// A file that is no part of a CD folder, several paths at once.
std::string notACdFolderMessage(std::string_view path);
inline constexpr const char* oneFolderAtATime =
    "Bitte nur einen CD-Ordner auf einmal ablegen.\n\nPlease drop one CD folder at a time.";

} // namespace qlby
