#pragma once
// One image of one folder, as qlbyiso and the editor make it: the folder
// read and laid out first, so that every refusal and warning comes before
// the first byte, then the image written under its temporary name and put
// in place. Names and paths are UTF-8.
#include "iso/image_writer.h"
#include "iso/layout.h"
#include "iso/records.h"
#include "iso/scan.h"
#include "iso/source_tree.h"
#include "iso/volume.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace iso {

// The status of `folder`, which must be a folder. Throws kit::Failure.
Status checkedFolder(const std::string& folder);

// The labels of a folder's image: `label` when given, else the folder's
// name as given (the last name of its full path for "." and the like),
// "CDROM" for a drive's root. Throws kit::Failure for text that is not UTF-8.
Labels imageLabels(const std::string& folder, const std::optional<std::string>& label);

// Refuses an image named after a device, one that would lie inside the
// folder, or in place of a folder or of something that is not a file, and
// gives the folder it goes into by identity, so the scan can refuse it
// under any other name (a link, a short name, a \\?\ path). Throws
// kit::Failure.
ImageFolder checkImageTarget(const std::string& folder, const std::string& image);

// The time an image records as made: SOURCE_DATE_EPOCH (whole seconds since
// 1970) when it is set, as for reproducible builds, else now.
std::int64_t imageTime();

// The image's file, from the sector it starts at, for the progress shown.
struct FileAt {
    std::uint64_t offset = 0; // its first byte in the image
    const SourceNode* file = nullptr;
};

class ImageJob {
public:
    // Reads the folder and lays the image out. `stop` is asked before each
    // entry; `image` is the folder the image goes into, which the scan must
    // not reach. Throws kit::Failure naming what the image cannot hold.
    ImageJob(const std::string& folder, const Labels& labels, const ImageFolder& image,
             const std::function<bool()>& stop = {});
    ImageJob(const ImageJob&) = delete;
    ImageJob& operator=(const ImageJob&) = delete;

    // The scan's refusal of an image whose folder, chosen after the folder
    // was read, is one of the folders read (by identity: through any link
    // or other name of it). Throws kit::Failure.
    void checkImageFolder(const ImageFolder& image) const { refuseImageFolder(reached_, image); }

    const Volume& volume() const { return volume_; }
    const Layout& layout() const { return layout_; }
    std::uint64_t totalBytes() const { return std::uint64_t(layout_.totalSectors) * sectorSize; }
    // The lines to show before writing: each name beyond Joliet's 64 units,
    // each path longer than Windows opens, then an image too large for a CD.
    std::vector<std::string> warnings() const;
    // The file whose data holds the image's byte at `offset`; nothing while
    // the directories are written.
    const SourceNode* fileAt(std::uint64_t offset) const;

    // Writes the image with `created` (Unix seconds) as its time, under the
    // temporary name beside `target`, and puts it in place once complete.
    // On any failure (a hook's stop among them) the temporary file goes and
    // an older file at `target` stays as it was. Throws kit::Failure.
    void write(const std::string& target, std::int64_t created, const WriteHooks& hooks = {}) const;

private:
    std::vector<Identity> reached_; // the folders read, by identity
    SourceNode root_;
    Labels labels_;
    Volume volume_; // points into root_
    Layout layout_;
    std::vector<FileAt> starts_; // the files with data, by offset
};

} // namespace iso
