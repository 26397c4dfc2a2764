/*
 * Works out which files have to be copied into a CD's root folder and builds the texts that do it:
 * a batch file, its arguments and Autorun.inf's contents. copyChoiceFor turns table cells into
 * choices, planCopies checks them against the files' places, and batchText writes the resulting
 * plan as commands. The batch names its files by argument number, so batchArguments has to list
 * the paths in the order in which the plan numbers its copies: icon, background, enter picture,
 * program. refusalMessage looks for characters in the paths that would upset those commands. The
 * functions here just return values and leave writing and running to their callers.
 */
#include "create/cd_folder_files.h"

#include "create/review_rules.h"

#include <utility>

namespace qlby {

namespace {

constexpr const char* lineEnd = "\r\n";

// Set by a failed copy, so the console stays open with the error showing.
constexpr const char* failedFlag = "qlbyCopyFailed";

void addLine(std::string& text, std::string_view line)
{
    text += line;
    text += lineEnd;
}

// "if errorlevel 1" holds for 1 and anything above. The flag is set on failure and not cleared on
// success, so a later copy that works doesn't hide an earlier one that failed.
void addCopy(std::string& text, std::string_view copyLine)
{
    addLine(text, copyLine);
    addLine(text, std::string("if errorlevel 1 set ") + failedFlag + "=1");
}

} // namespace

CopyChoice copyChoiceFor(std::string_view iconCell, std::string_view backgroundCell,
                         std::string_view enterCell)
{
    // The markers stand in a cell in place of a file, so a cell that differs from its marker means
    // there is something to copy.
    return {iconCell != markerOwnIcon, backgroundCell != markerNotUsed, enterCell != markerNotUsed};
}

std::vector<std::string> folderChain(std::string_view cdRootPath)
{
    std::vector<std::string> folders;
    // Starting at 4 skips the backslash of the drive. "C:\a\b\" gives "C:\a\" and "C:\a\b\", outer
    // folder first, so they can be created in this order. A last folder without a trailing
    // backslash is not listed.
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
    // The icon file is named just when it is copied; otherwise the icon comes from the program
    // itself.
    addLine(text, copies.icon ? "Icon= \"_QLBY\\Autorun.ico\"" : "Icon= \"_QLBY\\qlby.exe\"");
    return text;
}

CopyPlan planCopies(const CopyChoice& choice, const CopyFiles& files)
{
    // The program is copied whatever was chosen. The order here sets the index of each copy, on
    // which the argument numbers depend.
    const std::array<bool, copyCount> chosen{choice.icon, choice.background, choice.enter, true};
    CopyPlan plan;
    for (std::size_t i = 0; i < copyCount; ++i) {
        // A source that is already the file at its destination needs no copy. A source with no
        // value isn't taken as being in place, so two missing values don't count as equal.
        const bool inPlace = files.sources[i] && files.sources[i] == files.destinations[i];
        plan.copy[i] = chosen[i] && !inPlace;
    }
    // A source is set aside when another planned copy writes over it. If the chosen enter picture
    // is the file now at the background's destination, copy 1 would replace it before copy 2 reads
    // it. Every pair is checked in both directions, so two pictures trading places are handled
    // too. Copies dropped above overwrite nothing and don't count.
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
    // Copy 0 uses %1 and %2, copy 3 uses %7 and %8. The numbers must stay single digits, as the
    // command interpreter reads %10 as %1 followed by a 0.
    return "%" + std::to_string(2 * copy + 1);
}

std::string destinationArgument(std::size_t copy)
{
    return "%" + std::to_string(2 * copy + 2);
}

// Where a source set aside lies, as the batch names it: beside itself.
std::string asideInBatch(std::size_t copy)
{
    // %~dpns0 is the batch's own drive, folder and name without extension, in short form. For
    // C:\T\qlby.bat, copy 2 is set aside as C:\T\qlby-5.tmp.
    return "\"%~dpns0-" + std::to_string(2 * copy + 1) + ".tmp\"";
}

} // namespace

// Gives the name that asideInBatch produces when the batch runs, so the two must change together:
// qlby.bat and copy 2 give qlby-5.tmp. A name without a dot is used whole.
std::string asideFileName(std::string_view batchName, Copy copy)
{
    const std::string_view stem = batchName.substr(0, batchName.rfind('.'));
    return std::string(stem) + "-" + std::to_string(2 * static_cast<std::size_t>(copy) + 1) + ".tmp";
}

std::string batchText(const CopyPlan& plan)
{
    std::string text;
    for (const char* line : {"Rem This File was built by CD-Quillbay",
                             "Rem It is not needed anymore you can delete it", "Rem",
                             "Rem Diese Datei wurde von CD-Quillbay erzeugt",
                             "Rem Sie wird nicht mehr gebraucht und kann geloescht werden",
                             "Rem ###############################################", "Rem", "Rem"})
        addLine(text, line);
    // An inherited flag of the same name must not hold the console open.
    addLine(text, std::string("set ") + failedFlag + "=");
    // Every source that a copy overwrites is read before anything is written.
    for (std::size_t i = 0; i < copyCount; ++i)
        if (plan.setAside[i])
            addCopy(text, "Copy " + sourceArgument(i) + " " + asideInBatch(i));
    // A copy whose source was set aside reads the temporary file, since the original may have been
    // overwritten by then.
    for (std::size_t i = 0; i < copyCount; ++i)
        if (plan.copy[i])
            addCopy(text, "Copy " + (plan.setAside[i] ? asideInBatch(i) : sourceArgument(i)) + " " +
                              destinationArgument(i));
    for (std::size_t i = 0; i < copyCount; ++i)
        if (plan.setAside[i])
            addLine(text, "del " + asideInBatch(i));
    addLine(text, std::string("if defined ") + failedFlag +
                      " echo Nicht alle Dateien wurden kopiert / Not all files were copied");
    addLine(text, std::string("if defined ") + failedFlag + " pause");
    // The interpreter reads a batch from disk as it goes, so the file deletes itself after the
    // copies, the message and the pause.
    addLine(text, "del \"%~sf0\"");
    addLine(text, "exit");
    return text;
}

std::string batchArguments(const ProjectSettings& s, std::string_view programPath)
{
    const std::string& root = s.CDRootPath;
    std::string text;
    // All four pairs are passed, even for copies the plan leaves out, so the argument numbers
    // don't shift. The quotes keep a path with blanks as one argument. The root and the name are
    // joined as they are, so the backslash between them has to be part of one of them.
    for (const auto& [source, copy] : {std::pair{std::string_view(s.IconPath), iconInRoot},
                                       std::pair{std::string_view(s.BackgroundPath), backgroundInRoot},
                                       std::pair{std::string_view(s.EnterPath), enterInRoot},
                                       std::pair{programPath, programInRoot}})
        text += (text.empty() ? "\"" : " \"") + std::string(source) + "\" \"" + root + std::string(copy) + "\"";
    return text;
}

std::string batchFileName(unsigned attempt)
{
    // Attempt 0 gives qlby.bat, attempt 1 gives qlby2.bat, attempt 2 qlby3.bat.
    return attempt == 0 ? std::string("qlby.bat") : "qlby" + std::to_string(attempt + 1) + ".bat";
}

std::optional<std::string> pathBreakingArguments(const ProjectSettings& s, std::string_view programPath)
{
    // Unused paths are checked as well, because batchArguments passes all of them: a quote in any
    // one would end its argument early and shift those after it.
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
    // A path whose copy wasn't chosen is skipped, so a leftover entry doesn't hold up the rest.
    // The root and the program take part in every batch and are checked in any case.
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

std::string refusal(std::string_view path, std::string_view german, std::string_view english)
{
    // The callers supply the middle sentence in each language; the path and the closing line are
    // the same for all of them.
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

std::optional<std::string> refusalMessage(const ProjectSettings& s, const CopyChoice& copies,
                                          std::string_view programPath)
{
    // Just the first problem is reported, and the check that covers all paths comes first. A used
    // path holding both * and % gets the wildcard message; the percent sign is reported once that
    // is gone.
    if (const std::optional<std::string> path = pathBreakingArguments(s, programPath))
        return quoteMessage(*path);
    if (const std::optional<std::string> path = pathWithWildcard(s, copies, programPath))
        return wildcardMessage(*path);
    if (const std::optional<std::string> path = pathWithPercent(s, copies, programPath))
        return percentMessage(*path);
    return std::nullopt;
}

} // namespace qlby
