#pragma once
// What "Finish" writes into the CD folder, as text: the folders of the
// root's chain, Autorun.inf, the copy batch and its eight arguments, and the
// messages of the steps that fail. Pure text logic; the writing is elsewhere.
#include "editor/project_settings.h"
#include "kit/file_identity.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlby {

inline constexpr std::string_view autorunFileName = "Autorun.inf";
inline constexpr std::string_view programFolderName = "_QLBY";
// The files under the CD root that Finish makes and the editor reads back.
inline constexpr std::string_view settingsInRoot = "_QLBY\\qlby.ini";
inline constexpr std::string_view iconInRoot = "_QLBY\\Autorun.ico";
inline constexpr std::string_view backgroundInRoot = "_QLBY\\Welcome.jpg";
inline constexpr std::string_view enterInRoot = "_QLBY\\Enter.jpg";
inline constexpr std::string_view programInRoot = "_QLBY\\qlby.exe";

// Which copies the batch makes, read from the review table's value cells:
// the icon unless row 3 shows the program's own icon, each picture unless
// its row shows "not used". The program is always copied.
struct CopyChoice {
    bool icon = false;
    bool background = false;
    bool enter = false;
};
CopyChoice copyChoiceFor(std::string_view iconCell, std::string_view backgroundCell,
                         std::string_view enterCell);

// The four copies in the order of their arguments: the icon (%1 to %2), the
// background (%3 to %4), the enter picture (%5 to %6), the program (%7 to %8).
enum class Copy : std::size_t { icon, background, enter, program };
inline constexpr std::size_t copyCount = 4;

// What the disk holds for each copy before the batch runs: its source's
// and its destination's identity, where that file exists.
struct CopyFiles {
    std::array<std::optional<kit::FileIdentity>, copyCount> sources;
    std::array<std::optional<kit::FileIdentity>, copyCount> destinations;
};

// The batch's copies. A source that already is its own destination (a CD
// made again from its own folder, the program started from its _QLBY) is in
// place and left out. A source that another copy overwrites (pictures
// swapped between Welcome.jpg and Enter.jpg) is first copied aside, so every
// destination gets the file chosen for it and no chosen file is lost.
struct CopyPlan {
    std::array<bool, copyCount> copy{};
    std::array<bool, copyCount> setAside{};
};
CopyPlan planCopies(const CopyChoice& choice, const CopyFiles& files);

// The file a source is set aside in, beside the batch and named after it:
// "qlby3-5.tmp" for the source %5 of "qlby3.bat".
std::string asideFileName(std::string_view batchName, Copy copy);

// The folders to create for a root that does not exist, outermost first:
// every prefix ending in a backslash from the fifth character on, so a
// drive's root ("C:\") is never among them.
std::vector<std::string> folderChain(std::string_view cdRootPath);

// Autorun.inf: three lines; the icon is the program's own unless one is copied.
std::string autorunText(const CopyChoice& copies);

// The copy batch's bytes. It names itself and the files it sets aside by
// the interpreter's own knowledge of its path, so no path is written into
// it and none needs the console's code page. The short form ("%~sf0")
// holds no "%" even where the long one does, which Wine's interpreter would
// expand once more.
//
// A copy counts as made only when the command reports no error and the
// destination then is a file of its source's size: the interpreter reports
// success for a copy into a folder, and Wine's for a path past the limit.
// A file set aside is deleted once the copy made from it is made, and kept
// (the console says where) when it is not. When a source cannot be set
// aside, nothing is copied, so no source is overwritten. The exit code
// tells which copies were not made (copyFailedBit), so the program learns
// what the batch did.
std::string batchText(const CopyPlan& plan);

// The bits of the batch's exit code: one per copy not made, and one when
// nothing was copied because a source could not be set aside.
unsigned copyFailedBit(Copy copy);
inline constexpr unsigned nothingCopiedBit = 16;

// What the batch did, read from its exit code: which planned copies were
// not made, and whether the files set aside for them are kept. A code the
// batch does not give (its console closed by the user) leaves what it did
// unknown: every planned copy counts as not made.
struct CopyOutcome {
    std::array<bool, copyCount> notMade{};
    bool known = true;          // the code is one the batch gives
    bool nothingCopied = false; // no source was overwritten, nothing set aside kept
    bool complete() const;
};
CopyOutcome copyOutcome(const CopyPlan& plan, unsigned long exitCode);

// The three pictures of a composition as paths.
struct ChosenFiles {
    std::string icon, background, enter;
    bool operator==(const ChosenFiles&) const = default;
};

// Where each chosen file lies once the batch has ended, so the next Finish
// copies what the editor shows: a copy made, or one already in place, is
// the CD's own copy; a copy not made is the file set aside for it, where
// one was kept (its source may have been overwritten), else its source.
// `asides` holds the paths of the files set aside (empty where the program
// cannot name one).
ChosenFiles filesAfterBatch(const ChosenFiles& chosen, const CopyChoice& choice, const CopyPlan& plan,
                            const CopyOutcome& outcome, std::string_view cdRootPath,
                            const std::array<std::string, copyCount>& asides);

// The eight quoted paths handed to the batch: source and copy of the icon,
// the background, the enter picture and the program itself.
std::string batchArguments(const ProjectSettings& settings, std::string_view programPath);

// The name of the batch in the temporary folder on the given attempt:
// "qlby.bat" first, then "qlby2.bat", "qlby3.bat", ...
std::string batchFileName(unsigned attempt);

// A path of the eight arguments that would change what the batch runs: a
// double quote ends the argument's quotes, after which "&" and the like
// start commands of their own, and a control character can end the command
// line. Every argument counts, used by the kind or not, since all are
// passed. Returns the first such path: the icon, the root, the pictures,
// the program.
std::optional<std::string> pathBreakingArguments(const ProjectSettings& settings, std::string_view programPath);

// A path the batch uses with a wildcard ("*" or "?"): no file name holds
// one, and the copy command would take every file it matches (several of
// them joined into the one copy) or name a destination that is not there.
// Returns the first such path: the icon, pictures and root as far as the
// batch uses them, then the program.
std::optional<std::string> pathWithWildcard(const ProjectSettings& settings, const CopyChoice& copies,
                                            std::string_view programPath);

// A path the batch uses that the command interpreter would not copy as it
// stands: a "%" in an argument is taken for a variable (the interpreter
// replaces "%NAME%", and Wine's one any text between two of them).
// Returns the first such path: the icon, pictures and root as far as the
// batch uses them, then the program.
std::optional<std::string> pathWithPercent(const ProjectSettings& settings, const CopyChoice& copies,
                                           std::string_view programPath);

// The messages when a path cannot be carried into the batch; nothing is
// written then.
std::string quoteMessage(std::string_view path);
std::string wildcardMessage(std::string_view path);
std::string percentMessage(std::string_view path);
// The first refusal of the three above, in that order, or nothing when Finish may write.
std::optional<std::string> refusalMessage(const ProjectSettings& settings, const CopyChoice& copies,
                                          std::string_view programPath);

// The files Finish writes itself and the copies the batch makes, under the
// root, as far as this composition needs them: Autorun.inf, qlby.ini, then
// the copies in their order.
std::vector<std::string> filesWritten(std::string_view cdRootPath, const CopyChoice& copies);
// The sources the batch copies from, in the copies' order.
std::vector<std::string> sourcesUsed(const ProjectSettings& settings, const CopyChoice& copies,
                                     std::string_view programPath);

// The longest path the file functions and the command interpreter take,
// in characters (the limit of 260 less the terminating zero).
inline constexpr std::size_t longestPath = 259;
// The first file written or source used whose path is past that limit.
// Bytes are counted: a character is never more than one of its bytes.
std::optional<std::string> pathPastLimit(const ProjectSettings& settings, const CopyChoice& copies,
                                         std::string_view programPath);

// The refusals found on the disk before anything is written: a folder of
// the name of a file Finish writes (the copy would go into it), then a
// source that is a folder (the copy would join its files into one).
using IsFolder = bool (*)(const std::string& path);
std::optional<std::string> folderRefusal(const ProjectSettings& settings, const CopyChoice& copies,
                                         std::string_view programPath, IsFolder isFolder);

std::string tooLongMessage(std::string_view path);
std::string folderInTheWayMessage(std::string_view path);
std::string folderAsSourceMessage(std::string_view path);
// The temporary folder, where the batch is made, is missing or a file.
std::string temporaryFolderMessage(std::string_view path);
// A picture file no longer holds the picture the editor shows.
std::string pictureChangedMessage(std::string_view path);
// Finish while the batch of the last one still runs.
inline constexpr const char* finishStillRunning =
    "Die Dateien der letzten Fertigstellung werden noch kopiert. Warten Sie, bis sich das Konsolenfenster "
    "schließt, und drücken Sie dann erneut \"Fertigstellen\".\n\n"
    "The files of the last Finish are still being copied. Wait until the console window closes, then press "
    "\"Finish\" again.";

// The editor's message when the batch ended with copies not made: each
// destination not made, and where a file set aside is kept.
struct NotMade {
    std::string destination;
    std::string keptIn; // empty when nothing set aside is kept for it
};
std::string copiesFailedMessage(const std::vector<NotMade>& notMade);

// The messages of the failed steps: German first, an empty line, English.
inline constexpr const char* autorunNotCreated =
    "\"Autorun.inf\" konnte nicht erstellt werden\nVermutlich ist der Pfad zum CD-Wurzelverzeichnis ungültig\n\n"
    "\"Autorun.inf\" could not be created\nprobably the path to the CD root directory is corrupt";
inline constexpr const char* settingsNotCreated =
    "\"qlby.ini\"  konnte nicht erstellt werden\nVermutlich ist der Pfad zum CD-Wurzelverzeichnis ungültig\n\n"
    "\"qlby.ini\" could not be created\nprobably the path to the CD root directory is corrupt";
inline constexpr const char* batchNotCreated = "\"qlby.bat\" konnte nicht erstellt werden\n\n\"qlby.bat\" could not be created";
inline constexpr const char* batchNotRun = "\"qlby.bat\" konnte nicht ausgeführt werden\n\nwas not able to run \"qlby.bat\"";

} // namespace qlby
