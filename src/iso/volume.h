#pragma once
// The two directory trees of the image, ISO 9660 and Joliet, made from the
// source tree, and the files whose data both share.
//
// The ISO 9660 tree may have at most 8 levels, the root being the first. A
// folder that would lie deeper is moved, with what it holds, into the root
// folder _DEEP there, and so on for what lies too deep below it again. The
// Joliet tree keeps every folder where it is.
#include "iso/source_tree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace iso {

constexpr int isoMaxLevels = 8;
constexpr const char* deepFolderName = "_DEEP";
// Directory numbers in a path table are 16-bit.
constexpr std::size_t maxFolders = 65535;
// An extent's length is 32-bit.
constexpr std::uint64_t maxFileSize = 0xFFFFFFFFu;
// Windows opens no longer path (MAX_PATH without its closing null) unless
// its long-path setting is on. A path on the disc counts as Windows opens
// it from the drive: "E:", then "\" and each name, in UTF-16 units.
constexpr std::size_t windowsPathLength = 259;
// libarchive (tar, Windows' tar.exe, many archive programs) builds a Joliet
// path, its names joined by "/", in 1,024 bytes: a longer one ends its
// reading of the image there, and what comes after is lost.
constexpr std::size_t readerPathLength = 512;

// An entry whose path on the disc is longer than Windows opens; what lies
// below it is not listed again.
struct LongPath {
    const SourceNode* node;
    std::size_t units; // "E:\..." included
};

// One directory record after "." and "..".
struct Entry {
    std::string identifier; // the recorded bytes
    bool isFolder = false;
    std::uint32_t index = 0; // into View::folders or Volume::files
    std::int64_t modified = 0;
};

struct Folder {
    std::string identifier; // empty for the root
    std::uint32_t parent = 0; // the root is its own parent
    std::int64_t modified = 0;
    std::vector<Entry> entries; // in recorded order
};

// Folders in path table order: by level, then by parent, then by name.
struct View {
    std::vector<Folder> folders;
};

struct Volume {
    View iso;
    View joliet;
    std::vector<const SourceNode*> files; // in the order their data is written
    std::size_t movedFolders = 0;          // put under _DEEP in the ISO 9660 tree
    // Names longer than Joliet's 64 units, which older readers may cut.
    std::vector<const SourceNode*> longNames;
    std::vector<LongPath> longPaths;
};

// Throws kit::Failure naming the first thing that cannot be recorded: a name
// Joliet or Windows cannot hold, two names in a folder that differ only in
// case, a path longer than libarchive reads, a file of 4 GiB or more, too
// many folders. The volume points into
// the tree, which must outlive it.
Volume buildVolume(const SourceNode& root);
Volume buildVolume(SourceNode&& root) = delete;

} // namespace iso
