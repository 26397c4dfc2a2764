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
// holds its qlby.ini (names compared as the file system does), and the
// folder above a folder named _QLBY, which is the program folder of that CD.
// A path where nothing is stands for a folder, which opening then finds
// missing. Any other file stands for none.
std::optional<std::string> cdRootFor(std::string_view path, PathKind kind);

// The value of a key in a section of an .ini text as Windows' profile
// functions read it: the first section of that name, the first key of that
// name in it (both without regard to case), blanks around names and values
// dropped, and one pair of matching quotes around the value. Nothing when
// the section or the key is not there.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key);

// Whether an Autorun.inf names the copied icon _QLBY\Autorun.ico as the
// CD's icon (with or without the index 0); any other icon (the program's
// own) is no icon of the CD's.
bool autorunNamesIconCopy(std::string_view autorunText);

// The icon an Autorun.inf gives the CD, as Windows reads its Icon= line: a
// file relative to the CD root (a leading backslash dropped) and an icon
// index after the last comma, 0 without one.
struct AutorunIcon {
    enum class Kind {
        programs, // none named, or the program's own (_QLBY\qlby.exe, its first icon)
        file,     // an icon file on the CD, which the composition can keep
        other,    // shown by Windows but no icon file the program can keep:
                  // another program's or library's icon, an index past the
                  // first, a path off the CD
    };
    Kind kind = Kind::programs;
    std::string file;  // as the line names it, the index cut off
    std::string named; // the value as the line gives it, for messages
};
AutorunIcon autorunIcon(std::string_view autorunText);

// The text of a file saved as UTF-16 with its byte order mark (little or
// big endian, as Notepad's "Unicode" saves it), which Windows' profile
// functions read as well; nothing for any other file.
std::optional<std::u16string> utf16Content(std::string_view bytes);

// The lines of an Autorun.inf that Finish does not write again: every line
// but blank ones, the first [Autorun] section's header, its first Icon=
// (the icon is taken) and an Open= that starts the program's welcome screen.
std::vector<std::string> linesFinishDoesNotWrite(std::string_view autorunText);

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
    std::string iconFile; // the icon, relative to the CD root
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
    // To be said once the folder is taken: lines of Autorun.inf that Finish
    // does not write again, an icon the program cannot keep.
    std::vector<Remark> autorunNotes;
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
// Several remarks in one message: the German ones, an empty line, the English ones.
std::string remarksMessage(const std::vector<Remark>& remarks);
// A value as a message shows it, in quotes: a very long one cut after 40
// characters, and what is no text (control characters, a zero byte) as \xNN.
std::string quotedValue(std::string_view value);
// A value shown whole, without quotes, control characters and zero bytes as \xNN.
std::string escapedValue(std::string_view value);
// A file that is no part of a CD folder, several paths at once.
std::string notACdFolderMessage(std::string_view path);
inline constexpr const char* oneFolderAtATime =
    "Bitte nur einen CD-Ordner auf einmal ablegen.\n\nPlease drop one CD folder at a time.";

} // namespace qlby
