/*
 * Checks a request, then scans, lays out and writes one image. checkedFolder, imageLabels and
 * checkImageTarget turn down bad input with kit::Failure; the ImageFolder from checkImageTarget
 * goes on to the ImageJob constructor, whose scan must not reach it. The constructor builds tree,
 * volume and layout, each from the one before, and warnings, fileAt and write then only read them.
 */
#include "iso/image_job.h"

#include "iso/arguments.h"
#include "iso/iso_name.h"
#include "iso/joliet_name.h"
#include "iso/name_codec.h"
#include "iso/paths.h"
#include "iso/pending_image.h"
#include "iso/platform.h"
#include "iso/report.h"
#include "iso/scan.h"
#include "kit/failure.h"

#include <algorithm>
#include <cstdlib>

namespace iso {

namespace {

constexpr std::u16string_view fallbackLabel = u"CDROM";

// Bundles the steps before the scan into one call, so that root_ can be built in the constructor's
// initializer list.
SourceNode scanned(const std::string& folder, const ImageFolder& image, const std::function<bool()>& stop,
                   std::vector<Identity>& reached)
{
    const Status top = checkedFolder(folder);
    platform::SystemFolders folders;
    return scanFolder(folder, top, folders, stop, scanLimits, image, &reached);
}

} // namespace

Status checkedFolder(const std::string& folder)
{
    const Status top = platform::status(folder);
    if (top.kind == Kind::missing)
        throw kit::Failure(folder + ": no such folder (" + top.error + ")");
    if (top.kind != Kind::folder)
        throw kit::Failure(folder + ": is not a folder");
    return top;
}

Labels imageLabels(const std::string& folder, const std::optional<std::string>& label)
{
    std::string bytes;
    if (label) {
        bytes = *label;
    } else {
        // The folder's name as the user gave it; ".", ".." and roots name no folder.
        bytes = lastName(folder, platform::pathStyle);
        // For "." in /home/disc the full path gives "disc"; a root still gives an empty name and
        // ends at the fallback label.
        if (bytes.empty() || bytes == "." || bytes == "..")
            bytes = lastName(platform::absolute(folder), platform::pathStyle);
    }
    const std::optional<std::u16string> text = utf8ToUtf16(bytes);
    if (!text)
        throw kit::Failure("the label is not valid UTF-8");
    const std::u16string_view name = text->empty() ? fallbackLabel : std::u16string_view(*text);
    return {isoVolumeId(name), jolietVolumeId(name)};
}

ImageFolder checkImageTarget(const std::string& folder, const std::string& image)
{
    if (const auto problem = imageNameProblem(image, platform::pathStyle))
        throw kit::Failure(*problem);
    // Both paths are made absolute so that a relative and a full spelling can be compared. This
    // compares names only; the identity returned below serves for links.
    const std::string from = platform::absolute(folder);
    const std::string to = platform::absolute(image);
    if (isWithin(from, to, platform::pathStyle))
        throw kit::Failure(image + ": the image cannot lie inside the folder it is made of");
    // A missing target and an ordinary file both pass: the one is created, the other replaced.
    const Status existing = platform::status(image);
    if (existing.kind == Kind::folder)
        throw kit::Failure(image + ": is a folder");
    if (existing.kind == Kind::other)
        throw kit::Failure(image + ": is not a file that an image can replace");
    // Uses the absolute path, so that a bare "out.iso" also has a folder part to look up.
    return {platform::status(folderPart(to, platform::pathStyle)).identity, image};
}

std::int64_t imageTime()
{
    if (const char* given = std::getenv("SOURCE_DATE_EPOCH"); given && *given) {
        std::int64_t seconds = 0;
        const char* c = given;
        // A digit is added only while the value is below 2^40, so the result stays under 1.1e13
        // and cannot overflow. "12x" stops at the x, and a number with too many digits stops at a
        // digit; neither reaches the end of the text, so the clock is used instead.
        for (; *c >= '0' && *c <= '9' && seconds < (std::int64_t(1) << 40); ++c)
            seconds = seconds * 10 + (*c - '0');
        if (*c == '\0')
            return seconds;
    }
    return platform::now();
}

// Relies on the order in which the members are declared: reached_ must exist before the scan fills
// it, and root_ before volume_ is built from it. Copying is deleted because a copied volume_ would
// still point into the first job's tree.
ImageJob::ImageJob(const std::string& folder, const Labels& labels, const ImageFolder& image,
                   const std::function<bool()>& stop)
    : root_(scanned(folder, image, stop, reached_)), labels_(labels), volume_(buildVolume(root_)), layout_(layOut(volume_))
{
    // The layout gives the files their sectors in the volume's order, one
    // after the other, so these come sorted by offset.
    for (std::size_t i = 0; i < volume_.files.size(); ++i)
        if (layout_.files[i].bytes > 0)
            starts_.push_back({std::uint64_t(layout_.files[i].sector) * sectorSize, volume_.files[i]});
}

std::vector<std::string> ImageJob::warnings() const
{
    std::vector<std::string> lines;
    for (const SourceNode* node : volume_.longNames)
        lines.push_back(longNameWarning(node->path, node->name.size()));
    for (const LongPath& path : volume_.longPaths)
        lines.push_back(longPathWarning(path.node->path, path.units));
    if (const auto warning = capacityWarning(layout_.totalSectors))
        lines.push_back(*warning);
    return lines;
}

const SourceNode* ImageJob::fileAt(std::uint64_t offset) const
{
    // Finds the first file that starts after the offset; the one before it is the answer. With
    // starts at 4096 and 8192, offset 5000 gives the first file and 8192 the second. The padding
    // behind a file's data counts as that file.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset,
                                        [](std::uint64_t at, const FileAt& f) { return at < f.offset; });
    // An offset before the first start has no file, and neither has any offset when no file holds
    // data.
    return after == starts_.begin() ? nullptr : std::prev(after)->file;
}

void ImageJob::write(const std::string& target, std::int64_t created, const WriteHooks& hooks) const
{
    // The commit must stay last: an exception from writeImage skips it, so the target is never
    // replaced by a partial image.
    PendingImage image(target);
    platform::SystemFiles files;
    writeImage(volume_, layout_, labels_, created, image.sink(), files, hooks);
    image.commit();
}

} // namespace iso
