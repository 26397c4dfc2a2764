#include "create/cd_folder_files.h"

#include "create/review_rules.h"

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

void addCopy(std::string& text, std::string_view copyLine)
{
    addLine(text, copyLine);
    addLine(text, std::string("if errorlevel 1 set ") + failedFlag + "=1");
}

} // namespace

CopyChoice copyChoiceFor(std::string_view iconCell, std::string_view backgroundCell,
                         std::string_view enterCell)
{
    return {iconCell != markerOwnIcon, backgroundCell != markerNotUsed, enterCell != markerNotUsed};
}

std::vector<std::string> folderChain(std::string_view cdRootPath)
{
    std::vector<std::string> folders;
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
    addLine(text, copies.icon ? "Icon= \"_QLBY\\Autorun.ico\"" : "Icon= \"_QLBY\\qlby.exe\"");
    return text;
}

std::string batchText(const CopyChoice& copies, std::string_view selfPathInBatch)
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
    if (copies.icon)
        addCopy(text, "Copy %1 %2");
    if (copies.background)
        addCopy(text, "Copy %3 %4");
    if (copies.enter)
        addCopy(text, "Copy %5 %6");
    addCopy(text, "Copy %7 %8");
    addLine(text, std::string("if defined ") + failedFlag +
                      " echo Nicht alle Dateien wurden kopiert / Not all files were copied");
    addLine(text, std::string("if defined ") + failedFlag + " pause");
    addLine(text, "del \"" + std::string(selfPathInBatch) + "\"");
    addLine(text, "exit");
    return text;
}

std::string batchPathText(std::string_view consoleText)
{
    std::string text;
    for (const char c : consoleText) {
        text += c;
        if (c == '%')
            text += '%';
    }
    return text;
}

std::string batchArguments(const ProjectSettings& s, std::string_view programPath)
{
    const std::string& root = s.CDRootPath;
    return "\"" + s.IconPath + "\" \"" + root + "_QLBY\\Autorun.ico\" \"" + s.BackgroundPath + "\" \"" + root +
           "_QLBY\\Welcome.jpg\" \"" + s.EnterPath + "\" \"" + root + "_QLBY\\Enter.jpg\" \"" +
           std::string(programPath) + "\" \"" + root + "_QLBY\\qlby.exe\"";
}

std::string batchFileName(unsigned attempt)
{
    return attempt == 0 ? std::string("qlby.bat") : "qlby" + std::to_string(attempt + 1) + ".bat";
}

std::optional<std::string> pathWithPercent(const ProjectSettings& s, const CopyChoice& copies,
                                           std::string_view programPath)
{
    for (const auto& [used, path] : {std::pair{copies.icon, std::string_view(s.IconPath)},
                                     std::pair{copies.background, std::string_view(s.BackgroundPath)},
                                     std::pair{copies.enter, std::string_view(s.EnterPath)},
                                     std::pair{true, std::string_view(s.CDRootPath)},
                                     std::pair{true, programPath}})
        if (used && path.find('%') != std::string_view::npos)
            return std::string(path);
    return std::nullopt;
}

std::string percentMessage(std::string_view path)
{
    const std::string p(path);
    return "Der Pfad\n" + p +
           "\nenthält ein Prozentzeichen (%), das der Kommandointerpreter beim Kopieren verändern würde.\n"
           "Es wurde nichts geschrieben.\n\nThe path\n" +
           p + "\ncontains a percent sign (%), which the command interpreter would change while copying.\n"
               "Nothing was written.";
}

std::string consoleCodePageMessage(std::string_view path)
{
    const std::string p(path);
    return "Der Pfad\n" + p +
           "\nenthält Zeichen, die der Kommandointerpreter nicht lesen kann.\n"
           "Es wurde nichts geschrieben.\n\nThe path\n" +
           p + "\ncontains characters that the command interpreter cannot read.\nNothing was written.";
}

} // namespace qlby
