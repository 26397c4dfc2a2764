#pragma once
// What "Finish" writes into the CD folder, as text: the folders of the
// root's chain, Autorun.inf, the copy batch and its eight arguments, and the
// messages of the steps that fail. Pure text logic; the writing is elsewhere.
#include "editor/project_settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlby {

inline constexpr std::string_view autorunFileName = "Autorun.inf";
inline constexpr std::string_view programFolderName = "_QLBY";

// Which copies the batch makes, read from the review table's value cells:
// the icon unless row 3 shows the program's own icon, each picture unless
// its row shows "not used".
struct CopyChoice {
    bool icon = false;
    bool background = false;
    bool enter = false;
};
CopyChoice copyChoiceFor(std::string_view iconCell, std::string_view backgroundCell,
                         std::string_view enterCell);

// The folders to create for a root that does not exist, outermost first:
// every prefix ending in a backslash from the fifth character on, so a
// drive's root ("C:\") is never among them.
std::vector<std::string> folderChain(std::string_view cdRootPath);

// Autorun.inf: three lines; the icon is the program's own unless one is copied.
std::string autorunText(const CopyChoice& copies);

// The copy batch's bytes. `selfPathInBatch` is the batch's own path as the
// command interpreter must read it (see batchPathText).
std::string batchText(const CopyChoice& copies, std::string_view selfPathInBatch);

// A path written into the batch: the text in the console's code page with
// each "%" doubled, because the interpreter expands single ones.
std::string batchPathText(std::string_view consoleText);

// The eight quoted paths handed to the batch: source and copy of the icon,
// the background, the enter picture and the program itself.
std::string batchArguments(const ProjectSettings& settings, std::string_view programPath);

// The name of the batch in the temporary folder on the given attempt:
// "qlby.bat" first, then "qlby2.bat", "qlby3.bat", ...
std::string batchFileName(unsigned attempt);

// A path the batch uses that the command interpreter would not copy as it
// stands: a "%" in an argument is taken for a variable (the interpreter
// replaces "%NAME%", and Wine's one any text between two of them).
// Returns the first such path: the icon, pictures and root as far as the
// batch uses them, then the program.
std::optional<std::string> pathWithPercent(const ProjectSettings& settings, const CopyChoice& copies,
                                           std::string_view programPath);

// The message when a path cannot be carried into the batch; nothing is
// written then.
std::string percentMessage(std::string_view path);
std::string consoleCodePageMessage(std::string_view path);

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
