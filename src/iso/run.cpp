#include "iso/run.h"

#include "iso/arguments.h"
#include "iso/iso_name.h"
#include "iso/joliet_name.h"
#include "iso/layout.h"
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

Labels labelsFor(const Arguments& arguments)
{
    const NameCodec& codec = platform::nameCodec();
    std::string bytes;
    if (arguments.label) {
        bytes = *arguments.label;
    } else {
        // The folder's name as the user gave it; ".", ".." and roots name no folder.
        bytes = lastName(arguments.folder, platform::pathStyle);
        if (bytes.empty() || bytes == "." || bytes == "..")
            bytes = lastName(platform::absolute(arguments.folder), platform::pathStyle);
    }
    const std::optional<std::u16string> label = codec.toUcs2(bytes);
    if (!label)
        throw kit::Failure("the label is not valid " + std::string(codec.name()));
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

void checkTarget(const std::string& folder, const std::string& image)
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
    checkTarget(arguments.folder, arguments.image);
    const Labels labels = labelsFor(arguments);

    platform::SystemFolders folders;
    const SourceNode root = scanFolder(arguments.folder, top, folders, platform::nameCodec());
    const Volume volume = buildVolume(root);
    const Layout layout = layOut(volume);
    if (const auto warning = capacityWarning(layout.totalSectors))
        platform::writeError("qlbyiso: " + *warning + "\n");

    PendingImage image(arguments.image);
    platform::SystemFiles files;
    {
        Progress progress(std::uint64_t(layout.totalSectors) * sectorSize);
        writeImage(volume, layout, labels, platform::now(), image.sink(), files, progress.hooks());
    }
    image.commit();
    platform::writeOut(
        summary(arguments.image, volume.files.size(), volume.joliet.folders.size() - 1, layout.totalSectors) + "\n");
}

} // namespace

int run(const std::vector<std::string>& args)
{
    platform::catchInterrupts();
    const Arguments arguments = parseArguments(args);
    if (arguments.help) {
        platform::writeOut(usage);
        return 0;
    }
    if (!arguments.error.empty()) {
        platform::writeError("qlbyiso: " + arguments.error + "\n" + usage);
        return 2;
    }
    try {
        makeImage(arguments);
        return 0;
    } catch (const std::exception& failure) {
        platform::writeError(std::string("qlbyiso: ") + failure.what() + "; no image was written\n");
        return 1;
    }
}

} // namespace iso
