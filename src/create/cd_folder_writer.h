#pragma once
// The steps of "Finish" that touch the disk. Each reports only whether it
// worked; the caller shows the messages and goes on with the next step.
#include "create/cd_folder_files.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qlby {

// Creates the missing folders of the root's chain, outermost first. A folder
// that cannot be made is passed over: the files in it then fail and report.
void createFolderChain(const std::string& cdRootPath);

// Creates the program folder _QLBY in the root when it is not there.
void createProgramFolder(const std::string& cdRootPath);

// A text file made anew (an existing one is replaced) with these bytes;
// false when it could not be created, written or closed. An existing file
// that is read-only, hidden or system is replaced too: the flags are taken
// off first and hidden and system put back (they decide whether Explorer
// shows the file); read-only is not, so the folder stays writable for the
// next Finish (a disc is read-only as a whole).
bool writeTextFile(const std::string& path, std::string_view bytes);

// Takes read-only, hidden and system off the destinations the batch
// replaces, which its copy command could not write otherwise.
void clearFlagsOfCopies(const std::string& cdRootPath, const CopyPlan& plan);

// What the disk holds now of the chosen copies' sources and destinations.
CopyFiles copyFilesOf(const ProjectSettings& settings, const CopyChoice& choice, const std::string& programPath);

// The copy batch as a new file in `folder` (the user's temporary folder, as
// the system names it: the ANSI calls cannot name every folder a user has):
// the first of qlby.bat, qlby2.bat, ... whose name, and those of the files it
// sets aside, no file there has yet, all created exclusively, so no existing
// file is ever written over. Gives the path of a batch written whole, the
// only kind to run, and those of the files it sets aside; nothing otherwise.
struct WrittenBatch {
    std::wstring path;
    std::array<std::wstring, copyCount> asides; // empty where none is set aside
};
std::optional<WrittenBatch> writeCopyBatch(const std::wstring& folder, const CopyPlan& plan);

} // namespace qlby
