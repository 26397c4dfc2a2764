#pragma once
// Reads the folder to be imaged into a tree, before anything is written:
// each name turned into UTF-16, links followed, and anything an image cannot
// hold (a broken link, a device, a folder reached twice) reported. The
// limits are checked as the tree grows, so that links leading to the same
// folders over and over end the scan at once, before memory grows.
#include "iso/file_status.h"
#include "iso/source_tree.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace iso {

class FolderReader {
public:
    virtual ~FolderReader() = default;
    // Everything in the folder but "." and "..", links followed. Throws
    // kit::Failure when the folder cannot be listed.
    virtual std::vector<Listed> list(const std::string& folder) = 0;
    virtual std::string join(const std::string& folder, const std::string& name) const = 0;
};

// What a run says when Ctrl+C or the like stopped it.
constexpr const char* stoppedText = "stopped before the image was complete";

struct ScanLimits {
    std::size_t folders;      // the top one included
    std::size_t files;
    std::uint64_t pathBytes;  // of every file's and folder's path, as the tree holds them
};

// At most 65,535 folders (what ISO 9660 numbers); the files and their paths
// up to what a 32-bit qlbyiso holds in memory with room to spare.
extern const ScanLimits scanLimits;

// The folder the image is written into, by its identity: a scan that
// reaches it, under whatever name or through whatever link, would put the
// image into itself.
struct ImageFolder {
    Identity identity;
    std::string image; // as the user gave it, for the message
};

// `top` is the status of the folder at `path`, which must be a folder.
// `stop` is asked before each entry; true ends the scan. Throws
// kit::Failure naming the first entry that cannot be imaged; a name that
// Windows opens as a device is refused before the reader opens it.
// `reached`, when given, receives the known identities of every folder the
// scan read, the top one included, sorted: the image's folder, chosen once
// the folder has been read, is checked against them (refuseImageFolder)
// instead of reading the folder again.
SourceNode scanFolder(const std::string& path, const Status& top, FolderReader& reader,
                      const std::function<bool()>& stop = {}, const ScanLimits& limits = scanLimits,
                      const ImageFolder& image = {}, std::vector<Identity>* reached = nullptr);

// Throws the scan's own refusal when the image's folder is one of the
// folders a scan reached (sorted identities, as scanFolder gives them).
void refuseImageFolder(const std::vector<Identity>& reached, const ImageFolder& image);

} // namespace iso
