#pragma once
// Reads the folder to be imaged into a tree, before anything is written:
// each name turned into UCS-2, links followed, and anything an image cannot
// hold (a broken link, a device, a folder that holds itself) reported.
#include "iso/file_status.h"
#include "iso/name_codec.h"
#include "iso/source_tree.h"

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

// `top` is the status of the folder at `path`, which must be a folder.
// Throws kit::Failure naming the first entry that cannot be imaged.
SourceNode scanFolder(const std::string& path, const Status& top, FolderReader& reader, const NameCodec& codec);

} // namespace iso
