/*
 * Works out which files go into a CD folder, builds the batch that copies them and interprets the
 * batch's exit code. planCopies turns the project's choices into a plan, batchText turns the plan
 * into commands, and batchArguments supplies their paths. copyOutcome and filesAfterBatch need
 * that same plan to tell what was made. Icon, background, enter picture and program keep this one
 * order throughout, because it fixes array indexes, argument numbers and exit code bits. The
 * refusal checks work on paths and return a message or a path, so they belong before any writing.
 */
#include "create/cd_folder_files.h"

#include "create/review_rules.h"

#include <tuple>
#include <utility>

namespace qlby {

namespace {

constexpr const char* lineEnd = "\r\n";

// Set by a copy not made, so the console stays open with the error showing.
constexpr const char* failedFlag = "qlbyCopyFailed";

void addLine(std::string& text, std::string_view line)
{
    text += line;
    text += lineEnd;
}


} // namespace

// The cells hold either a marker or something else, and anything but the marker counts as a file
// to copy. The icon has its own marker: with it, Autorun.inf takes the icon from qlby.exe.
CopyChoice copyChoiceFor(std::string_view iconCell, std::string_view backgroundCell,
                         std::string_view enterCell)
{
    return {iconCell != markerOwnIcon, backgroundCell != markerNotUsed, enterCell != markerNotUsed};
}

// Lists the folders from the outermost inwards, so they can be created in that order.
// "C:\CD\Disc\" gives "C:\CD\" and "C:\CD\Disc\"; text after the last backslash is left out.
std::vector<std::string> folderChain(std::string_view cdRootPath)
{
    std::vector<std::string> folders;
    // Index 2 is the backslash of "C:\" and index 3 the first letter of a name, so the first
    // backslash that can end a folder is at 4. A bare drive root gives an empty list.
    for (std::size_t i = 4; i < cdRootPath.size(); ++i)
        if (cdRootPath[i] == '\\')
            folders.emplace_back(cdRootPath.substr(0, i + 1));
    return folders;
}

std::string autorunText(const CopyChoice& copies)
{
    std::string text;
    addLine(text, "[Autorun]");
    addLine(text, "Open= \"_QLBY\\qlby.exe welcome\"");
    // Must agree with the copy plan's choice: Autorun.ico is only copied when an icon is chosen,
    // otherwise the program's own icon serves.
    addLine(text, copies.icon ? "Icon= \"_QLBY\\Autorun.ico\"" : "Icon= \"_QLBY\\qlby.exe\"");
    return text;
}

// Decides two things for each copy: whether it is needed, and whether its source must first be
// saved under another name. The program is chosen in every plan; the other three follow the
// choice.
CopyPlan planCopies(const CopyChoice& choice, const CopyFiles& files)
{
    const std::array<bool, copyCount> chosen{choice.icon, choice.background, choice.enter, true};
    CopyPlan plan;
    for (std::size_t i = 0; i < copyCount; ++i) {
        // A source without a value is not taken as in place, even if the destination has none
        // either, so its copy stays planned and the batch reports the failure.
        const bool inPlace = files.sources[i] && files.sources[i] == files.destinations[i];
        plan.copy[i] = chosen[i] && !inPlace;
    }
    // A source that is also the destination of another planned copy would be overwritten. If the
    // enter picture is the file now lying at the background's destination, the background copy,
    // which runs first, would replace it before it is read. Two pictures that swap places are both
    // set aside. This needs plan.copy complete, hence the second pass.
    for (std::size_t i = 0; i < copyCount; ++i)
        for (std::size_t j = 0; j < copyCount; ++j)
            if (j != i && plan.copy[i] && plan.copy[j] && files.sources[i] &&
                files.sources[i] == files.destinations[j])
                plan.setAside[i] = true;
    return plan;
}

namespace {

// The argument numbers of a copy's source and destination.
std::string sourceArgument(std::size_t copy)
{
    // Copy 0 reads %1 and writes %2, copy 2 reads %5 and writes %6. The fourth copy ends at %8,
    // within the single digit that a batch parameter can have.
    return "%" + std::to_string(2 * copy + 1);
}

std::string destinationArgument(std::size_t copy)
{
    return "%" + std::to_string(2 * copy + 2);
}

// Where a source set aside lies, as the batch names it: beside itself.
std::string asideInBatch(std::size_t copy)
{
    // %~dpns0 is the drive, folder and name of the running batch without its extension, in short
    // form. The number is that of the source argument, so each copy gets its own file. The name
    // has to match asideFileName.
    return "\"%~dpns0-" + std::to_string(2 * copy + 1) + ".tmp\"";
}

} // namespace

// The program's side of asideInBatch: for "qlby.bat" the enter picture, copy 2, gives
// "qlby-5.tmp". A name without a dot is used whole. Change both together, or a kept file is looked
// for under the wrong name.
std::string asideFileName(std::string_view batchName, Copy copy)
{
    const std::string_view stem = batchName.substr(0, batchName.rfind('.'));
    return std::string(stem) + "-" + std::to_string(2 * static_cast<std::size_t>(copy) + 1) + ".tmp";
}

// One bit for each copy: 1 icon, 2 background, 4 enter picture, 8 program. The batch adds them
// into its exit code and copyOutcome takes them apart again.
unsigned copyFailedBit(Copy copy)
{
    return 1u << static_cast<std::size_t>(copy);
}

namespace {

// The size the interpreter gives for a file, compared between a copy's
// source and its destination: a folder or a file not written whole differs.
std::string sizeCheck(std::string_view source, std::string_view destination, std::string_view flag)
{
    // The percent signs of loop variables are doubled because the line stands in a batch file. Two
    // missing files both give an empty size and compare as equal, so this check alone does not
    // prove that a copy exists.
    return "for %%s in (" + std::string(source) + ") do for %%d in (" + std::string(destination) +
           ") do if not \"%%~zs\"==\"%%~zd\" set " + std::string(flag) + "=1";
}

} // namespace

// Writes the batch in three stages: set sources aside, copy, then report and delete itself. The
// batch ends with 0 when every copy was made, otherwise with the sum of the failed copies' bits;
// background and enter picture missing give 2 + 4 = 6.
std::string batchText(const CopyPlan& plan)
{
    std::string text;
    for (const char* line : {"Rem This File was built by CD-Quillbay",
                             "Rem It is not needed anymore you can delete it", "Rem",
                             "Rem Diese Datei wurde von CD-Quillbay erzeugt",
                             "Rem Sie wird nicht mehr gebraucht und kann geloescht werden",
                             "Rem ###############################################", "Rem", "Rem"})
        addLine(text, line);
    // Inherited variables of the same names must not count.
    addLine(text, std::string("set ") + failedFlag + "=");
    addLine(text, "set qlbyCode=0");
    bool anyAside = false;
    unsigned allCopies = 0;
    for (std::size_t i = 0; i < copyCount; ++i) {
        anyAside = anyAside || plan.setAside[i];
        if (plan.copy[i])
            allCopies += copyFailedBit(static_cast<Copy>(i));
    }
    // Every source that a copy overwrites is read before anything is written.
    if (anyAside)
        addLine(text, "set qlbyAsideFailed=");
    for (std::size_t i = 0; i < copyCount; ++i)
        if (plan.setAside[i]) {
            addLine(text, "Copy " + sourceArgument(i) + " " + asideInBatch(i));
            // Copy's own error and the size comparison set the same flag, so one source not saved
            // in full is enough to stop the batch.
            addLine(text, "if errorlevel 1 set qlbyAsideFailed=1");
            addLine(text, sizeCheck(sourceArgument(i), asideInBatch(i), "qlbyAsideFailed"));
        }
    // Jumps over all copies, since the first of them could destroy a source that was not saved. At
    // this point no destination has been touched.
    if (anyAside)
        addLine(text, "if defined qlbyAsideFailed goto qlbyNothingCopied");
    for (std::size_t i = 0; i < copyCount; ++i) {
        if (!plan.copy[i])
            continue;
        // The original path may already hold another copy's file by now, so a source set aside is
        // read from its saved file, and its size is compared with that one too.
        const std::string source = plan.setAside[i] ? asideInBatch(i) : sourceArgument(i);
        const std::string destination = destinationArgument(i);
        // Cleared before each copy; a flag left from the one before would report this copy as
        // failed too.
        addLine(text, "set qlbyNotMade=");
        addLine(text, "Copy " + source + " " + destination);
        addLine(text, "if errorlevel 1 set qlbyNotMade=1");
        // Catches what the size check lets through: with source and destination both missing, the
        // two empty sizes are equal.
        addLine(text, "if not exist " + destination + " set qlbyNotMade=1");
        addLine(text, sizeCheck(source, destination, "qlbyNotMade"));
        // Each copy adds its bit at most once, so the sum never carries into another copy's bit.
        addLine(text, "if defined qlbyNotMade set /a qlbyCode+=" +
                          std::to_string(copyFailedBit(static_cast<Copy>(i))));
        addLine(text, std::string("if defined qlbyNotMade set ") + failedFlag + "=1");
        if (plan.setAside[i]) {
            // Deleted only once the copy made from it is there.
            addLine(text, "if defined qlbyNotMade echo Aufbewahrt in / Kept in: " + asideInBatch(i));
            addLine(text, "if not defined qlbyNotMade del " + asideInBatch(i));
        }
    }
    if (anyAside) {
        // Without this jump the normal path would run on into the cleanup below, which deletes
        // files kept for failed copies and replaces the exit code.
        addLine(text, "goto qlbyEnd");
        // Nothing was overwritten: what was set aside is not needed.
        addLine(text, ":qlbyNothingCopied");
        for (std::size_t i = 0; i < copyCount; ++i)
            if (plan.setAside[i])
                addLine(text, "if exist " + asideInBatch(i) + " del " + asideInBatch(i));
        // Reports every planned copy as missing, together with the bit that says the destinations
        // were left as they were.
        addLine(text, "set qlbyCode=" + std::to_string(nothingCopiedBit + allCopies));
        addLine(text, std::string("set ") + failedFlag + "=1");
        addLine(text, ":qlbyEnd");
    }
    addLine(text, std::string("if defined ") + failedFlag +
                      " echo Nicht alle Dateien wurden kopiert / Not all files were copied");
    addLine(text, std::string("if defined ") + failedFlag + " pause");
    // One line: the interpreter has read all of it before the file is gone.
    addLine(text, "del \"%~sf0\" & exit %qlbyCode%");
    return text;
}

// An unknown outcome is not complete even if no copy is marked as missing, which happens when the
// plan had no copies.
bool CopyOutcome::complete() const
{
    for (const bool failed : notMade)
        if (failed)
            return false;
    return known;
}

// Needs the plan the batch was built from. With background and program planned, bits 2 and 8, an
// exit code of 2 means that only the background is missing, while 1 is the bit of an unplanned
// icon and makes the outcome unknown.
CopyOutcome copyOutcome(const CopyPlan& plan, unsigned long exitCode)
{
    CopyOutcome outcome;
    unsigned planned = 0;
    for (std::size_t i = 0; i < copyCount; ++i)
        if (plan.copy[i])
            planned |= copyFailedBit(static_cast<Copy>(i));
    // Only the bits of planned copies, and the one of nothing copied.
    outcome.known = (exitCode & ~static_cast<unsigned long>(planned | nothingCopiedBit)) == 0;
    outcome.nothingCopied = outcome.known && (exitCode & nothingCopiedBit) != 0;
    // When the code is unknown or nothing was copied, each planned copy counts as not made. One
    // that was not planned is never marked, as its file is unused or already in place.
    for (std::size_t i = 0; i < copyCount; ++i)
        outcome.notMade[i] = plan.copy[i] && (!outcome.known || outcome.nothingCopied ||
                                              (exitCode & copyFailedBit(static_cast<Copy>(i))) != 0);
    return outcome;
}

// Gives the paths the project should name after the batch has run, since a chosen file may have
// been overwritten by another copy. A file that was made is now named by its place in the CD
// folder; one that failed keeps its path unless its only certain copy is the one set aside.
ChosenFiles filesAfterBatch(const ChosenFiles& chosen, const CopyChoice& choice, const CopyPlan& plan,
                            const CopyOutcome& outcome, std::string_view cdRootPath,
                            const std::array<std::string, copyCount>& asides)
{
    ChosenFiles after = chosen;
    if (!outcome.known)
        return after; // what the batch did is not known: nothing is assumed
    const std::string root(cdRootPath);
    for (const auto& [i, used, path, inRoot] :
         {std::tuple{std::size_t{0}, choice.icon, &after.icon, iconInRoot},
          std::tuple{std::size_t{1}, choice.background, &after.background, backgroundInRoot},
          std::tuple{std::size_t{2}, choice.enter, &after.enter, enterInRoot}}) {
        if (!used)
            continue;
        if (!outcome.notMade[i])
            *path = root + std::string(inRoot); // made, or in place already (never planned)
        else if (plan.setAside[i] && !outcome.nothingCopied && !asides[i].empty())
            *path = asides[i];
    }
    return after;
}

// All eight arguments are written even for unused files, as the batch addresses them by number. An
// empty path becomes "", which still holds its position. Nothing is put between the root and the
// file's name, so the root has to bring its own closing backslash.
std::string batchArguments(const ProjectSettings& s, std::string_view programPath)
{
    const std::string& root = s.CDRootPath;
    std::string text;
    for (const auto& [source, copy] : {std::pair{std::string_view(s.IconPath), iconInRoot},
                                       std::pair{std::string_view(s.BackgroundPath), backgroundInRoot},
                                       std::pair{std::string_view(s.EnterPath), enterInRoot},
                                       std::pair{programPath, programInRoot}})
        text += (text.empty() ? "\"" : " \"") + std::string(source) + "\" \"" + root + std::string(copy) + "\"";
    return text;
}

std::string batchFileName(unsigned attempt)
{
    // Attempts 0, 1 and 2 give "qlby.bat", "qlby2.bat" and "qlby3.bat"; there is no "qlby1.bat".
    return attempt == 0 ? std::string("qlby.bat") : "qlby" + std::to_string(attempt + 1) + ".bat";
}

// Checks unused paths as well, because batchArguments puts them all on the command line, where a
// quote in any of them would shift the arguments after it.
std::optional<std::string> pathBreakingArguments(const ProjectSettings& s, std::string_view programPath)
{
    for (const std::string_view path : {std::string_view(s.IconPath), std::string_view(s.CDRootPath),
                                        std::string_view(s.BackgroundPath), std::string_view(s.EnterPath),
                                        programPath})
        for (const char c : path)
            if (c == '"' || static_cast<unsigned char>(c) < 0x20)
                return std::string(path);
    return std::nullopt;
}

namespace {

// The first path the batch uses that holds one of these characters: the
// icon, pictures and root as far as the batch uses them, then the program.
std::optional<std::string> usedPathHolding(const ProjectSettings& s, const CopyChoice& copies,
                                           std::string_view programPath, std::string_view characters)
{
    for (const auto& [used, path] : {std::pair{copies.icon, std::string_view(s.IconPath)},
                                     std::pair{copies.background, std::string_view(s.BackgroundPath)},
                                     std::pair{copies.enter, std::string_view(s.EnterPath)},
                                     std::pair{true, std::string_view(s.CDRootPath)},
                                     std::pair{true, programPath}})
        if (used && path.find_first_of(characters) != std::string_view::npos)
            return std::string(path);
    return std::nullopt;
}

} // namespace

std::optional<std::string> pathWithWildcard(const ProjectSettings& s, const CopyChoice& copies,
                                            std::string_view programPath)
{
    return usedPathHolding(s, copies, programPath, "*?");
}

std::optional<std::string> pathWithPercent(const ProjectSettings& s, const CopyChoice& copies,
                                           std::string_view programPath)
{
    return usedPathHolding(s, copies, programPath, "%");
}

namespace {

// Both languages end by saying that nothing was written, so a message built here only holds if the
// check runs before the first file is written.
std::string refusal(std::string_view path, std::string_view german, std::string_view english)
{
    const std::string p(path);
    return "Der Pfad\n" + p + "\n" + std::string(german) + "\nEs wurde nichts geschrieben.\n\nThe path\n" + p +
           "\n" + std::string(english) + "\nNothing was written.";
}

} // namespace

std::string quoteMessage(std::string_view path)
{
    return refusal(path,
                   "enthält ein Anführungszeichen (\") oder ein Steuerzeichen, das den Befehl zum Kopieren "
                   "verändern würde.",
                   "contains a double quote (\") or a control character, which would change the command that "
                   "copies the files.");
}

std::string wildcardMessage(std::string_view path)
{
    return refusal(path,
                   "enthält ein Stern- oder Fragezeichen (* ?), das kein Dateiname enthalten kann und mit dem der "
                   "Befehl zum Kopieren andere Dateien kopieren würde.",
                   "contains an asterisk or question mark (* ?), which no file name can hold and with which the "
                   "command that copies the files would copy other files.");
}

std::string percentMessage(std::string_view path)
{
    return refusal(path, "enthält ein Prozentzeichen (%), das der Kommandointerpreter beim Kopieren verändern würde.",
                   "contains a percent sign (%), which the command interpreter would change while copying.");
}

// Reports the first problem only, with quotes and control characters before wildcards and percent
// signs. No value means that these three checks passed; length and folders are checked by
// pathPastLimit and folderRefusal.
std::optional<std::string> refusalMessage(const ProjectSettings& s, const CopyChoice& copies,
                                          std::string_view programPath)
{
    if (const std::optional<std::string> path = pathBreakingArguments(s, programPath))
        return quoteMessage(*path);
    if (const std::optional<std::string> path = pathWithWildcard(s, copies, programPath))
        return wildcardMessage(*path);
    if (const std::optional<std::string> path = pathWithPercent(s, copies, programPath))
        return percentMessage(*path);
    return std::nullopt;
}

// Follows the choice and not the plan, so a file already in place is listed too. Autorun.inf, the
// settings and the program are in every list.
std::vector<std::string> filesWritten(std::string_view cdRootPath, const CopyChoice& copies)
{
    const std::string root(cdRootPath);
    std::vector<std::string> files{root + std::string(autorunFileName), root + std::string(settingsInRoot)};
    for (const auto& [used, inRoot] : {std::pair{copies.icon, iconInRoot}, std::pair{copies.background, backgroundInRoot},
                                       std::pair{copies.enter, enterInRoot}, std::pair{true, programInRoot}})
        if (used)
            files.push_back(root + std::string(inRoot));
    return files;
}

// Can hold empty strings where a used file has no path, which callers have to allow for.
std::vector<std::string> sourcesUsed(const ProjectSettings& s, const CopyChoice& copies, std::string_view programPath)
{
    std::vector<std::string> sources;
    for (const auto& [used, path] : {std::pair{copies.icon, std::string_view(s.IconPath)},
                                     std::pair{copies.background, std::string_view(s.BackgroundPath)},
                                     std::pair{copies.enter, std::string_view(s.EnterPath)},
                                     std::pair{true, programPath}})
        if (used)
            sources.emplace_back(path);
    return sources;
}

std::optional<std::string> pathPastLimit(const ProjectSettings& s, const CopyChoice& copies,
                                         std::string_view programPath)
{
    // Destinations come before sources, so a root that is too long is named first. A path of
    // exactly longestPath bytes still passes.
    for (const std::vector<std::string>& paths : {filesWritten(s.CDRootPath, copies), sourcesUsed(s, copies, programPath)})
        for (const std::string& path : paths)
            if (path.size() > longestPath)
                return path;
    return std::nullopt;
}

// Copy treats a folder differently from a file: as destination it receives the file inside it, as
// source it stands for all the files in it. Both are refused beforehand.
std::optional<std::string> folderRefusal(const ProjectSettings& s, const CopyChoice& copies,
                                         std::string_view programPath, IsFolder isFolder)
{
    for (const std::string& file : filesWritten(s.CDRootPath, copies))
        if (isFolder(file))
            return folderInTheWayMessage(file);
    for (const std::string& source : sourcesUsed(s, copies, programPath))
        if (!source.empty() && isFolder(source))
            return folderAsSourceMessage(source);
    return std::nullopt;
}

std::string tooLongMessage(std::string_view path)
{
    return refusal(path,
                   "ist länger, als Windows einen Pfad zulässt (259 Zeichen). Wählen Sie ein kürzeres "
                   "CD-Grundverzeichnis oder eine Datei mit kürzerem Pfad.",
                   "is longer than Windows allows a path to be (259 characters). Choose a shorter CD root "
                   "directory or a file with a shorter path.");
}

std::string folderInTheWayMessage(std::string_view path)
{
    return refusal(path,
                   "ist ein Ordner. \"Fertigstellen\" muss dort eine Datei schreiben; entfernen Sie den Ordner "
                   "oder benennen Sie ihn um.",
                   "is a folder. \"Finish\" has to write a file there; remove the folder or rename it.");
}

std::string folderAsSourceMessage(std::string_view path)
{
    return refusal(path, "ist ein Ordner, keine Datei. Wählen Sie die Datei selbst.",
                   "is a folder, not a file. Choose the file itself.");
}

std::string temporaryFolderMessage(std::string_view path)
{
    return refusal(path,
                   "ist der temporäre Ordner (TEMP), aber kein vorhandener Ordner. Dort wird die Batchdatei "
                   "angelegt, die die Dateien kopiert.",
                   "is the temporary folder (TEMP) but no existing folder. The batch that copies the files is "
                   "made there.");
}

std::string pictureChangedMessage(std::string_view path)
{
    return refusal(path,
                   "enthält nicht mehr das Bild, das der Editor zeigt: Die Datei wurde geändert, seit sie gewählt "
                   "wurde. Wählen Sie das Bild erneut.",
                   "no longer holds the picture the editor shows: the file changed since it was chosen. Choose "
                   "the picture again.");
}

// Does not use refusal, because some files may have been written by now. Both languages are built
// in one pass and list the same files; the place of a kept file is only added where there is one.
std::string copiesFailedMessage(const std::vector<NotMade>& notMade)
{
    std::string german = "Nicht alle Dateien wurden kopiert. Es fehlt:\n";
    std::string english = "Not all files were copied. Missing:\n";
    for (const NotMade& file : notMade) {
        german += file.destination + "\n";
        english += file.destination + "\n";
        if (!file.keptIn.empty()) {
            german += "(das dafür gewählte Bild liegt jetzt in\n" + file.keptIn + ")\n";
            english += "(the file chosen for it is kept in\n" + file.keptIn + ")\n";
        }
    }
    return german +
           "Das Konsolenfenster zeigt die Einzelheiten. Beheben Sie die Ursache und drücken Sie erneut "
           "\"Fertigstellen\".\n\n" +
           english + "The console window shows the details. Mend the cause and press \"Finish\" again.";
}

} // namespace qlby
