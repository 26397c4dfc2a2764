#include "create/cd_folder_writer.h"

#include "kit/console_text.h"
#include "kit/file.h"

namespace qlby {

namespace {

// Enough names for any temporary folder that people keep.
constexpr unsigned batchNameAttempts = 1000;

void writeTo(kit::OutputFile& file, std::string_view bytes)
{
    file.write(bytes);
    file.close();
}

} // namespace

void createFolderChain(const std::string& cdRootPath)
{
    if (kit::folderExists(cdRootPath))
        return;
    for (const std::string& folder : folderChain(cdRootPath))
        if (!kit::folderExists(folder))
            kit::createFolder(folder);
}

void createProgramFolder(const std::string& cdRootPath)
{
    const std::string folder = cdRootPath + std::string(programFolderName);
    if (!kit::folderExists(folder))
        kit::createFolder(folder + "\\");
}

bool writeTextFile(const std::string& path, std::string_view bytes)
{
    try {
        kit::OutputFile file(path, kit::OutputFile::Mode::replace);
        writeTo(file, bytes);
        return true;
    } catch (const kit::FileError&) {
        return false;
    }
}

std::optional<std::string> writeCopyBatch(const std::string& folder, const CopyChoice& copies)
{
    if (folder.empty())
        return std::nullopt; // no temporary folder: never the working folder instead
    const std::optional<std::string> consoleFolder = kit::consoleCodePageText(folder);
    if (!consoleFolder)
        return std::nullopt; // its del line could not name it
    for (unsigned attempt = 0; attempt < batchNameAttempts; ++attempt) {
        const std::string name = batchFileName(attempt);
        const std::string path = folder + name;
        try {
            kit::OutputFile file(path, kit::OutputFile::Mode::createNew);
            try {
                writeTo(file, batchText(copies, batchPathText(*consoleFolder + name)));
                return path;
            } catch (const kit::FileError&) {
                return std::nullopt; // made but not written whole: this batch failed
            }
        } catch (const kit::FileError& error) {
            // Taken by a file or a folder: try the next name.
            if (!error.alreadyExists() && !kit::fileExists(path) && !kit::folderExists(path))
                return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace qlby
