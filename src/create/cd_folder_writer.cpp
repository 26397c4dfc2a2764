/*
 * Carries out the disk side of making a CD folder: folders, text files, and the batch that copies
 * pictures and program into it. Icon, background, enter picture and program share one index order,
 * which the plan's flags, the path arrays here and the resulting identities all rely on. Kit file
 * errors while writing are caught here and become false or an empty result. The batch is only
 * written, not run, and its name and the set-aside names are claimed together on one attempt or
 * given up together.
 */
#include "create/cd_folder_writer.h"

#include "kit/code_page.h"
#include "kit/file.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qlby {

namespace {

// Enough names for any temporary folder that people keep.
constexpr unsigned batchNameAttempts = 1000;

// The close is called outright, not left to the destructor, so that an error in finishing the file
// reaches the caller's catch like a failed write does.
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
    // The chain runs from the outside in, because a folder can only be made inside one that is
    // already there; those that exist are skipped.
    for (const std::string& folder : folderChain(cdRootPath))
        if (!kit::folderExists(folder))
            kit::createFolder(folder);
}

void createProgramFolder(const std::string& cdRootPath)
{
    // The name is appended directly, so the root path must already end in a backslash.
    const std::string folder = cdRootPath + std::string(programFolderName);
    if (!kit::folderExists(folder))
        kit::createFolder(folder + "\\");
}

bool writeTextFile(const std::string& path, std::string_view bytes)
{
    // The flags are remembered before they are cleared, since the steps after the write need to
    // know what the old file had.
    const std::optional<kit::FileFlags> flags = kit::fileFlags(path);
    if (flags && flags->any())
        kit::setFileFlags(path, {});
    bool written = true;
    try {
        kit::OutputFile file(path, kit::OutputFile::Mode::replace);
        writeTo(file, bytes);
    } catch (const kit::FileError&) {
        written = false;
    }
    // This runs after a failed write too, so a hidden file that could not be replaced does not
    // stay visible because of the attempt.
    if (flags && (flags->hidden || flags->system))
        kit::setFileFlags(path, {.hidden = flags->hidden, .system = flags->system});
    return written;
}

void clearFlagsOfCopies(const std::string& cdRootPath, const CopyPlan& plan)
{
    // The order must be that of the plan's indexes: with icon first, copy[0] decides about the
    // icon's destination. Swapping two entries would clear the flags of the wrong file and leave
    // the batch stuck on the other.
    const std::array<std::string_view, copyCount> inRoot{iconInRoot, backgroundInRoot, enterInRoot, programInRoot};
    for (std::size_t i = 0; i < copyCount; ++i) {
        if (!plan.copy[i])
            continue;
        const std::string destination = cdRootPath + std::string(inRoot[i]);
        const std::optional<kit::FileFlags> flags = kit::fileFlags(destination);
        if (flags && flags->any())
            kit::setFileFlags(destination, {});
    }
}

CopyFiles copyFilesOf(const ProjectSettings& s, const CopyChoice& choice, const std::string& programPath)
{
    const std::string& root = s.CDRootPath;
    // The program has no choice of its own and is looked at every time; the three arrays must stay
    // in step, as one index picks from all of them.
    const std::array<bool, copyCount> chosen{choice.icon, choice.background, choice.enter, true};
    const std::array<std::string, copyCount> sources{s.IconPath, s.BackgroundPath, s.EnterPath, programPath};
    const std::array<std::string, copyCount> destinations{root + std::string(iconInRoot),
                                                          root + std::string(backgroundInRoot),
                                                          root + std::string(enterInRoot),
                                                          root + std::string(programInRoot)};
    CopyFiles files;
    for (std::size_t i = 0; i < copyCount; ++i) {
        if (!chosen[i])
            continue;
        // A path left empty is not looked up, so its source entry stays as default-made while the
        // destination is still examined.
        if (!sources[i].empty())
            files.sources[i] = kit::fileIdentity(sources[i]);
        files.destinations[i] = kit::fileIdentity(destinations[i]);
    }
    return files;
}

namespace {

// The batch's name and those of the files it sets aside, on one attempt.
std::vector<std::wstring> namesOnAttempt(unsigned attempt, const CopyPlan& plan)
{
    // The batch's name always stands first, followed by one name for each file set aside; the
    // caller's rotation depends on that.
    const std::string batch = batchFileName(attempt);
    std::vector<std::wstring> names{kit::wideFromAnsi(batch)};
    for (std::size_t i = 0; i < copyCount; ++i)
        if (plan.setAside[i])
            names.push_back(kit::wideFromAnsi(asideFileName(batch, static_cast<Copy>(i))));
    return names;
}

} // namespace

namespace {

enum class Made { yes, taken, failed };

// A new file with these bytes: made, its name taken by another file or
// folder, or failed. One made but not written whole is removed again.
Made makeExclusively(const std::wstring& path, std::string_view bytes)
{
    std::optional<kit::OutputFile> file;
    try {
        file.emplace(path, kit::OutputFile::Mode::createNew);
    } catch (const kit::FileError& error) {
        // The error code alone is not enough, as a folder of that name can make creation fail with
        // another code. Taken lets the caller try the next name, while failed ends the search.
        return error.alreadyExists() || kit::pathExists(path) ? Made::taken : Made::failed;
    }
    try {
        writeTo(*file, bytes);
        return Made::yes;
    } catch (const kit::FileError&) {
        // The file is closed before it is deleted, because Windows normally refuses to delete one
        // that is still open.
        file.reset();
        kit::deleteFile(path);
        return Made::failed;
    }
}

} // namespace

std::optional<WrittenBatch> writeCopyBatch(const std::wstring& folder, const CopyPlan& plan)
{
    if (folder.empty())
        return std::nullopt; // no temporary folder: never the working folder instead
    const std::string text = batchText(plan);
    for (unsigned attempt = 0; attempt < batchNameAttempts; ++attempt) {
        // The files set aside are reserved first, empty, so the batch's
        // copies only ever replace files of its own; the batch comes last.
        std::vector<std::wstring> names = namesOnAttempt(attempt, plan);
        // Moves the batch's name from the front to the end: qlby.bat, A, B becomes A, B, qlby.bat.
        // With nothing set aside there is a single name and the order stays.
        std::rotate(names.begin(), names.begin() + 1, names.end());
        std::vector<std::wstring> made;
        Made result = Made::yes;
        for (const std::wstring& name : names) {
            // The last name is told by its address in the list, and it alone gets the batch's
            // text.
            result = makeExclusively(folder + name, &name == &names.back() ? text : std::string_view());
            if (result != Made::yes)
                break;
            made.push_back(folder + name);
        }
        if (result == Made::yes) {
            // The batch was made last, so it is the last path in the list.
            WrittenBatch batch{made.back(), {}};
            const std::string name = batchFileName(attempt);
            for (std::size_t i = 0; i < copyCount; ++i)
                if (plan.setAside[i])
                    batch.asides[i] = folder + kit::wideFromAnsi(asideFileName(name, static_cast<Copy>(i)));
            return batch;
        }
        // A batch that failed is not left half made, with its files.
        for (const std::wstring& file : made)
            kit::deleteFile(file);
        // A name that was taken leads to the next attempt with a fresh set of names; any other
        // failure would most likely repeat, so the search stops at once.
        if (result == Made::failed)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace qlby
