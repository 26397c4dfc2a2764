/*
 * Answers index 0 with the program's folder and a higher index with that command-line parameter,
 * splitting the command line anew for each such call.
 */
#include "startup/modul_Allgemein.h"

#include "kit/process.h"
#include "startup/command_line.h"

std::string ParamOrAppDir(std::int32_t index)
{
    if (index == 0)
        return qlby::folderOf(kit::programPath());
    if (index < 0)
        return {};
    const std::vector<std::string> parameters = qlby::splitCommandLine(kit::commandLine());
    if (static_cast<std::size_t>(index) >= parameters.size())
        return {};
    return parameters[static_cast<std::size_t>(index)];
}
