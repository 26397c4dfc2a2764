#include "iso/run.h"

#include "iso/arguments.h"
#include "iso/iso_name.h"
#include "iso/joliet_name.h"
#include "iso/layout.h"
#include "iso/name_codec.h"
#include "iso/pending_image.h"
#include "iso/platform.h"
#include "iso/report.h"
#include "iso/scan.h"
#include "iso/volume.h"
#include "kit/failure.h"

#include <optional>

namespace iso {

namespace {

constexpr std::u16string_view fallbackLabel = u"CDROM";
constexpr std::string_view keyPrompt = "Press a key to close this window.";

// A line on standard error, its text made safe to show.
void say(const std::string& text)
{
    platform::writeError("qlbyiso: " + shown(text) + "\n");
}

Labels labelsFor(const Arguments& arguments)
{
    std::string bytes;
    if (arguments.label) {
        bytes = *arguments.label;
    } else {
        // The folder's name as the user gave it; ".", ".." and roots name no folder.
        bytes = lastName(arguments.folder, platform::pathStyle);
        if (bytes.empty() || bytes == "." || bytes == "..")
            bytes = lastName(platform::absolute(arguments.folder), platform::pathStyle);
    }
    const std::optional<std::u16string> label = utf8ToUtf16(bytes);
    if (!label)
        throw kit::Failure("the label is not valid UTF-8");
    const std::u16string_view text = label->empty() ? fallbackLabel : std::u16string_view(*label);
    return {isoVolumeId(text), jolietVolumeId(text)};
}

Status checkedFolder(const std::string& folder)
{
    const Status top = platform::status(folder);
    if (top.kind == Kind::missing)
        throw kit::Failure(folder + ": no such folder (" + top.error + ")");
    if (top.kind != Kind::folder)
        throw kit::Failure(folder + ": is not a folder");
    return top;
}

// The folder the image goes into, for the scan: it must not reach it under
// another name (a link, a short name, a \\?\ path).
ImageFolder checkTarget(const std::string& folder, const std::string& image)
{
    const std::string from = platform::absolute(folder);
    const std::string to = platform::absolute(image);
    if (isWithin(from, to, platform::pathStyle))
        throw kit::Failure(image + ": the image cannot lie inside the folder it is made of");
    const Status existing = platform::status(image);
    if (existing.kind == Kind::folder)
        throw kit::Failure(image + ": is a folder");
    if (existing.kind == Kind::other)
        throw kit::Failure(image + ": is not a file that an image can replace");
    return {platform::status(folderPart(to, platform::pathStyle)).identity, image};
}

// The image named, or FOLDER.iso beside the folder.
std::string imageFor(const Arguments& arguments)
{
    if (!arguments.image.empty())
        return arguments.image;
    if (const auto beside = imageBeside(arguments.folder, platform::pathStyle))
        return *beside;
    if (const auto beside = imageBeside(platform::absolute(arguments.folder), platform::pathStyle))
        return *beside;
    throw kit::Failure(arguments.folder + ": no folder holds it, to put the image beside it; give the image's name");
}

class Progress {
public:
    explicit Progress(std::uint64_t total) : line_(total), shown_(platform::stderrIsConsole() && total >= progressFrom)
    {
    }

    WriteHooks hooks()
    {
        WriteHooks hooks;
        hooks.stop = [] { return platform::interrupted(); };
        if (shown_)
            hooks.progress = [this](std::uint64_t written, std::uint64_t) {
                if (const auto text = line_.update(written))
                    platform::writeError(*text);
            };
        return hooks;
    }

    // Ends the progress line, finished or not.
    ~Progress()
    {
        if (shown_)
            platform::writeError("\n");
    }

private:
    ProgressLine line_;
    bool shown_;
};

void makeImage(const Arguments& arguments)
{
    const Status top = checkedFolder(arguments.folder);
    const std::string target = imageFor(arguments);
    if (const auto problem = imageNameProblem(target, platform::pathStyle))
        throw kit::Failure(*problem);
    const ImageFolder imageFolder = checkTarget(arguments.folder, target);
    const Labels labels = labelsFor(arguments);

    platform::SystemFolders folders;
    const SourceNode root =
        scanFolder(arguments.folder, top, folders, [] { return platform::interrupted(); }, scanLimits, imageFolder);
    const Volume volume = buildVolume(root);
    const Layout layout = layOut(volume);
    for (const SourceNode* node : volume.longNames)
        say(longNameWarning(node->path, node->name.size()));
    for (const LongPath& path : volume.longPaths)
        say(longPathWarning(path.node->path, path.units));
    if (const auto warning = capacityWarning(layout.totalSectors))
        say(*warning);

    PendingImage image(target);
    platform::SystemFiles files;
    {
        Progress progress(std::uint64_t(layout.totalSectors) * sectorSize);
        writeImage(volume, layout, labels, platform::now(), image.sink(), files, progress.hooks());
    }
    image.commit();
    platform::writeOut(
        shown(summary(target, volume.files.size(), volume.joliet.folders.size() - 1, layout.totalSectors)) + "\n");
}

int runOnce(const std::vector<std::string>& args)
{
    const Arguments arguments = parseArguments(args);
    if (arguments.help) {
        platform::writeOut(usage);
        return 0;
    }
    std::string error = arguments.error;
    if (error.empty() && !arguments.image.empty())
        error = imageNameProblem(arguments.image, platform::pathStyle).value_or("");
    if (!error.empty()) {
        say(error);
        platform::writeError(usage);
        return 2;
    }
    try {
        makeImage(arguments);
        return 0;
    } catch (const std::exception& failure) {
        say(std::string(failure.what()) + "; no image was written");
        return 1;
    }
}

} // namespace

int run(const std::vector<std::string>& args)
{
    platform::catchInterrupts();
    const int code = runOnce(args);
    // A console made for this run closes when it ends: keep it for reading.
    if (platform::consoleIsOwn()) {
        platform::writeError(keyPrompt);
        platform::waitForKey();
    }
    return code;
}

} // namespace iso
