#pragma once
// An image read back by the tests' own reader, independent of the writer's
// code: every both-endian field of the volume descriptors and directory
// records, and the L and M path tables, read in both byte orders and their
// halves compared; the fields a reader relies on (extents, sizes, record
// lengths, flags, "." and "..", the path tables against the directories)
// checked against ECMA-119 and Joliet.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace isotest {

struct ImageEntry {
    bool folder = false;
    std::uint32_t sector = 0;
    std::uint32_t bytes = 0;
};

struct ImageView {
    std::string volumeId;                    // UTF-8, trailing blanks dropped
    std::map<std::string, ImageEntry> tree;  // by path below the root, '/' between names, UTF-8
    int depth = 0;                           // levels of folders, the root being the first
};

struct ReadImage {
    ImageView iso;
    ImageView joliet;
    std::uint32_t sectors = 0;
    // What does not follow the standard; empty for a sound image.
    std::vector<std::string> problems;
};

// `image` is the whole image. The ISO 9660 view's file names keep their ";1".
ReadImage readImage(std::string_view image);

// A file's bytes as the image holds them.
std::string fileBytes(std::string_view image, const ImageEntry& file);

} // namespace isotest
